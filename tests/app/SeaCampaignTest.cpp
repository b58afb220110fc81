// The campaign through the game executable, as a player would play it: a fresh data folder
// reaches the sea scene, the first ship is set out, the clock runs while the HUD shows, and
// leaving for the main menu saves; a second run continues the stored campaign.
#include <gtest/gtest.h>

#include <cmath>

#include "CampaignRun.h"

namespace {

using campaign::voyageScript;
using campaign::Play;
using campaign::StoredRecord;
namespace fs = std::filesystem;

TEST(SeaCampaign, ANewCampaignIsSavedAndASecondRunContinuesIt) {
    const campaign::TempFolder root("galeborn-campaign");
    const fs::path data = root / "data";
    fs::create_directories(data);

    campaign::GameRun first = Play(data, std::string("expect player starts in area=235\n") + voyageScript);
    ASSERT_EQ(first.code, 0) << first.out;
    const auto saved = StoredRecord(data);
    ASSERT_GT(saved.size(), 24u) << first.out;
    EXPECT_EQ(saved[0], "1");
    EXPECT_EQ(saved[5], "235");          // the start town
    EXPECT_EQ(saved[6], "0");            // day 0 ...
    EXPECT_EQ(saved[7], "13");           // ... 13:01: one game minute per 30 s at sea
    EXPECT_EQ(saved[8], "1");
    EXPECT_NE(saved[22], "0");           // the active ship: the first ship was set out
    // The records: the one ship, then the start town's three default buildings.
    EXPECT_EQ(saved[23], "4");
    EXPECT_TRUE(StringUtil::StartsWith(saved[24], "s,")) << saved[24];
    for (size_t i = 25; i < 28; ++i) EXPECT_TRUE(StringUtil::StartsWith(saved[i], "b,235,")) << saved[i];

    campaign::GameRun second = Play(data, std::string("reject player starts in area\n") + voyageScript);
    ASSERT_EQ(second.code, 0) << second.out;
    const auto again = StoredRecord(data);
    ASSERT_GT(again.size(), 24u) << second.out;
    EXPECT_EQ(again[1], saved[1]) << "the same campaign (save uid)";
    EXPECT_EQ(again[7], "13");
    EXPECT_EQ(again[8], "2") << "the clock went on from the stored 13:01";
    EXPECT_EQ(again[22], saved[22]) << "the same ship is active again";
}

// The player sails from the keyboard: W lifts the sail slider (the ship sets full sail),
// D holds the rudder to starboard for half a second, then the ship runs on for 150 s and
// the player leaves. The world is shifted back to the origin each time the camera has gone
// 350 units, and the stored map position follows: it moved by at least one shift and by
// no more than the ship can sail (under 6 units per second), 20000 units per map unit.
TEST(SeaCampaign, TheKeysSailTheShipAndTheStoredMapPositionFollowsIt) {
    const campaign::TempFolder root("galeborn-sailing");
    const fs::path data = root / "data";
    fs::create_directories(data);
    campaign::GameRun run = Play(data,
                                 "waitfor Scene loaded: sea 600\n"
                                 "wait 20\n"
                                 "keydown W\n"
                                 "wait 60\n"
                                 "keyup W\n"
                                 "keydown D\n"
                                 "wait 0.5s\n"
                                 "keyup D\n"
                                 "wait 150s\n"
                                 "send ShipControl ExitGame\n"
                                 "waitfor Scene loaded: mainmenu 600\n",
                                 200);
    ASSERT_EQ(run.code, 0) << run.out;
    const auto saved = StoredRecord(data);
    ASSERT_GT(saved.size(), 24u) << run.out;
    // The new game starts at the start town's map position (-2.3, 6.532).
    const double dx = std::stod(saved[9]) + 2.3, dy = std::stod(saved[10]) - 6.532;
    const double moved = std::sqrt(dx * dx + dy * dy);
    EXPECT_GE(moved, 350.0 / 20000 - 1e-4) << saved[9] << " " << saved[10];
    EXPECT_LE(moved, 6.0 * 152 / 20000) << saved[9] << " " << saved[10];
    EXPECT_EQ(saved[5], "235") << "still in the start town's area";
}

}  // namespace
