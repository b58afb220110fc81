// Managing the fleet in port through the game executable, with two ships in the player's
// own town (its warehouse and the conquest set into the stored record, as a conquest would
// leave them): crew and cannon balls move between the ships and the warehouse and back,
// nothing lost; the active ship is fitted with the speed upgrade (the fleet list then reads
// its live ship's higher speed), a bow battery is fitted and removed again; the other ship
// is ordered to stay. After a restart the fleet list still reads the upgraded speed, and
// the stored record keeps the crews, the goods, the upgrade and the order.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"
#include "platform/io/PrefsStore.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

// Fields of the stored record ("SaveGame", ';'-separated) and of its record lines.
constexpr size_t goldField = 4, recordCountField = 23, firstRecordField = 24;
constexpr size_t shipAiType = 1, shipArea = 2, shipName = 3, shipCrew = 5, shipUpgrades = 21, shipFirstGood = 24;
constexpr size_t warehouseFirstGood = 9;  // after "b", area, kind, level, day, slot, dayR, hp, hold size

const char* const anchorSteps = campaign::anchorScript;
const char* const leaveSteps = campaign::leaveScript;

const char* const trade =
    // Buy the second ship; it becomes the active one.
    "click MUI_Camera/HUD/Port/Harbour/Shipyard\n"
    "wait 5\n"
    "click MUI_Camera/HUD/Port/BuyShip/Slot0/Buy\n"
    "waitfor Shipyard: bought\n"
    "wait 10\n"
    "key Escape\n"
    "wait 5\n"
    // The exchange: the new ship (full, 16 men) and the first (30 of 40).
    "click MUI_Camera/HUD/Port/Harbour/Exchange\n"
    "wait 5\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Name2 Sea Swallow\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Crew1 16/16\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Crew2 30/40\n"
    "click MUI_Camera/HUD/Port/CargoExchange/MoveCrew1\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Helper/Slider\n"
    "wait 2\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Helper/Amount Crew:    5x\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Helper/Down\n"
    "waitfor Cargo exchange: moved 5 crew\n"
    "wait 2\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Crew1 11/16\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Crew2 35/40\n"
    // The warehouse takes slot 1: half of the 20 balls go in, half of those come back.
    "click MUI_Camera/HUD/Port/CargoExchange/Warehouse1\n"
    "wait 3\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Name1 Warehouse\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Cargo2/CargoButtons/ball\n"
    "wait 2\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Helper/Amount Cannon balls    10x\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Helper/Up\n"
    "waitfor Cargo exchange: moved 10 of good 0 from record\n"
    "wait 2\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Weight2 10/50\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Cargo1/CargoButtons/ball\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Helper/Slider\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/CargoExchange/Helper/Down\n"
    "waitfor Cargo exchange: moved 5 of good 0 from record\n"
    "wait 2\n"
    "expecttext MUI_Camera/HUD/Port/CargoExchange/Weight2 15/50\n"
    "key Escape\n"
    "wait 5\n";

const char* const fleetSpeedBefore =
    "click MUI_Camera/HUD/Port/Harbour/Fleet\n"
    "wait 5\n"
    "expecttext MUI_Camera/HUD/Port/Fleet/Scroll/Line1/Speed 12.5 kn\n"
    "key Escape\n"
    "wait 5\n";

const char* const upgradesScript =
    "click MUI_Camera/HUD/Port/Harbour/Upgrades\n"
    "wait 5\n"
    "expecttext MUI_Camera/HUD/Port/Upgrades/Title Ship upgrades Ketch   The Wave of Kingston\n"
    "click MUI_Camera/HUD/Port/Upgrades/Buttons/Tree/Branch3/speed\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/Upgrades/Description/Upgrade\n"
    "waitfor Upgrades: fitted upgrade 12\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/Upgrades/Description/Back\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/Upgrades/Buttons/Tree/Branch6/cannonFront\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/Upgrades/Description/Upgrade\n"
    "waitfor Upgrades: fitted upgrade 26\n"
    "wait 2\n"
    "click MUI_Camera/HUD/Port/Upgrades/Description/Remove\n"
    "waitfor Upgrades: removed upgrade 26\n"
    "wait 2\n"
    "key Escape\n"
    "wait 5\n";

const char* const fleetSpeedAfter =
    "click MUI_Camera/HUD/Port/Harbour/Fleet\n"
    "wait 5\n"
    "expecttext MUI_Camera/HUD/Port/Fleet/Scroll/Line1/Speed 13.7 kn\n"
    "key Escape\n"
    "wait 5\n";

const char* const ordersScript =
    "click MUI_Camera/HUD/Port/Harbour/Orders\n"
    "wait 5\n"
    "click MUI_Camera/HUD/Port/Orders/Line0/OrderStay\n"
    "waitfor Fleet orders: ship 111493 ordered 0 60\n"
    "wait 2\n"
    "key Escape\n"
    "wait 5\n";

std::vector<std::string> Fields(const std::string& line) { return StringUtil::Split(line, ','); }

// The record lines of the stored record.
std::vector<std::vector<std::string>> RecordLines(const std::vector<std::string>& record) {
    std::vector<std::vector<std::string>> out;
    const size_t n = std::stoul(record.at(recordCountField));
    for (size_t i = 0; i < n; ++i) out.push_back(Fields(record.at(firstRecordField + i)));
    return out;
}

const std::vector<std::string>* Find(const std::vector<std::vector<std::string>>& lines, const std::string& kind,
                                     size_t field, const std::string& value) {
    for (const auto& l : lines)
        if (l.size() > field && l[0] == kind && l[field] == value) return &l;
    return nullptr;
}

TEST(FleetPortRun, GoodsCrewUpgradesAndOrdersInPortAreKeptOverARestart) {
    const campaign::TempFolder root("galeborn-fleet-port");
    const fs::path data = root / "data";
    fs::create_directories(data);
    campaign::GameRun first = campaign::Play(data, std::string(anchorSteps) + leaveSteps, 120);
    ASSERT_EQ(first.code, 0) << first.out;

    // Gold, 20 cannon balls and 30 of 40 men on the first ship; the town conquered, with
    // the player's empty warehouse.
    auto record = campaign::StoredRecord(data);
    ASSERT_GT(record.size(), firstRecordField) << first.out;
    record[goldField] = "5000";
    auto ship = Fields(record[firstRecordField]);
    ASSERT_EQ(ship.at(shipName), "Sea Swallow");
    ship[shipFirstGood] = "20";
    ship[shipCrew] = "30";
    record[firstRecordField] = StringUtil::Join(ship, ",");
    const std::string area = ship[shipArea];
    const size_t n = std::stoul(record[recordCountField]);
    std::string warehouse = "b," + area + ",0,1,0,1,-1,700,1000,";
    for (int i = 0; i < 28; ++i) warehouse += "0,";
    record.insert(record.begin() + static_cast<long>(firstRecordField + n), warehouse);
    record[recordCountField] = std::to_string(n + 1);
    size_t at = firstRecordField + n + 1;
    at += 1 + std::stoul(record.at(at));  // treasure maps
    at += 1 + std::stoul(record.at(at));  // premium maps
    ASSERT_EQ(record.at(at), "0") << "no conquered town yet";
    record[at] = "1";
    record.insert(record.begin() + static_cast<long>(at + 1), area);
    {
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetString("SaveGame", StringUtil::Join(record, ";"));
        ASSERT_TRUE(store.Save());
    }

    campaign::GameRun second = campaign::Play(
        data, std::string(anchorSteps) + trade + fleetSpeedBefore + upgradesScript + fleetSpeedAfter + ordersScript + leaveSteps, 180);
    ASSERT_EQ(second.code, 0) << second.out;

    campaign::GameRun third = campaign::Play(data, std::string(anchorSteps) + fleetSpeedAfter + leaveSteps, 120);
    ASSERT_EQ(third.code, 0) << third.out;

    const auto lines = RecordLines(campaign::StoredRecord(data));
    const auto* first_ = Find(lines, "s", shipName, "Sea Swallow");
    const auto* bought = Find(lines, "s", shipName, "The Wave of Kingston");
    const auto* store = Find(lines, "b", 2, "0");
    ASSERT_TRUE(first_ && bought && store);
    EXPECT_EQ((*first_)[shipCrew], "35");
    EXPECT_EQ((*bought)[shipCrew], "11") << "5 of 16 moved over: no sailor lost or made";
    EXPECT_EQ((*first_)[shipFirstGood], "15");
    EXPECT_EQ((*store)[warehouseFirstGood], "5") << "20 balls in all, as before";
    EXPECT_EQ((*bought)[shipUpgrades], std::to_string(1 << 12)) << "speed kept, the bow battery removed";
    EXPECT_EQ((*first_)[shipAiType], "0") << "ordered to stay";
}

}  // namespace
