// Crew and captains in port through the game executable: from a new campaign the fleet
// anchors, the full ship's crew window offers no sailor to hire, sends ten sailors ashore
// (no gold back) and hires one for the town's price, the captain window of the ship panel
// shows the ship's captain, and the stored record after leaving keeps the crew and gold
// the window left.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

// Fields of the stored record ("SaveGame", ';'-separated) and of its ship line.
constexpr size_t goldField = 4, firstRecordField = 24;
constexpr size_t shipCrew = 5, shipName = 3;

TEST(CrewAndCaptainsRun, SailorsGoAshoreAndAreHiredBackAndTheRecordKeepsTheCrew) {
    const campaign::TempFolder root("galeborn-crew");
    const fs::path data = root / "data";
    fs::create_directories(data);

    campaign::GameRun run = campaign::Play(
        data,
        std::string(campaign::anchorScript) +
            "click MUI_Camera/HUD/Port/Harbour/Crew\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Crew/CrewLine Crew: 40\n"
            "expecttext MUI_Camera/HUD/Port/Crew/Hire1/Label 0\n"
            "click MUI_Camera/HUD/Port/Crew/Ashore10\n"
            "wait 2\n"
            "expecttext MUI_Camera/HUD/Port/Crew/CrewLine Crew: 30 / 40\n"
            "expecttext MUI_Camera/HUD/Port/Crew/Hire10/Label 10\n"
            "click MUI_Camera/HUD/Port/Crew/Hire1\n"
            "wait 2\n"
            "expecttext MUI_Camera/HUD/Port/Crew/CrewLine Crew: 31 / 40\n"
            "click MUI_Camera/HUD/Port/Crew/Close\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Harbour/Ship\n"
            "wait 10\n"
            "send MUI_Camera/HUD/Port/ShipInfo/CaptainButton(Clone) Click\n"
            "wait 5\n"
            "expecttext MUI_Camera/HUD/Port/Captain/Name Varnholt\n"
            "click MUI_Camera/HUD/Port/Captain/Close\n"
            "wait 5\n"
            "clickif MUI_Camera/HUD/Port/ShipInfo/Close\n"
            "wait 5\n" +
            campaign::leaveScript,
        120);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::vector<std::string> record = StringUtil::Split(campaign::StoredText(data), ';');
    ASSERT_GT(record.size(), firstRecordField) << run.out;
    const std::vector<std::string> ship = StringUtil::Split(record[firstRecordField], ',');
    ASSERT_GT(ship.size(), shipCrew);
    // The start sloop's 40, less 10 sent ashore, and 1 hired back in the size-3 start
    // town at 5 gold of the start's 10; the sailors sent ashore brought no gold back.
    EXPECT_EQ(ship[shipCrew], "31");
    EXPECT_EQ(record[goldField], "5");
}

// A second ship bought in the shipyard; in the next visit the start ship's captain moves
// to it through the captain window and its ship choice: at sea the ship left without a
// captain sails slower, the one that got him at full speed, and the stored records keep
// the captain on the new ship.
TEST(CrewAndCaptainsRun, ACaptainMovedToAnotherShipTakesTheSpeedBonusWithHim) {
    const campaign::TempFolder root("galeborn-captains");
    const fs::path data = root / "data";
    fs::create_directories(data);

    campaign::GameRun first = campaign::Play(data, std::string(campaign::anchorScript) + campaign::leaveScript, 120);
    ASSERT_EQ(first.code, 0) << first.out;
    auto record = StringUtil::Split(campaign::StoredText(data), ';');
    ASSERT_GT(record.size(), firstRecordField) << first.out;
    record[goldField] = "50000";
    ASSERT_TRUE(campaign::StoreRecord(data, record));
    campaign::GameRun second = campaign::Play(data,
                                              std::string(campaign::anchorScript) +
                                                  "click MUI_Camera/HUD/Port/Harbour/Shipyard\n"
                                                  "wait 5\n"
                                                  "click MUI_Camera/HUD/Port/BuyShip/Slot0/Buy\n"
                                                  "waitfor Shipyard: bought\n"
                                                  "wait 10\n"
                                                  "clickif MUI_Camera/HUD/Port/BuyShip/Close\n"
                                                  "wait 5\n" +
                                                  campaign::leaveScript,
                                              120);
    ASSERT_EQ(second.code, 0) << second.out;
    record = StringUtil::Split(campaign::StoredText(data), ';');
    // The start ship, then the bought one, among the records.
    // Names of one word each, as a rename would leave them, for the script's paths.
    const std::string from = "Aurora", to = "Bellona";
    int renamed = 0;
    for (std::string& f : record) {
        if (!StringUtil::StartsWith(f, "s,")) continue;
        auto line = StringUtil::Split(f, ',');
        line[shipName] = renamed++ == 0 ? from : to;
        f = StringUtil::Join(line, ",");
    }
    ASSERT_EQ(renamed, 2) << second.out;
    ASSERT_TRUE(campaign::StoreRecord(data, record));

    campaign::GameRun third = campaign::Play(
        data,
        std::string(campaign::anchorScript) +
            "click MUI_Camera/HUD/Port/Harbour/Ship\n"
            "wait 10\n"
            // The bought ship came in active; the panel steps to the other one.
            "click MUI_Camera/HUD/Port/ShipInfo/Next\n"
            "wait 10\n"
            "send MUI_Camera/HUD/Port/ShipInfo/CaptainButton(Clone) Click\n"
            "waitfor WindowCaptain: captain Varnholt of " + from + "\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Captain/ChangeShip\n"
            "wait 5\n"
            // The window's buttons are made for the ships in the scene; the script sends the
            // click to the one of the bought ship.
            "send MUI_Camera/HUD/Port/CaptainChangeShip/" + to + " Click\n"
            "waitfor WindowCaptain: Varnholt moves from " + from + " to " + to + "\n"
            "wait 5\n"
            "clickif MUI_Camera/HUD/Port/Captain/Close\n"
            "clickif MUI_Camera/HUD/Port/CaptainChangeShip/Close\n"
            "wait 5\n"
            "click MUI_Camera/HUD/Port/Harbour/SetSail\n"
            "waitfor Camera view: orbit\n"
            "waitfor Ship " + from + ": the captains' speed bonus is -40% 300\n"
            "waitfor Ship " + to + ": the captains' speed bonus is 0% 300\n"
            "wait 2s\n"
            "send ShipControl ExitGame\n"
            "waitfor Scene loaded: mainmenu 600\n"
            "quit\n",
        120);
    ASSERT_EQ(third.code, 0) << third.out;
    record = StringUtil::Split(campaign::StoredText(data), ';');
    std::vector<std::vector<std::string>> ships;
    for (const std::string& f : record)
        if (StringUtil::StartsWith(f, "s,")) ships.push_back(StringUtil::Split(f, ','));
    ASSERT_EQ(ships.size(), 2u);
    const std::string varnholt = "1|";
    auto holds = [&](const std::vector<std::string>& line) {
        for (const std::string& f : line)
            if (StringUtil::StartsWith(f, varnholt)) return true;
        return false;
    };
    EXPECT_FALSE(holds(ships[0])) << StringUtil::Join(ships[0], ",");
    EXPECT_TRUE(holds(ships[1])) << StringUtil::Join(ships[1], ",");
}

}  // namespace
