// Tests of the pending daily reward in the preference keys "DR1".."DR3".
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/TestResets.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "shop/DailyReward.h"

namespace {

class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        UseStore();
    }
    void TearDown() override {
        TestResets::RunAll();
        Prefs::Reset();
    }
    // A fresh store on the test's file: what the next process start would see.
    void UseStore() {
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
    }
    iotest::TempDir tmp;
};

TEST_F(DailyRewardTest, LoadReadsTheThreeKeysAndMissingOnesAreZero) {
    DailyReward::rewardGold = 7;
    DailyReward::Load();
    EXPECT_EQ(DailyReward::rewardGold, 0);
    EXPECT_EQ(DailyReward::rewardSkillPoint, 0);
    EXPECT_EQ(DailyReward::rewardRepairKit, 0);

    Prefs::SetInt("DR1", 250);
    Prefs::SetInt("DR3", 2);
    DailyReward::Load();
    EXPECT_EQ(DailyReward::rewardGold, 250);
    EXPECT_EQ(DailyReward::rewardSkillPoint, 0);
    EXPECT_EQ(DailyReward::rewardRepairKit, 2);
}

TEST_F(DailyRewardTest, SaveAndClearAreFlushedToTheStore) {
    DailyReward::rewardGold = 100;
    DailyReward::rewardSkillPoint = 1;
    DailyReward::rewardRepairKit = 3;
    ASSERT_TRUE(DailyReward::Save());
    UseStore();  // without saving again: only what was flushed is there
    DailyReward::ResetForTests();
    DailyReward::Load();
    EXPECT_EQ(DailyReward::rewardGold, 100);
    EXPECT_EQ(DailyReward::rewardSkillPoint, 1);
    EXPECT_EQ(DailyReward::rewardRepairKit, 3);

    DailyReward::Clear();
    EXPECT_EQ(DailyReward::rewardGold, 0);
    EXPECT_EQ(DailyReward::rewardSkillPoint, 0);
    EXPECT_EQ(DailyReward::rewardRepairKit, 0);
    UseStore();
    for (const char* key : {"DR1", "DR2", "DR3"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(DailyRewardTest, ClaimDatesAreStoredAsGiven) {
    EXPECT_EQ(DailyReward::GetFirstCheckDate(), "");
    EXPECT_EQ(DailyReward::GetDailyRewardPrev(), "");
    DailyReward::SetFirstCheckDate("2026-05-01T09:30:00");
    DailyReward::SetDailyRewardPrev("2026-05-02T20:00:00");
    EXPECT_EQ(Prefs::GetString("DailyReward_FirstTime"), "2026-05-01T09:30:00");
    EXPECT_EQ(DailyReward::GetDailyRewardPrev(), "2026-05-02T20:00:00");
}

}  // namespace
