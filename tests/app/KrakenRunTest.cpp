// The sea monster through the game executable: the test scene "KrakenSummon" sets out one
// brig of the player's party, taken as the active ship, and a hostile brig 200 units
// ahead, both holding their place. The script presses the monster's button: it rises
// beside the player's ship, goes down, seizes the enemy, which fires back, and sinks it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

TEST(KrakenRun, TheSummonedMonsterSeizesTheNearestEnemyAndSinksIt) {
    const campaign::TempFolder root("galeborn-kraken-run");
    const fs::path assets = root / "assets", data = root / "data", script = root / "kraken.txt";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes" / "KrakenSummon.scene.json",
                  assets / "Scenes" / "KrakenSummon.scene.json");
    std::ofstream(script) << "waitfor is the active ship 600\n"
                             "wait 60\n"
                             "send ShipControl SummonKraken\n"
                             "waitfor Kraken: seizes Hostile_0 3000\n"
                             "waitfor Kraken: Hostile_0 sinks 3000\n"
                             "waitfor SceneFleet Hostile: every ship sunk or struck 3000\n"
                             "quit\n";
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --data-dir " +
                            data.string() + " --assets " + assets.string() + " --headless --scene KrakenSummon" +
                            " --seed 5 --script " + script.string() + " 2>&1";
    const campaign::GameRun run = campaign::Run(cmd);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;
    const size_t rises = out.find("Kraken: rises beside Player_0");
    const size_t seizes = out.find("Kraken: seizes Hostile_0");
    ASSERT_NE(rises, std::string::npos) << out;
    ASSERT_NE(seizes, std::string::npos) << out;
    EXPECT_LT(rises, seizes);
    EXPECT_EQ(out.find("SceneFleet Player: ship 0 sank"), std::string::npos) << "the player's ship stays afloat";
}

}  // namespace
