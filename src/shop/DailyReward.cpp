#include "shop/DailyReward.h"

#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"

namespace {
constexpr const char* kGoldKey = "DR1";
constexpr const char* kSkillPointKey = "DR2";
constexpr const char* kRepairKitKey = "DR3";
constexpr const char* kFirstTimeKey = "DailyReward_FirstTime";
constexpr const char* kPrevKey = "DailyReward_Prev";
}  // namespace

void DailyReward::Load() {
    rewardGold = Prefs::GetInt(kGoldKey, 0);
    rewardSkillPoint = Prefs::GetInt(kSkillPointKey, 0);
    rewardRepairKit = Prefs::GetInt(kRepairKitKey, 0);
}

bool DailyReward::Save() {
    Prefs::SetInt(kGoldKey, rewardGold);
    Prefs::SetInt(kSkillPointKey, rewardSkillPoint);
    Prefs::SetInt(kRepairKitKey, rewardRepairKit);
    if (Prefs::Save()) return true;
    Log::Error("DailyReward.Save: the preferences could not be written");
    return false;
}

void DailyReward::Clear() {
    rewardGold = 0;
    rewardSkillPoint = 0;
    rewardRepairKit = 0;
    Prefs::DeleteKey(kGoldKey);
    Prefs::DeleteKey(kSkillPointKey);
    Prefs::DeleteKey(kRepairKitKey);
    if (!Prefs::Save()) Log::Error("DailyReward.Clear: the preferences could not be written");
}

std::string DailyReward::GetFirstCheckDate() { return Prefs::GetString(kFirstTimeKey, ""); }
void DailyReward::SetFirstCheckDate(const std::string& text) { Prefs::SetString(kFirstTimeKey, text); }
std::string DailyReward::GetDailyRewardPrev() { return Prefs::GetString(kPrevKey, ""); }
void DailyReward::SetDailyRewardPrev(const std::string& text) { Prefs::SetString(kPrevKey, text); }

void DailyReward::ResetForTests() {
    dailyRewardInitialized = false;
    dailyRewardPrev.clear();
    haveDailyReward = false;
    firstCheckDateNotShow = false;
    rewardGold = 0;
    rewardSkillPoint = 0;
    rewardRepairKit = 0;
}

REGISTER_TEST_RESET(DailyReward)
