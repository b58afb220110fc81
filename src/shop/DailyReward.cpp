/*
 * Decides whether the daily dice game may be entered and carries the amounts won there. Evaluate
 * compares the clock with two stored times and leaves its verdict in static fields, where it holds
 * until Start or the test reset clears dailyRewardInitialized. A click turns the verdict into a
 * stored claim and then loads the dice scene. The amounts travel separately: Save, Load and Clear
 * move them between the static fields and the preferences.
 */
#include "shop/DailyReward.h"

#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "shop/GameAnalytics.h"

namespace {
constexpr const char* goldKey = "DR1";
constexpr const char* skillPointKey = "DR2";
constexpr const char* repairKitKey = "DR3";
constexpr const char* firstTimeKey = "DailyReward_FirstTime";
constexpr const char* prevKey = "DailyReward_Prev";

// Hours after midnight of the previous claim's day, by the claim's hour: until
// morningEndHour, until afternoonEndHour, later.
constexpr int morningEndHour = 11;
constexpr int afternoonEndHour = 16;
// Asked on a weekday, a claim on Monday at 09:00 gives 20:00 the same day. One at 13:00 takes the
// second column, and 31 hours after Monday's midnight is 07:00 on Tuesday.
constexpr int weekdayHours[3] = {20, 31, 31};
constexpr int weekendHours[3] = {16, 23, 30};
constexpr double secondsPerDay = 24 * 3600;

bool IsWeekend(DateTime t) {
    return t.dayOfWeek() == DateTime::DayOfWeek::Saturday || t.dayOfWeek() == DateTime::DayOfWeek::Sunday;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

void DailyReward::Describe(TypeBuilder<DailyReward>& type) {
    type.Field("rewardInfoText", &DailyReward::rewardInfoText).Message("OnClickDailyReward", &DailyReward::OnClickDailyReward);
}
REGISTER_COMPONENT(DailyReward, Component)

DateTime DailyReward::MinAllowedDate(DateTime prev, DateTime now) {
    const int column = prev.hour() < morningEndHour ? 0 : prev.hour() < afternoonEndHour ? 1 : 2;
    // The column comes from the claim but the table from the day of asking, so the limit can move
    // overnight. For a claim on Friday at 13:00 it is Saturday 07:00 while it is still Friday, but
    // from Saturday on it is Friday 23:00, which has already passed.
    return prev.date().addHours(IsWeekend(now) ? weekendHours[column] : weekdayHours[column]);
}

void DailyReward::InitializeDailyReward() {
    if (!dailyRewardInitialized) Evaluate();
}

bool DailyReward::HaveDailyReward() {
    InitializeDailyReward();
    return haveDailyReward;
}

void DailyReward::Evaluate() {
    dailyRewardInitialized = true;
    haveDailyReward = false;
    firstCheckDateNotShow = false;
    const DateTime now = DateTime::Now();
    const std::string firstText = GetFirstCheckDate();
    // The first evaluation stores its time and pays nothing. minAllowedDate is not computed on
    // this path, so Start must not show a time left.
    if (firstText.empty()) {
        SetFirstCheckDate(now.toSortableString());
        if (!Prefs::Save()) Log::Error("DailyReward: the first check date could not be written");
        firstCheckDateNotShow = true;
        return;
    }
    DateTime first;
    if (!DateTime::TryParse(firstText, first)) {
        // Never written otherwise: read as the first day of play, which pays nothing.
        Log::Error("DailyReward: the first check date cannot be read: " + firstText);
        first = now;
    }
    // Both tests are needed: the day number ends the first day at midnight, even two hours after a
    // start at 22:00, and the elapsed time keeps the same day number in a later month from
    // counting as the first day.
    if (DateTime::TotalSecondsBetween(first, now) < secondsPerDay && first.day() == now.day()) {
        firstCheckDateNotShow = true;
        return;
    }
    dailyRewardPrev = GetDailyRewardPrev();
    // With no claim stored, the same time yesterday stands in, and that always yields a reward:
    // before 11:00 the limit is yesterday 20:00 at the latest, after that 07:00 today at the
    // latest.
    DateTime prev = now.addDays(-1);
    if (!dailyRewardPrev.empty() && !DateTime::TryParse(dailyRewardPrev, prev)) {
        // A claim whose time cannot be read counts as claimed now: nothing is paid twice.
        Log::Error("DailyReward: the previous claim date cannot be read: " + dailyRewardPrev);
        prev = now;
    }
    minAllowedDate = MinAllowedDate(prev, now);
    if (now > minAllowedDate) {
        haveDailyReward = true;
        // Held in memory until SetDailyRewardCurrent stores it, so merely opening the menu does
        // not use up the reward.
        dailyRewardPrev = now.toSortableString();
    }
}

void DailyReward::SetDailyRewardCurrent() {
    if (!haveDailyReward) return;
    haveDailyReward = false;
    SetDailyRewardPrev(dailyRewardPrev);
    if (!Prefs::Save()) Log::Error("DailyReward: the claim date could not be written");
}

void DailyReward::Start() {
    // The verdict is static and outlives the button, so it is dropped here to take account of the
    // time passed since.
    dailyRewardInitialized = false;
    InitializeDailyReward();
    if (rewardInfoText && !firstCheckDateNotShow) {
        if (haveDailyReward) {
            rewardInfoText->SetText(Trl::Get("tMMDailyReward"));
        } else {
            // Evaluate read the clock a moment earlier, so the limit may have passed since; the
            // clamp keeps the time left from going negative. 18420 seconds show as 5 and 07.
            const int64_t left = std::max<int64_t>(0, static_cast<int64_t>(DateTime::TotalSecondsBetween(DateTime::Now(), minAllowedDate)));
            rewardInfoText->SetText(Trl::GetFormat("tDailyRewardTimeLeftFormat", std::to_string(left / 3600),
                                                   TwoDigits(static_cast<int>(left / 60 % 60))));
        }
    } else if (!haveDailyReward) {
        gameObject()->SetActive(false);
    }
    DevConsole::Log(std::string("DailyReward: ") + (haveDailyReward ? "available" : "not available") +
                    (firstCheckDateNotShow ? " (first day)" : ""));
}

void DailyReward::OnClickDailyReward() {
    if (!haveDailyReward) return;
    GameAnalytics::LogAnalyticsEvent("DailyReward", "Click", "", 0);
    // The claim is stored before the scene loads and clears haveDailyReward, so a second click
    // ends at the guard above.
    SetDailyRewardCurrent();
    LoadingLevel::LoadLevel(diceScene, false);
}

void DailyReward::Load() {
    rewardGold = Prefs::GetInt(goldKey, 0);
    rewardSkillPoint = Prefs::GetInt(skillPointKey, 0);
    rewardRepairKit = Prefs::GetInt(repairKitKey, 0);
}

bool DailyReward::Save() {
    Prefs::SetInt(goldKey, rewardGold);
    Prefs::SetInt(skillPointKey, rewardSkillPoint);
    Prefs::SetInt(repairKitKey, rewardRepairKit);
    if (Prefs::Save()) return true;
    Log::Error("DailyReward.Save: the preferences could not be written");
    return false;
}

void DailyReward::Clear(bool flush) {
    rewardGold = 0;
    rewardSkillPoint = 0;
    rewardRepairKit = 0;
    Prefs::DeleteKey(goldKey);
    Prefs::DeleteKey(skillPointKey);
    Prefs::DeleteKey(repairKitKey);
    if (flush && !Prefs::Save()) Log::Error("DailyReward.Clear: the preferences could not be written");
}

std::string DailyReward::GetFirstCheckDate() { return Prefs::GetString(firstTimeKey, ""); }
void DailyReward::SetFirstCheckDate(const std::string& text) { Prefs::SetString(firstTimeKey, text); }
std::string DailyReward::GetDailyRewardPrev() { return Prefs::GetString(prevKey, ""); }
void DailyReward::SetDailyRewardPrev(const std::string& text) { Prefs::SetString(prevKey, text); }

void DailyReward::ResetForTests() {
    dailyRewardInitialized = false;
    dailyRewardPrev.clear();
    haveDailyReward = false;
    minAllowedDate = {};
    firstCheckDateNotShow = false;
    rewardGold = 0;
    rewardSkillPoint = 0;
    rewardRepairKit = 0;
}

REGISTER_TEST_RESET(DailyReward)
