#pragma once
// The daily reward: when the next one may be claimed (by the previous claim's hour and the
// weekday), the main menu's button that shows it and opens the dice game, and the pending
// amounts (gold, skill points, repair kits) kept in the preference keys "DR1".."DR3" until
// the player state pays them. The availability and the amounts are static and live for
// the process; the component is the main menu's button.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/text/DateTime.h"

class TextMesh;
template <class T> class TypeBuilder;

class DailyReward : public Component {
public:
    // The scene the claim opens.
    static inline const std::string diceScene = "DailyReward";

    // Evaluates the availability unless it was evaluated since the last reset.
    static void InitializeDailyReward();
    static bool HaveDailyReward();
    // When a reward is available: marks it taken and stores the evaluation's time as the
    // previous claim (flushed, so that no restart finds it available again).
    static void SetDailyRewardCurrent();
    // When the next reward becomes available after a claim at `prev`, evaluated at `now`:
    // midnight of the claim's day plus hours by now's weekday and the claim's hour.
    static DateTime MinAllowedDate(DateTime prev, DateTime now);

    // Reads the three keys (0 for a missing key).
    static void Load();
    // Writes the three amounts to their keys and flushes the preferences store; false when
    // the flush failed.
    static bool Save();
    // Sets the three to 0 and deletes the keys; flushes the store unless the caller
    // flushes them together with what it pays them into.
    static void Clear(bool flush = true);

    // The stored first evaluation time and last claim time ("yyyy-MM-ddTHH:mm:ss"),
    // empty when absent.
    static std::string GetFirstCheckDate();
    static void SetFirstCheckDate(const std::string& text);
    static std::string GetDailyRewardPrev();
    static void SetDailyRewardPrev(const std::string& text);

    static bool HaveDailyRewardBonus() { return false; }
    static int GetDailyRewardValue() { return 0; }
    static int ConsumeDailyReward() { return 0; }

    // The button: evaluates afresh and shows the reward or the time left.
    void Start() override;
    void OnClickDailyReward();

    static void ResetForTests();
    static void Describe(TypeBuilder<DailyReward>& type);

    Ref<TextMesh> rewardInfoText;  // the text under the button; may be absent

    static inline bool dailyRewardInitialized = false;
    static inline std::string dailyRewardPrev;
    static inline bool haveDailyReward = false;
    static inline DateTime minAllowedDate;
    static inline bool firstCheckDateNotShow = false;
    static inline int32_t rewardGold = 0;
    static inline int32_t rewardSkillPoint = 0;
    static inline int32_t rewardRepairKit = 0;

private:
    static void Evaluate();
};
