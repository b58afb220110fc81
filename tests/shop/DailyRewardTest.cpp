// Tests of the daily reward: when the next one becomes available, the main menu's button,
// and the pending amounts in the preference keys "DR1".."DR3".
#include <gtest/gtest.h>

#include <memory>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestResets.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/io/Resources.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "shop/DailyReward.h"

namespace {

// Checks when a daily reward falls due, how a claim is recorded and what the menu button shows, by
// setting a fake clock and asking the reward code again. The reward state is static and the dates
// and amounts sit in the preferences, so a test can play a restart by opening a second store on
// the same file. The table of claim times covers the timing rule, and the later tests build on it
// for the first day, a claim and the button. Clock, statics and store are shared by the whole
// process, so they are put back around each test.
class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        UseStore();
    }
    // The overridden clock and the store in Prefs outlive the fixture object, so they are undone
    // here. The directory is a member and is destroyed only after this method, so the store is let
    // go while its file still exists.
    void TearDown() override {
        DateTime::SetNowOverride(std::nullopt);
        TestResets::RunAll();
        Prefs::Reset();
        Resources::SetRoot("");
    }
    // The check is not fatal: a mistyped literal fails the test, but a default DateTime is still
    // returned and the test runs on.
    static DateTime At(const char* text) {
        DateTime t;
        EXPECT_TRUE(DateTime::TryParse(text, t)) << text;
        return t;
    }
    // Evaluates afresh at `now`, as the main menu's button does.
    static bool AvailableAt(const char* now) {
        DateTime::SetNowOverride(At(now));
        // The flag is static and keeps its value between calls; clearing it makes the next
        // question use the new clock. The override itself stays in force after the return.
        DailyReward::dailyRewardInitialized = false;
        return DailyReward::HaveDailyReward();
    }
    // A fresh store on the test's file: what the next process start would see.
    void UseStore() {
        // A fatal assertion here leaves only this helper, not the calling test, so after a failed
        // Open the earlier store stays in use.
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
    }
    iotest::TempDir tmp;
};

TEST_F(DailyRewardTest, LoadReadsTheThreeKeysAndMissingOnesAreZero) {
    // A leftover value shows that Load overwrites the field with zero when its key is missing,
    // instead of leaving it alone.
    DailyReward::rewardGold = 7;
    DailyReward::Load();
    EXPECT_EQ(DailyReward::rewardGold, 0);
    EXPECT_EQ(DailyReward::rewardSkillPoint, 0);
    EXPECT_EQ(DailyReward::rewardRepairKit, 0);

    // DR2 is left out on purpose: 250, 0 and 2 show that each key fills its own field and that a
    // gap does not shift the others.
    Prefs::SetInt("DR1", 250);
    Prefs::SetInt("DR3", 2);
    DailyReward::Load();
    EXPECT_EQ(DailyReward::rewardGold, 250);
    EXPECT_EQ(DailyReward::rewardSkillPoint, 0);
    EXPECT_EQ(DailyReward::rewardRepairKit, 2);
}

TEST_F(DailyRewardTest, SaveAndClearAreFlushedToTheStore) {
    // Three different amounts, so two swapped keys would be noticed.
    DailyReward::rewardGold = 100;
    DailyReward::rewardSkillPoint = 1;
    DailyReward::rewardRepairKit = 3;
    ASSERT_TRUE(DailyReward::Save());
    UseStore();  // without saving again: only what was flushed is there
    // Wipes the amounts in memory, so what Load yields next can only come from the file.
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
    // HasKey tells a removed key from a stored zero, which reading the number could not.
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

// 2026-05-05 is a Tuesday, 2026-05-08 a Friday, 05-09 and 05-10 the weekend after it.
TEST_F(DailyRewardTest, TheNextRewardComesByTheClaimsHourAndTheWeekday) {
    struct Row {
        const char* name;
        const char* prev;  // the stored previous claim, "" for none
        const char* now;
        bool available;
    };
    // The day of the evaluation picks the rule, the hour of the claim the slot. Weekday: before
    // 11:00 gives 20:00, later gives 07:00 the next day. Weekend: before 12:00 gives 16:00, before
    // 16:00 gives 23:00, later gives 06:00 the next day. So Friday 17:00 is due at 06:00 when seen
    // on Saturday, and Sunday 20:00 at 07:00 when seen on Monday. The limit itself is still too
    // early: 20:00:00 fails, 20:00:01 passes.
    const Row rows[] = {
        {"weekday morning claim: from 20:00 the same day", "2026-05-05T09:30:00", "2026-05-05T19:59:59", false},
        {"weekday morning claim, exactly at 20:00 (later than is needed)", "2026-05-05T09:30:00", "2026-05-05T20:00:00", false},
        {"weekday morning claim, after 20:00", "2026-05-05T09:30:00", "2026-05-05T20:00:01", true},
        {"weekday claim at 10:59 is still a morning one", "2026-05-05T10:59:59", "2026-05-05T20:01:00", true},
        {"weekday claim at 11:00: from 07:00 the next day", "2026-05-05T11:00:00", "2026-05-05T23:00:00", false},
        {"weekday claim at 11:00, next day 06:59", "2026-05-05T11:00:00", "2026-05-06T06:59:00", false},
        {"weekday claim at 11:00, next day 07:01", "2026-05-05T11:00:00", "2026-05-06T07:01:00", true},
        {"weekday evening claim: from 07:00 the next day", "2026-05-05T23:30:00", "2026-05-06T07:00:01", true},
        {"Friday 17:00 seen on Friday 23:00 (weekday rule)", "2026-05-08T17:00:00", "2026-05-08T23:00:00", false},
        {"Friday 17:00 seen on Saturday 06:30 (weekend rule: 06:00)", "2026-05-08T17:00:00", "2026-05-09T06:30:00", true},
        {"weekend morning claim: from 16:00", "2026-05-09T09:00:00", "2026-05-09T15:59:00", false},
        {"weekend morning claim, after 16:00", "2026-05-09T09:00:00", "2026-05-09T16:01:00", true},
        {"weekend claim at 12:00: from 23:00 the same day", "2026-05-09T12:00:00", "2026-05-09T22:59:00", false},
        {"weekend claim at 15:59, after 23:00", "2026-05-09T15:59:00", "2026-05-09T23:01:00", true},
        {"weekend claim at 16:00: from 06:00 the next day", "2026-05-09T16:00:00", "2026-05-10T05:59:00", false},
        {"weekend claim at 18:00, next day 06:01", "2026-05-09T18:00:00", "2026-05-10T06:01:00", true},
        {"Sunday evening claim seen on Monday 05:00 (weekday rule: 07:00)", "2026-05-10T20:00:00", "2026-05-11T05:00:00", false},
        {"Sunday evening claim seen on Monday 07:01", "2026-05-10T20:00:00", "2026-05-11T07:01:00", true},
        {"the clock set back before the claim", "2026-05-05T09:30:00", "2026-05-04T21:00:00", false},
        {"the clock set back a week", "2026-05-09T18:00:00", "2026-05-02T12:00:00", false},
        {"no claim yet: the day before counts as the claim", "", "2026-05-05T09:00:00", true},
        {"a claim that cannot be read counts as claimed now", "yesterday", "2026-05-05T21:00:00", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Lies before the earliest clock in the table, 2026-05-02, so the first-day rule never
        // decides a row.
        DailyReward::SetFirstCheckDate("2026-04-20T08:00:00");
        // The rows share one store, so a row without a claim must delete the one left by the row
        // before.
        if (*row.prev) DailyReward::SetDailyRewardPrev(row.prev);
        else Prefs::DeleteKey("DailyReward_Prev");
        EXPECT_EQ(AvailableAt(row.now), row.available);
        EXPECT_FALSE(DailyReward::firstCheckDateNotShow);
    }
}

TEST_F(DailyRewardTest, TheFirstDayOfPlayPaysNothingAndTheNextDayDoes) {
    EXPECT_FALSE(AvailableAt("2026-05-06T09:00:00"));  // a Wednesday, the first start
    EXPECT_TRUE(DailyReward::firstCheckDateNotShow);
    EXPECT_EQ(DailyReward::GetFirstCheckDate(), "2026-05-06T09:00:00");
    EXPECT_FALSE(AvailableAt("2026-05-06T23:59:00"));
    EXPECT_TRUE(DailyReward::firstCheckDateNotShow);
    // No claim is stored, so it counts as made on 05-06 at 09:00, a weekday morning; its 20:00 has
    // passed.
    EXPECT_TRUE(AvailableAt("2026-05-07T09:00:00"));
    EXPECT_FALSE(DailyReward::firstCheckDateNotShow);
    EXPECT_EQ(DailyReward::GetFirstCheckDate(), "2026-05-06T09:00:00") << "written once";
}

// A claim stores the time of the evaluation that found the reward, flushed: a restart, or
// a clock set back to before the evaluation, finds nothing to claim.
TEST_F(DailyRewardTest, AClaimIsStoredAtOnceAndNotPaidAgain) {
    DailyReward::SetFirstCheckDate("2026-04-20T08:00:00");
    DailyReward::SetDailyRewardPrev("2026-05-04T18:00:00");
    ASSERT_TRUE(AvailableAt("2026-05-05T09:30:00"));
    // The clock moves on without a new evaluation, so the stored time shows which moment counts:
    // 09:30, when the reward was found, not 09:45.
    DateTime::SetNowOverride(At("2026-05-05T09:45:00"));
    DailyReward::SetDailyRewardCurrent();
    EXPECT_FALSE(DailyReward::haveDailyReward);
    UseStore();  // what a restart finds
    EXPECT_EQ(DailyReward::GetDailyRewardPrev(), "2026-05-05T09:30:00");
    EXPECT_FALSE(AvailableAt("2026-05-05T09:46:00"));
    EXPECT_FALSE(AvailableAt("2026-05-05T08:00:00"));
    EXPECT_FALSE(AvailableAt("2026-05-04T23:00:00"));
    EXPECT_TRUE(AvailableAt("2026-05-05T20:00:01"));
}

// The main menu's button: the reward, the time left to it, or nothing on the first day.
TEST_F(DailyRewardTest, TheButtonShowsTheRewardOrTheTimeLeft) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    Trl::SetLanguage("EN");
    // The clock is set before the component exists, and one frame lets it evaluate and fill its
    // text. The initialized flag is not cleared here, so the later buttons also show that a new
    // component evaluates again.
    const auto button = [](const char* now) {
        DateTime::SetNowOverride(At(now));
        GameObject* go = GameObject::Create("DailyReward");
        GameObject* info = GameObject::Create("Info");
        info->transform()->SetParent(go->transform(), false);
        auto* text = info->AddComponent<TextMesh>();
        go->AddComponent<DailyReward>()->rewardInfoText = text;
        Engine::Get().RunFrame(0.02f);
        return std::make_pair(go, text);
    };
    // The store holds no first check date yet, so this evaluation makes 05-06 the first day for
    // the buttons below.
    auto [first, firstText] = button("2026-05-06T09:00:00");
    EXPECT_FALSE(first->activeSelf()) << "hidden on the first day";
    EXPECT_EQ(firstText->text(), "");

    DailyReward::SetDailyRewardPrev("2026-05-04T18:00:00");
    auto [due, dueText] = button("2026-05-07T09:30:00");
    EXPECT_TRUE(due->activeSelf());
    // Comparing with the same lookup pins the text key, not the wording.
    EXPECT_EQ(dueText->text(), Trl::Get("tMMDailyReward"));
    due->SendMessage("OnClickDailyReward", {});
    EXPECT_EQ(DailyReward::GetDailyRewardPrev(), "2026-05-07T09:30:00");
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "DailyReward");

    auto [waiting, waitingText] = button("2026-05-07T12:15:00");
    EXPECT_TRUE(waiting->activeSelf());
    // The click stored 09:30 on a Thursday, so the next reward is due at 20:00: from 12:15 that is
    // 7 hours 45 minutes, from 19:55 it is 0 and 05. Minutes are padded to two digits, hours are
    // not.
    EXPECT_EQ(waitingText->text(), Trl::GetFormat("tDailyRewardTimeLeftFormat", "7", "45"));
    auto [soon, soonText] = button("2026-05-07T19:55:00");
    EXPECT_EQ(soonText->text(), Trl::GetFormat("tDailyRewardTimeLeftFormat", "0", "05"));
}

}  // namespace
