// Ship plans through the game executable, in the start town made the player's own with a
// shipyard and a construction office (a quest line grants the town, the buildings, the
// plans and the gold): a ship is built from the complete plan (its price leaves the purse,
// the fleet grows), the construction office starts developing the other plan, and three
// days waited in port bring it on. The stored record keeps all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "CampaignRun.h"
#include "OwnedTownRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int startTown = owned::startTown;
constexpr int builtType = 653, developedType = 201;
constexpr int developedPercent = 40;
constexpr int grantedGold = 100000;
// A new campaign's purse.
constexpr int newGameGold = 10;
constexpr size_t goldField = 4;

// The start town becomes the player's with a shipyard of level 2 and an office, a complete
// plan and one at 40 percent, and gold enough for both.
std::string GrantsQuestLine() {
    return owned::QuestLine(owned::GrantTown(1) + owned::GrantBuilding(2, "Shipyard", 2) +
                            owned::GrantBuilding(3, "ConstructionOffice", 1) + owned::GrantPlans(4, builtType, 100) +
                            owned::GrantPlans(5, developedType, developedPercent) + owned::GrantGold(6, grantedGold));
}

// The index of the first field of `want` as a run of consecutive fields, or npos.
size_t FindRun(const std::vector<std::string>& record, const std::vector<std::string>& want) {
    auto it = std::search(record.begin(), record.end(), want.begin(), want.end());
    return it == record.end() ? std::string::npos : static_cast<size_t>(it - record.begin());
}

TEST(ShipPlansRun, AShipIsBuiltFromAPlanAndTheOfficeDevelopsAnotherOverWaitedDays) {
    const campaign::TempFolder root("galeborn-ship-plans");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = owned::AssetsWithQuestLine(root.path(), GrantsQuestLine());

    const std::string port = "MUI_Camera/HUD/Port/";
    const std::string rows = port + "ShipPlans/Rows/";
    const campaign::GameRun run = campaign::Play(
        data,
        owned::AnchorAfterGrantsScript(6) +
        "click " + port + "Harbour/ShipPlans\n"
        "wait 5\n"
        "click " + rows + "Build0\n"
        "waitfor Ship plans: built a ship of type 653 for 60\n"
        "wait 5\n"
        "click " + rows + "Develop1\n"
        "waitfor Ship plans: developing 201 costs 60\n"
        "wait 10\n"
        "click MUI_Camera/Mission_UI/MessageBox/ButtonYes\n"
        "waitfor Ship plans: 201 in development 60\n"
        "wait 5\n"
        "click " + port + "ShipPlans/Close\n"
        "wait 5\n"
        "click " + port + "Harbour/SkipDay\n"
        "wait 5\n"
        "click " + port + "SkipDay/Skip3\n"
        "waitfor Skip days: 3 120\n"
        "waitfor Map: open in area 235 on day 3, 600\n"
        "wait 5s\n"
        "send ShipControl ExitGame\n"
        "waitfor Scene loaded: mainmenu 600\n"
        "quit\n",
        300, "--assets " + assets.string() + " --clock 2026-06-01T12:00:00");
    ASSERT_EQ(run.code, 0) << run.out;

    std::smatch built, developing;
    ASSERT_TRUE(std::regex_search(run.out, built, std::regex("Ship plans: built a ship of type 653 for ([0-9]+)")));
    ASSERT_TRUE(std::regex_search(run.out, developing,
                                  std::regex("Ship plans: developing 201 costs ([0-9]+), ([0-9]+)% a day")));
    const int price = std::stoi(built[1]), cost = std::stoi(developing[1]), perDay = std::stoi(developing[2]);
    EXPECT_GT(price, 0);
    EXPECT_GT(cost, 0);
    EXPECT_GT(perDay, 0);

    const std::vector<std::string> record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), 24u) << run.out;
    const std::string all = StringUtil::Join(record, ";");
    EXPECT_EQ(record[goldField], std::to_string(newGameGold + grantedGold - price - cost)) << all;
    // The ship lines among the records: the start ship and the built one.
    const size_t lines = std::stoul(record[23]);
    const long ships = std::count_if(record.begin() + 24, record.begin() + 24 + static_cast<long>(lines),
                                     [](const std::string& f) { return StringUtil::StartsWith(f, "s,"); });
    EXPECT_EQ(ships, 2) << all;
    // The plans (count 4: two pairs), the developed one three days on; the development
    // (count 3: a triple) until it completes.
    const int percent = std::min(100, developedPercent + 3 * perDay);
    EXPECT_NE(FindRun(record, {"4", std::to_string(builtType), "100", std::to_string(developedType),
                               std::to_string(percent)}),
              std::string::npos)
        << all;
    const size_t triple = FindRun(record, {"3", std::to_string(developedType), std::to_string(perDay),
                                           std::to_string(startTown)});
    if (percent < 100)
        EXPECT_NE(triple, std::string::npos) << all;
    else
        EXPECT_EQ(triple, std::string::npos) << all;
}

}  // namespace
