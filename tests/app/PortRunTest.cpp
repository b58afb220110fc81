// The port through the game executable, as a player would use it: from a new campaign the
// fleet anchors through the nearby-locations window (the camera turns to the town), the
// port sign shows the date and town, the cargo shop buys cannon balls with the amount
// picker and sells some back (the back key closes it), and the fleet weighs anchor. A
// second run continues the campaign with gold and hull damage (as a reward and a fight
// would leave them): a ship is bought in the shipyard and sold again, the damage is
// repaired. Anchoring and departure save exactly once each; the stored record keeps the
// goods, the gold and the fleet the trades left.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

// Fields of the stored record ("SaveGame", ';'-separated) and of its ship line.
constexpr size_t goldField = 4, recordCountField = 23, firstRecordField = 24;
constexpr size_t shipHull = 8, shipHullLeft = 9, shipUid = 18, shipFirstGood = 24;  // good 0: cannon balls

const char* const anchorSteps = campaign::anchorScript;
const char* const leaveSteps = campaign::leaveScript;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The number after `prefix` on the first log line that holds it, or -1.
int NumberAfter(const std::string& out, const std::string& prefix) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(prefix + "([0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

std::vector<std::string> ShipLine(const std::vector<std::string>& record) {
    return StringUtil::Split(record.at(firstRecordField), ',');
}

TEST(PortRun, AnchoringTradingInTheShopAndShipyardRepairingAndLeavingSaveWhatTheTradesLeft) {
    const campaign::TempFolder root("galeborn-port");
    const fs::path data = root / "data";
    fs::create_directories(data);

    // The shop opens and closes with its shortcut. With the start gold of 10 the picker offers 10 balls at 1 gold; the slider's middle
    // takes 5, then 3 of those are sold back at 1 gold each.
    campaign::GameRun first = campaign::Play(
        data,
        std::string(anchorSteps) +
            "expecttext MUI_Camera/HUD/Port/Harbour/Sign/Text 19 III 1719 Port of Isla del esqueleto\n"
            "key F4\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Shop/Cargo2/CargoButtons/ball\n"
            "wait 2\n"
            "expecttext MUI_Camera/HUD/Port/Shop/Helper/Amount Cannon balls    10x\n"
            "click MUI_Camera/HUD/Port/Shop/Helper/Slider\n"
            "wait 2\n"
            "expecttext MUI_Camera/HUD/Port/Shop/Helper/Gold 5\n"
            "click MUI_Camera/HUD/Port/Shop/Helper/Buy\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Shop/Load 5/50\n"
            "click MUI_Camera/HUD/Port/Shop/Cargo1/CargoButtons/ball\n"
            "wait 2\n"
            "expecttext MUI_Camera/HUD/Port/Shop/Helper/Amount Cannon balls    3x\n"
            "click MUI_Camera/HUD/Port/Shop/Helper/Sell\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Shop/Load 2/50\n"
            "key F4\n"
            "wait 5\n" +
            leaveSteps,
        120);
    ASSERT_EQ(first.code, 0) << first.out;
    // Saved on anchoring (before the camera turns), on departure, and on the way out.
    EXPECT_EQ(Count(first.out, "Game saved"), 3) << first.out;
    const size_t anchored = first.out.find("Camera view: town");
    const size_t departed = first.out.find("Camera view: orbit", anchored);
    ASSERT_NE(departed, std::string::npos) << first.out;
    EXPECT_EQ(Count(first.out.substr(0, anchored), "Game saved"), 1);
    EXPECT_EQ(Count(first.out.substr(anchored, departed - anchored), "Game saved"), 1);
    auto record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << first.out;
    EXPECT_EQ(record[goldField], "8") << "10 - 5 + 3";
    EXPECT_EQ(record[recordCountField], "4") << "one ship and the town's three buildings";
    auto ship = ShipLine(record);
    ASSERT_GT(ship.size(), shipFirstGood);
    EXPECT_EQ(ship[shipFirstGood], "2") << "5 balls bought, 3 sold";
    const std::string uid = ship[shipUid];

    // Gold and damage, as a quest reward and a fight would leave them.
    record[goldField] = "5000";
    ship[shipHull] = std::to_string(std::stoi(ship[shipHull]) - 20);
    ship[shipHullLeft] = std::to_string(std::stoi(ship[shipHullLeft]) - 10);
    const std::string fullHull = std::to_string(std::stoi(ship[shipHull]) + 20);
    record[firstRecordField] = StringUtil::Join(ship, ",");
    ASSERT_TRUE(campaign::StoreRecord(data, record));

    campaign::GameRun second = campaign::Play(
        data,
        std::string(anchorSteps) +
            "click MUI_Camera/HUD/Port/Harbour/Shipyard\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/BuyShip/Slot0/Buy\n"
            "waitfor Shipyard: bought\n"
            "wait 10\n"
            "click MUI_Camera/HUD/Port/Harbour/SellShip\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/SellShip/Sell\n"
            "waitfor Shipyard: sold\n"
            "wait 10\n"
            "click MUI_Camera/HUD/Port/Harbour/Repairs\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Repairs/StatusHull Hull:  60/70/80 60 gold\n"
            "click MUI_Camera/HUD/Port/Repairs/FullRepair\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Repairs/StatusHull Hull:  80/80/80 0 gold\n"
            "click MUI_Camera/HUD/Port/Repairs/Close\n"
            "wait 5\n" +
            leaveSteps,
        120);
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(Count(second.out, "Game saved"), 3) << second.out;
    const int bought = NumberAfter(second.out, "Shipyard: bought a ship of type [0-9]+ for ");
    const int sold = NumberAfter(second.out, "Shipyard: sold a ship of type [0-9]+ for ");
    ASSERT_GT(bought, 0) << second.out;
    ASSERT_GT(sold, 0) << second.out;
    EXPECT_LT(sold, bought);
    record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << second.out;
    EXPECT_EQ(record[goldField], std::to_string(5000 - bought + sold - 30 * 2)) << "30 hull points at 2 gold";
    EXPECT_EQ(record[recordCountField], "4") << "the bought ship was sold again";
    ship = ShipLine(record);
    EXPECT_EQ(ship[shipUid], uid) << "the first ship stays";
    EXPECT_EQ(ship[shipHull], fullHull);
    EXPECT_EQ(ship[shipHullLeft], fullHull);
    EXPECT_EQ(ship[shipFirstGood], "2");
}

// The shortcuts of the ship information (F2), the fleet list (F3) and the batteries (Z)
// click the sea HUD's buttons that open and close them, as the player's clicks would.
TEST(PortRun, TheShipInfoFleetAndBatteryShortcutsClickTheirButtons) {
    const campaign::TempFolder root("galeborn-port-keys");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string port = "MUI_Camera/HUD/Port/";
    const campaign::GameRun run = campaign::Play(
        data, std::string(anchorSteps) +
                  "trace " + port + "Harbour/Ship\ntrace " + port + "Harbour/Fleet\n"
                  "key F2\nwaitfor Trace: " + port + "Harbour/Ship Click 30\nwait 5\n"
                  "trace " + port + "ShipInfo/Close\nkey F2\nwaitfor Trace: " + port + "ShipInfo/Close Click 30\nwait 5\n"
                  "key F3\nwaitfor Trace: " + port + "Harbour/Fleet Click 30\nwait 5\n"
                  "trace " + port + "Fleet/Close\nkey F3\nwaitfor Trace: " + port + "Fleet/Close Click 30\nwait 5\n"
                  "click " + port + "Harbour/SetSail\nwaitfor Camera view: orbit\nwait 1s\n"
                  "trace MUI_Camera/HUD/SailUI/GunsMode\nkey Z\n"
                  "waitfor Trace: MUI_Camera/HUD/SailUI/GunsMode Click 30\nwait 5\n"
                  "trace MUI_Camera/HUD/FireUI/SailMode\nkey Z\n"
                  "waitfor Trace: MUI_Camera/HUD/FireUI/SailMode Click 30\nquit\n",
        120, "");
    ASSERT_EQ(run.code, 0) << run.out;
}

}  // namespace
