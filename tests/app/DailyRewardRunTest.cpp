// The daily reward through the executable: a campaign whose last claim is a day old finds
// the reward on the main menu's button; the dice game rolls, both dice are held, the claim
// leaves the sum's reward pending, and continuing the campaign pays it into the save. A
// start on the first day of play shows no button; a start soon after the claim, nor a
// clock set back, pays nothing again.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "CampaignRun.h"
#include "platform/io/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

// The game at the given local time, with a script. After the first day of play the cloud
// scene offers an account first, which the player declines.
GameRun RunAt(const fs::path& data, const char* clock, const std::string& script, const std::string& options = "") {
    const fs::path scriptFile = data.parent_path() / "daily-script.txt";
    std::ofstream(scriptFile) << "waitfor Scene loaded: CloudSave 600\nwait 1s\nclickif CloudInfo/No\n" << script;
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                            data.string() + " --seconds 300 --seed 7 --clock " + clock + " --script " +
                            scriptFile.string() + " " + options + " 2>&1";
    return campaign::Run(cmd);
}

constexpr const char* toSeaAndBack =
    "click Main/Start\n"
    "waitfor Scene loaded: sea 1200\n"
    "wait 3s\n"
    "send ShipControl ExitGame\n"
    "waitfor Scene loaded: mainmenu 600\n"
    "quit\n";

TEST(DailyRewardRun, ADayOldClaimIsRolledForAndPaidIntoTheSave) {
    const campaign::TempFolder root("galeborn-daily-reward");
    const fs::path data = root / "data";
    fs::create_directories(data);
    // Tuesday: the first day of play, a new campaign; no button.
    GameRun first = RunAt(data, "2026-05-05T09:00:00",
                          "waitfor DailyReward: not available (first day) 600\n"
                          "wait 10\nclick Main/Start\nwaitfor Scene loaded: intro 600\nwait 1.5s\nclick Skip\n"
                          "waitfor Scene loaded: sea 1200\nwait 3s\n"
                          "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\nquit\n");
    ASSERT_EQ(first.code, 0) << first.out;
    {
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetString("DailyReward_Prev", "2026-05-05T09:00:00");  // the last claim, a day ago
        ASSERT_TRUE(store.Save());
    }
    // Wednesday morning: a reward; the dice, both held after the first throw, and the claim.
    const std::string dice = "Scene loaded: DailyReward";
    GameRun claim = RunAt(data, "2026-05-06T09:30:00",
                          "waitfor DailyReward: available 600\n"
                          "expecttext Main/DailyReward/Info A reward is waiting!\n"
                          "click Main/DailyReward\n"
                          "waitfor " + dice + " 600\n"
                          "wait 1s\n"
                          "click HUD/Throw\n"
                          "waitfor DiceGame: the dice show 1200\n"
                          "click HUD/Hold0\nwait 2\nclick HUD/Hold1\nwait 2\n"
                          "click HUD/Claim\n"
                          "waitfor DiceGame: claimed 60\n"
                          "wait 1s\n"
                          "click HUD/Close\n"
                          "waitfor Scene loaded: mainmenu 600\n"
                          "waitfor DailyReward: not available 60\n"
                          "expecttext Main/DailyReward/Info Next reward in 10:29\n" +
                              std::string(toSeaAndBack));
    ASSERT_EQ(claim.code, 0) << claim.out;
    std::smatch shown, claimed, paid;
    ASSERT_TRUE(std::regex_search(claim.out, shown, std::regex("DiceGame: the dice show ([1-6]) ([1-6])"))) << claim.out;
    const int sum = std::stoi(shown[1]) + std::stoi(shown[2]);
    ASSERT_TRUE(std::regex_search(claim.out, claimed,
                                  std::regex("DiceGame: claimed sum ([0-9]+): ([0-9]+) gold, ([0-9]+) repair kits, saved=True")));
    EXPECT_EQ(std::stoi(claimed[1]), sum);
    const int goldBySum[13] = {0, 0, 0, 0, 350, 200, 150, 100, 120, 180, 400, 800, 1200};
    EXPECT_EQ(std::stoi(claimed[2]), goldBySum[sum]);
    EXPECT_EQ(std::stoi(claimed[3]), sum == 2 ? 2 : sum == 3 ? 1 : 0);
    ASSERT_TRUE(std::regex_search(claim.out, paid, std::regex("DailyReward: paid ([0-9]+) gold, 0 skill points, ([0-9]+) repair kits")))
        << claim.out;
    EXPECT_EQ(paid[1], claimed[2]);
    EXPECT_EQ(paid[2], claimed[3]);
    EXPECT_LT(claim.out.find("DiceGame: claimed"), claim.out.find("DailyReward: paid"));
    {
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        // The time the main menu found the reward (its clock moves with the game's).
        EXPECT_EQ(store.GetString("DailyReward_Prev").substr(0, 16), "2026-05-06T09:30");
        for (const char* key : {"DR1", "DR2", "DR3"}) EXPECT_FALSE(store.HasKey(key)) << key;
    }

    // Later the same morning, and with the clock set back a day: nothing to claim or pay.
    for (const char* clock : {"2026-05-06T10:00:00", "2026-05-05T21:00:00"}) {
        SCOPED_TRACE(clock);
        GameRun again = RunAt(data, clock, "waitfor DailyReward: not available 600\n" + std::string(toSeaAndBack));
        ASSERT_EQ(again.code, 0) << again.out;
        EXPECT_EQ(again.out.find("DailyReward: paid"), std::string::npos);
        EXPECT_EQ(again.out.find(dice), std::string::npos);
    }
}

}  // namespace
