// The quest line through the game executable: a new campaign starts the tutorial from the
// quest project, its place and step are saved in the save record, and a second run goes
// on from them as the player sails and steers from the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"

namespace {

using campaign::Play;
using campaign::StoredRecord;
namespace fs = std::filesystem;

// The quest record among the save record's fields.
std::string QuestRecord(const std::vector<std::string>& record) {
    for (const std::string& f : record)
        if (StringUtil::StartsWith(f, "!#@QUESTS%^!,")) return f;
    return {};
}

TEST(QuestCampaign, TheTutorialStartsIsSavedAndGoesOnInTheNextRun) {
    const campaign::TempFolder root("galeborn-quests");
    const fs::path data = root / "data";
    fs::create_directories(data);

    // A new campaign: after its first wait the quest line asks to raise the sails.
    campaign::GameRun first = Play(data,
                                   "waitfor Scene loaded: sea 600\n"
                                   "waitfor Tutorial SetStep 0 (-1, 0) -> raiseSails 600\n"
                                   "send ShipControl ExitGame\n"
                                   "waitfor Scene loaded: mainmenu 600\n"
                                   "reject Failed to load quests\n");
    ASSERT_EQ(first.code, 0) << first.out;
    auto saved = StoredRecord(data);
    ASSERT_GT(saved.size(), 18u) << first.out;
    EXPECT_EQ(saved[18], "1,-1,0");  // the tutorial: raiseSails, anywhere, no turn-off
    // Active action 3 (the sails), next 4, in folder 1, after the first wait (2).
    EXPECT_TRUE(StringUtil::StartsWith(QuestRecord(saved), "!#@QUESTS%^!,1,0,0,0,0,3,4,1,-1,2,"))
        << QuestRecord(saved);

    // The next run restores the step; W sets the sails, D turns the ship off its course.
    campaign::GameRun second = Play(data,
                                    "waitfor Scene loaded: sea 600\n"
                                    "waitfor Tutorial SetStep 1 (-1, 0) -> raiseSails 600\n"
                                    "keydown W\n"
                                    "waitfor Tutorial SetStep 1 (-1, 0) -> none 1800\n"
                                    "keyup W\n"
                                    "waitfor -> steerShip 120\n"
                                    "keydown D\n"
                                    "waitfor Tutorial SetStep 2 (-1, 0) -> none 3600\n"
                                    "keyup D\n"
                                    "wait 2\n"
                                    "send ShipControl ExitGame\n"
                                    "waitfor Scene loaded: mainmenu 600\n"
                                    "reject Tutorial SetStep 0 (-1, 0) -> raiseSails\n",
                                    200);
    ASSERT_EQ(second.code, 0) << second.out;
    saved = StoredRecord(data);
    ASSERT_GT(saved.size(), 18u) << second.out;
    EXPECT_EQ(saved[18], "0,-1,0");
    // Both steps done: the tutorial's last wait (5) is active, after the steering (4); the
    // first orders (11) follow it.
    EXPECT_TRUE(StringUtil::StartsWith(QuestRecord(saved), "!#@QUESTS%^!,1,0,0,0,0,5,11,1,-1,4,"))
        << QuestRecord(saved);
}

}  // namespace
