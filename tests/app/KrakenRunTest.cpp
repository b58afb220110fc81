// The sea monster through the game executable: the test scene "KrakenSummon" sets out one
// brig of the player's party, taken as the active ship, and a hostile brig 200 units
// ahead, both holding their place. The script presses the monster's button: it rises
// beside the player's ship, goes down, seizes the enemy, which fires back, and sinks it.
// Sent against the player (as a quest does) in "KrakenDefeat", it sinks the active ship,
// and the game is lost with it though a second ship is left.
#include <gtest/gtest.h>

#include <string>

#include "TestSceneRun.h"

namespace {

TEST(KrakenRun, TheSummonedMonsterSeizesTheNearestEnemyAndSinksIt) {
    const std::string script = "waitfor is the active ship 600\n"
                               "wait 60\n"
                               "send ShipControl SummonKraken\n"
                               "waitfor Kraken: seizes Hostile_0 3000\n"
                               "waitfor Kraken: Hostile_0 sinks 3000\n"
                               "waitfor SceneFleet Hostile: every ship sunk or struck 3000\n"
                               "quit\n";
    const campaign::GameRun run = campaign::RunTestScene("KrakenSummon", script);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;
    const size_t rises = out.find("Kraken: rises beside Player_0");
    const size_t seizes = out.find("Kraken: seizes Hostile_0");
    ASSERT_NE(rises, std::string::npos) << out;
    ASSERT_NE(seizes, std::string::npos) << out;
    EXPECT_LT(rises, seizes);
    EXPECT_EQ(out.find("SceneFleet Player: ship 0 sank"), std::string::npos) << "the player's ship stays afloat";
}

TEST(KrakenRun, TheMonsterSentAgainstThePlayerEndsInDefeat) {
    const std::string script = "waitfor is the active ship 600\n"
                               "wait 60\n"
                               "send ShipControl MonsterAttack\n"
                               "waitfor Kraken: seizes Player_0 3000\n"
                               "waitfor Mission_UI: defeat 3000\n"
                               "quit\n";
    const campaign::GameRun run = campaign::RunTestScene("KrakenDefeat", script);
    const std::string& out = run.out;
    ASSERT_EQ(run.code, 0) << out;
    const size_t took = out.find("the sea monster took Player_0");
    ASSERT_NE(took, std::string::npos) << out;
    EXPECT_LT(took, out.find("Mission_UI: defeat"));
    EXPECT_EQ(out.find("Player_1 sank"), std::string::npos) << "the second ship stays afloat";
}

}  // namespace
