#pragma once
// The dice game of the scene "DailyReward": the first throw, holding dice, the second
// throw of the dice not held, and the claim, which leaves the reward of the faces' sum
// as the pending daily reward (paid by the player state at the next initialisation of
// the game). Owned by the table's game object.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Dice;
class GameObject;
class MUI_Scroll;
class TextMesh;
template <class T> class TypeBuilder;

class DiceGame : public Component {
public:
    // Gold for the sums 4 to 12; the sums 2 and 3 pay repair kits.
    static constexpr int goldRewards[9] = {350, 200, 150, 100, 120, 180, 400, 800, 1200};
    static constexpr int twoKitsSum = 2, oneKitSum = 3, firstGoldSum = 4, lastGoldSum = 12;

    struct Reward {
        int gold = 0;
        int repairKits = 0;
    };
    static Reward RewardFor(int sum);
    // The reward table as shown, one line per sum.
    static std::string BuildRewardList();

    void Awake() override;
    void Start() override;

    void Throw();
    void Throw2();
    void HoldDice(int index);
    void Claim();
    void OnShowHideRewardInfo();
    void Shake();

    std::string tRewardList;
    std::vector<Ref<Dice>> dice;
    std::vector<Ref<GameObject>> button;
    Ref<TextMesh> text;
    std::vector<Ref<TextMesh>> rewardList;
    Ref<GameObject> buttonThrow, buttonThrow2, buttonClaim, buttonClose;
    Ref<MUI_Scroll> rewardInfoScroll;
    std::vector<int> result;
    bool roll = false;
    int stage = 1;

    static void Describe(TypeBuilder<DiceGame>& type);

private:
    void Reset();
    void ThrowActiveDice();
    Routine ThrowYield();
    Routine Throw2Yield();
    // Checks the dice every half second until all show a face; shakes them after every
    // fourth failed check.
    Routine WaitUntilAllReady();
    void ShowFaces();
    void SetStatus(const std::string& key, bool announce = true);
    void SetButtonLook(size_t index, bool held);
    bool AllReady();
};
