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
constexpr size_t shipCrew = 5;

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

}  // namespace
