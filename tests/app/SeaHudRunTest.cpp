// The captain's controls of the sea HUD through the executable, in a seeded run of a new
// campaign: the ship sails with the sail keys alone (W held sets full sail, S held furls
// them) and with the HUD's sail slider, goes to guns mode and back by the HUD's buttons (the
// message line names each mode), switches repair mode on a whole ship (the first pass finds
// nothing and ends it), finds no repair kit to spend, and looks through the spyglass at the
// other ship in sight, whose plate shows while the glass is up; the keyboard help opens and
// closes the rebinding screen, and the top view's buttons go to it and back.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

TEST(SeaHudRun, TheCaptainSailsSwitchesModesRepairsAndLooksThroughTheSpyglass) {
    const campaign::TempFolder root("galeborn-seahud");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string plate = "expecttext MUI_Camera/HUD/PlayerPlate/Text ";
    const std::string message = "expecttext MUI_Camera/HUD/MessageLift/MessageHolder/Message/Text ";
    const campaign::GameRun run = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\n"
        "waitfor Camera view: orbit 600\n"
        "wait 1s\n" +
            plate + "Brig 0 kn Lawful\n"
            // The keys alone: W held lifts the slider past full sail, S held brings it to 0.
            "keydown W\nwait 1s\nkeyup W\nwait 5s\n" +
            plate + "Brig 9.0 kn Lawful\n"
            "keydown S\nwait 1s\nkeyup S\nwait 30s\n" +
            plate + "Brig 0 kn Lawful\n"
            // The HUD's slider: a click at its middle sets full sail.
            "click MUI_Camera/HUD/SailUI/SailSlider\nwait 5s\n" +
            plate + "Brig 4.9 kn Lawful\n"
            "click MUI_Camera/HUD/SailUI/GunsMode\nwait 5\n" +
            message + "Battle stations! Furl the sails to load the guns 10% faster.\n"
            // The new campaign's brig carries no cannonballs: both broadsides read a red X.
            "wait 2s\n"
            "expecttext MUI_Camera/HUD/BatteryLabel0 X\n"
            "expecttext MUI_Camera/HUD/BatteryLabel1 X\n"
            "click MUI_Camera/HUD/FireUI/SailMode\nwait 5\n" +
            message + "Under sail\n"
            "click MUI_Camera/HUD/SailUI/Repair\nwait 10\n" +
            message + "Repair mode off.\n"
            "expecttext MUI_Camera/HUD/RepairKit/Hint No repair kits left\n"
            "click MUI_Camera/HUD/RepairKit\nwait 5\n"
            "expecttext MUI_Camera/HUD/RepairKit/Count 0\n"
            "click MUI_Camera/HUD/Spyglass\n"
            "waitfor Camera view: spyglass 60\n"
            "wait 1s\n"
            "expecttext MUI_Camera/EnemyPlate/Text Brig 0 kn\n"
            // F leaves the spyglass through the overlay's button; the button itself does too.
            "key F\nwait 10\n" +
            plate + "Brig 6.3 kn Lawful\n"
            "click MUI_Camera/HUD/Spyglass\nwait 10\n"
            "click MUI_Camera/SpyglassOverlay/Exit\nwait 10\n" +
            plate + "Brig 6.5 kn Lawful\n"
            // The keyboard help opens the rebinding screen in place of the HUD; its button
            // back to the game and the help key again each bring the HUD back.
            "key F1\nwait 10\n"
            "expecttext MUI_Camera/KeyboardHelp/CloseToIngame/Label Back to the game\n"
            "click MUI_Camera/KeyboardHelp/CloseToIngame\nwait 10\n" +
            plate + "Brig 6.6 kn Lawful\n"
            "key F1\nwait 10\nkey F1\nwait 10\n" +
            plate + "Brig 6.7 kn Lawful\n"
            // The top view's button, and the one back to the ship in its place.
            "click MUI_Camera/HUD/TopView\n"
            "waitfor Camera view: top 60\nwait 10\n"
            "click MUI_Camera/HUD/TopViewOff\nwait 10\n"
            "quit\n",
        120);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Camera view: top\nCamera view: orbit"), std::string::npos) << run.out;
}

}  // namespace
