#pragma once
// The shipyard's repair window: mends the active ship's hull, sails and cannons for gold,
// one point or cannon per step, one category or all of them, or the whole ship for free
// after a rewarded video. A component of the window in the port screens.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/eVideoRewardType.h"

class GameObject;
class Manifest;
class TextMesh;
struct GameConditionResult;
template <class T> class TypeBuilder;

class Ship_UI_Repairs : public Component {
public:
    // At most this many passes of a full repair.
    static constexpr int fullRepairPasses = 10000;

    void SetManifest(std::shared_ptr<Manifest> mi);
    // Texts, costs and button states; nothing without a record or its live ship.
    void UpdateStatus();
    void OnRepairHull() { RepairHull(true, false); }
    void OnRepairSails() { RepairSails(true, false); }
    void OnRepairGuns() { RepairGuns(true, false); }
    // One step each; true when something was repaired.
    bool RepairHull(bool updateS, bool forFree);
    bool RepairSails(bool updateS, bool forFree);
    bool RepairGuns(bool updateS, bool forFree);
    void OnFullRepair() { DoFullRepair(false); }
    // Steps the flagged categories in turn, pass by pass, until none repairs anything.
    void DoFullRepair(bool forFree);

    void GameCondition_CanShowFreeRepairForVideo(GameConditionResult& result);
    void OnFreeRepairForVideoAd();
    void OnResultFreeRepairForVideoAd(bool yes);
    void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType type, int param1, int param2);

    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_Repairs>& type);

    Ref<TextMesh> shipName, statusHull, statusSail, statusGuns;
    Ref<GameObject> buttonRepairHull, buttonRepairSails, buttonRepairGuns, buttonFullRepair;
    std::shared_ptr<Manifest> m;
    // Each category can be repaired now (damaged, and the gold pays one step).
    bool repair_hull = false, repair_sails = false, repair_guns = false;
    // Each category is damaged, whatever the gold (what a free repair mends).
    bool damaged_hull = false, damaged_sails = false, damaged_guns = false;
    int pricePerPoint = 2;
    int pricePerCannon = 10;

private:
    static bool Affords(int price, bool forFree);
    static void Charge(int price, bool forFree);
    int MaxGuns() const;
};
