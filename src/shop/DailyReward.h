#pragma once
// The pending daily reward (gold, skill points, repair kits) kept in the preference keys
// "DR1", "DR2" and "DR3" until the player state pays it, and the two stored claim dates.
// Static, lives for the process; the main-menu button and the availability rule come later.
#include <cstdint>
#include <string>

class DailyReward {
public:
    // Reads the three keys (0 for a missing key).
    static void Load();
    // Writes the three amounts to their keys and flushes the preferences store; false when
    // the flush failed.
    static bool Save();
    // Sets the three to 0, deletes the keys and flushes the preferences store.
    static void Clear();

    // The stored first evaluation time and last claim time ("yyyy-MM-ddTHH:mm:ss"),
    // empty when absent.
    static std::string GetFirstCheckDate();
    static void SetFirstCheckDate(const std::string& text);
    static std::string GetDailyRewardPrev();
    static void SetDailyRewardPrev(const std::string& text);

    static bool HaveDailyRewardBonus() { return false; }
    static int GetDailyRewardValue() { return 0; }
    static int ConsumeDailyReward() { return 0; }

    static void ResetForTests();

    static inline bool dailyRewardInitialized = false;
    static inline std::string dailyRewardPrev;
    static inline bool haveDailyReward = false;
    static inline bool firstCheckDateNotShow = false;
    static inline int32_t rewardGold = 0;
    static inline int32_t rewardSkillPoint = 0;
    static inline int32_t rewardRepairKit = 0;
};
