// The campaign through the game executable, as a player would play it: a fresh data folder
// reaches the sea scene, the first ship is set out, the clock runs while the HUD shows, and
// leaving for the main menu saves; a second run continues the stored campaign.
#include <gtest/gtest.h>

#include "CampaignRun.h"

namespace {

using campaign::kVoyage;
using campaign::Play;
using campaign::StoredRecord;
namespace fs = std::filesystem;

TEST(SeaCampaign, ANewCampaignIsSavedAndASecondRunContinuesIt) {
    const campaign::TempFolder root("galeborn-campaign");
    const fs::path data = root / "data";
    fs::create_directories(data);

    campaign::GameRun first = Play(data, std::string("expect player starts in area=235\n") + kVoyage);
    ASSERT_EQ(first.code, 0) << first.out;
    const auto saved = StoredRecord(data);
    ASSERT_GT(saved.size(), 24u) << first.out;
    EXPECT_EQ(saved[0], "1");
    EXPECT_EQ(saved[5], "235");          // the start town
    EXPECT_EQ(saved[6], "0");            // day 0 ...
    EXPECT_EQ(saved[7], "13");           // ... 13:01: one game minute per 30 s at sea
    EXPECT_EQ(saved[8], "1");
    EXPECT_NE(saved[22], "0");           // the active ship: the first ship was set out
    EXPECT_EQ(saved[23], "1");           // one ship record
    EXPECT_TRUE(StringUtil::StartsWith(saved[24], "s,")) << saved[24];

    campaign::GameRun second = Play(data, std::string("reject player starts in area\n") + kVoyage);
    ASSERT_EQ(second.code, 0) << second.out;
    const auto again = StoredRecord(data);
    ASSERT_GT(again.size(), 24u) << second.out;
    EXPECT_EQ(again[1], saved[1]) << "the same campaign (save uid)";
    EXPECT_EQ(again[7], "13");
    EXPECT_EQ(again[8], "2") << "the clock went on from the stored 13:01";
    EXPECT_EQ(again[22], saved[22]) << "the same ship is active again";
}

}  // namespace
