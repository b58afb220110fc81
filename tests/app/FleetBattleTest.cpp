// A fleet fight through the game executable: the test scene "FleetBattle" spawns, through
// the fleet spawner, three brigs of the player's party and a hostile fleet of three brigs of
// Spain 450 units away, all under the attack order, with the HUD up (the player's ships
// take hull damage only then). Nothing but the ships' pilots steers or fires: a script
// waits until every ship of one side has sunk or struck its flag.
// In "LastShipSunk" the player's one brig holds its place in the shipped open world (its
// area template) while three hostile brigs attack it: their balls sink it, the log says
// that the player's last ship is lost, and the open world's rule ends the game in defeat.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "CampaignRun.h"
#include "TestSceneRun.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& out, const std::regex& re) {
    return static_cast<int>(std::distance(std::sregex_iterator(out.begin(), out.end(), re), std::sregex_iterator()));
}

TEST(FleetBattle, ASpawnedHostileFleetFightsThePlayersFleetUntilOneSideIsFinished) {
    const campaign::TempFolder root("galeborn-fleet-battle");
    const fs::path assets = root / "assets", data = root / "data", script = root / "battle.txt";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes" / "FleetBattle.scene.json",
                  assets / "Scenes" / "FleetBattle.scene.json");
    // At most 20 minutes of game time (72000 frames), then the script fails.
    std::ofstream(script) << "waitfor every ship sunk or struck 72000\nquit\n";
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --data-dir " +
                            data.string() + " --assets " + assets.string() + " --headless --scene FleetBattle" +
                            " --seed 11 --script " + script.string() + " 2>&1";
    const campaign::GameRun run = campaign::Run(cmd);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;

    // Both fleets were spawned in a line abreast 40 apart across their points.
    for (const char* fleet : {"Player", "Hostile"})
        EXPECT_EQ(Count(out, std::regex(std::string("SceneFleet ") + fleet + ": ship [0-2] type 650 party")), 3)
            << fleet << "\n" << out;
    EXPECT_NE(out.find("SceneFleet Player: ship 0 type 650 party 0 hull 80 at 40,0"), std::string::npos) << out;
    EXPECT_NE(out.find("SceneFleet Hostile: ship 2 type 650 party 2 hull 80 at -40,450"), std::string::npos) << out;

    // One side is finished: each of its three ships sank or struck its flag, and the other
    // side still has a ship fighting.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("SceneFleet (Player|Hostile): every ship sunk or struck")))
        << out;
    const std::string loser = m[1], winner = loser == "Player" ? "Hostile" : "Player";
    EXPECT_EQ(Count(out, std::regex("SceneFleet " + loser + ": ship [0-2] (sank|struck its flag)")), 3) << out;
    EXPECT_LT(Count(out, std::regex("SceneFleet " + winner + ": ship [0-2] (sank|struck its flag)")), 3) << out;
    EXPECT_EQ(out.find("SceneFleet " + winner + ": every ship"), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

TEST(FleetBattle, ThePlayersLastShipSunkInTheOpenWorldEndsInDefeat) {
    const campaign::GameRun run = campaign::RunTestScene("LastShipSunk",
                                                         "waitfor the player's last ship is lost 40000\n"
                                                         "waitfor Mission_UI: defeat 3000\n"
                                                         "quit\n");
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;
    EXPECT_NE(out.find("SceneFleet Player: ship 0 sank"), std::string::npos) << out;
    EXPECT_NE(out.find("Ship.RemovePlayerShip: the player's last ship is lost: Player_0"), std::string::npos) << out;
    EXPECT_NE(out.find("Mission_UI: defeat"), std::string::npos) << out;
    EXPECT_EQ(out.find("SceneFleet Hostile: every ship"), std::string::npos) << out;
}

}  // namespace
