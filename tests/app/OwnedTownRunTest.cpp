// A town the player owns, through the game executable, in one run: a quest line makes the
// start town the player's with a shipyard, a construction office, a complete ship plan and
// gold. In port the player pulls down the town's lumbermill, builds a new one and raises it
// to level 2, builds a ship from the plan, buys a drink and its rumour in the tavern, pages
// through every group of the ship book, reads the conquered town in the progress window,
// waits three days and, anchored again, reads the lumbermill's planks in the towns overview.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "CampaignRun.h"
#include "OwnedTownRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int planType = 653;
constexpr int grantedGold = 100000;

std::string GrantsQuestLine() {
    return owned::QuestLine(owned::GrantTown(1) + owned::GrantBuilding(2, "Shipyard", 2) +
                            owned::GrantBuilding(3, "ConstructionOffice", 1) + owned::GrantPlans(4, planType, 100) +
                            owned::GrantGold(5, grantedGold));
}

std::vector<std::string> Matches(const std::string& text, const std::regex& re, int group) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[group]);
    return out;
}

TEST(OwnedTownRun, BuildingsPlansTheBookTheTavernAndProgressInATownThePlayerOwns) {
    const campaign::TempFolder root("galeborn-owned-town");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = owned::AssetsWithQuestLine(root.path(), GrantsQuestLine());

    const std::string port = "MUI_Camera/HUD/Port/";
    const std::string book = port + "ShipBook/";
    const std::string pastFade = "wait 90\n";  // the book fades out and in, 0.5 s each
    std::string script =
        owned::AnchorAfterGrantsScript(5) + owned::RebuildLumbermillScript() +
        // A ship from the complete plan.
        "click " + port + "Harbour/ShipPlans\n"
        "wait 5\n"
        "click " + port + "ShipPlans/Rows/Build0\n"
        "waitfor Ship plans: built a ship of type 653 for 60\n"
        "wait 5\n"
        "click " + port + "ShipPlans/Close\n"
        "wait 5\n"
        // A drink and its rumour.
        "click " + port + "Harbour/Tavern\n"
        "wait 5\n"
        "click " + port + "Tavern/Buy\n"
        "waitfor Tavern: a drink for 30\n"
        "wait 5\n"
        "click " + port + "Tavern/Close\n"
        "wait 5\n"
        // The ship book, every group.
        "click " + port + "Harbour/ShipBook\n"
        "waitfor ShipBook: showing 120\n"
        "wait 10\n";
    for (int i = 0; i < 6; ++i) script += "click " + book + "NextType\n" + pastFade;
    script +=
        "click " + book + "Close\n" + pastFade +
        // The progress window counts the town as conquered.
        "click " + port + "Harbour/Progress\n"
        "wait 5\n"
        "expecttext " + port + "Progress/BoxC(Clone)/Title British\n"
        "expecttext " + port + "Progress/BoxC(Clone)/Conquered Conquered: 1 / 7\n"
        "click " + port + "Progress/Close\n"
        "wait 5\n"
        "wait 5\n" +
        // Three days in port, then the overview.
        owned::WaitThreeDaysScript() +
        "click " + port + "Harbour/Overview\n"
        "waitfor Overview: 1 towns 60\n"
        "wait 5\n"
        "click " + port + "Overview/Close\n"
        "wait 5\n" +
        campaign::leaveScript;
    const campaign::GameRun run =
        campaign::Play(data, script, 300, "--assets " + assets.string() + " --clock 2026-06-01T12:00:00");
    ASSERT_EQ(run.code, 0) << run.out;

    // The ship from the plan and the tavern's rumour, each paid from the purse.
    std::smatch built, drink;
    ASSERT_TRUE(std::regex_search(run.out, built, std::regex("Ship plans: built a ship of type 653 for ([0-9]+)")));
    ASSERT_TRUE(std::regex_search(run.out, drink, std::regex("Tavern: a drink for ([0-9]+) gold, rumour ([0-9]+)")));
    // Every group of the book, in its order.
    const std::vector<std::string> groups = Matches(run.out, std::regex("ShipBook: group ([0-9])"), 1);
    EXPECT_EQ(StringUtil::Join(groups, ","), "3,1,2,6,5,4,3") << run.out;
    const size_t opened = run.out.find("ShipBook: group");
    ASSERT_NE(opened, std::string::npos);
    EXPECT_EQ(run.out.find("[error]", opened), std::string::npos) << run.out.substr(opened);
    // The overview after the skipped days: the level-2 lumbermill's 6 planks a day.
    const size_t skipped = run.out.find("Skip days: 3");
    ASSERT_NE(skipped, std::string::npos);
    std::smatch overview;
    const std::string after = run.out.substr(skipped);
    EXPECT_TRUE(std::regex_search(after, overview,
                                  std::regex("Overview: 1 towns, [0-9]+ buildings, production [0-9]+/6/[0-9]+/[0-9]+")))
        << after;

    // The stored record: the purse paid the buildings (300 + 200), the ship and the drink;
    // two ships in the fleet.
    const std::vector<std::string> record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), 24u) << run.out;
    const std::string all = StringUtil::Join(record, ";");
    const int newGameGold = 10;
    EXPECT_EQ(record[4], std::to_string(newGameGold + grantedGold - 500 - std::stoi(built[1]) - std::stoi(drink[1])))
        << all;
    const size_t lines = std::stoul(record[23]);
    EXPECT_EQ(std::count_if(record.begin() + 24, record.begin() + 24 + static_cast<long>(lines),
                            [](const std::string& f) { return StringUtil::StartsWith(f, "s,"); }),
              2)
        << all;
}

}  // namespace
