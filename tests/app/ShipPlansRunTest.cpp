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
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int startTown = 235;
constexpr int builtType = 653, developedType = 201;
constexpr int developedPercent = 40;
constexpr int grantedGold = 100000;
// A new campaign's purse.
constexpr int newGameGold = 10;
constexpr size_t goldField = 4;

std::string Property(const char* id, const char* type, const std::string& value) {
    return "    <property><template_id>" + std::string(id) + "</template_id><template_type>" + type +
           "</template_type><value>" + value + "</value></property>\n";
}

std::string Item(const char* action, int uid, const std::string& properties) {
    return "  <item><template_id>" + std::string(action) + "</template_id><uid>" + std::to_string(uid) +
           "</uid><name>grant " + std::to_string(uid) + "</name>\n" + properties + "  </item>\n";
}

std::string Building(int uid, const char* type, int level) {
    return Item("QAction_AddBuildingToTown", uid,
                Property("TargetLocation", "typeInt", std::to_string(startTown)) +
                    Property("BuildingType", "typeEnum", type) +
                    Property("BuildingLevel", "typeInt", std::to_string(level)));
}

std::string Plans(int uid, int id, int percent) {
    return Item("QAction_AddShipPlans", uid,
                Property("Id", "typeInt", std::to_string(id)) + Property("Percent", "typeInt", std::to_string(percent)));
}

// The start town becomes the player's with a shipyard of level 2 and an office, a complete
// plan and one at 40 percent, and gold enough for both.
std::string GrantsQuestLine() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n  <template_file>#TEMPLATE#</template_file>\n" +
           Item("QAction_AddTown", 1, Property("TargetLocation", "typeInt", std::to_string(startTown))) +
           Building(2, "Shipyard", 2) + Building(3, "ConstructionOffice", 1) + Plans(4, builtType, 100) +
           Plans(5, developedType, developedPercent) +
           Item("QAction_AddGold", 6, Property("Gold", "typeInt", std::to_string(grantedGold))) + "</project>\n";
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
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << GrantsQuestLine();

    const std::string port = "MUI_Camera/HUD/Port/";
    const std::string rows = port + "ShipPlans/Rows/";
    const campaign::GameRun run = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\n"
        "waitfor QuestsManager: the campaign is finished after uid=6 600\n"
        "wait 5s\n"
        "click " + port + "Sailing/NearbyLocations/Anchor\n"
        "waitfor Camera view: town\n"
        "wait 5\n"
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
