#pragma once
// The repair kit control of the sea HUD: shows the number of bought kits with a hint and,
// on its button, spends a kit (or, outside a match, a watched rewarded video) on a full
// repair of the active ship. A component of the sea HUD, one per scene.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/eVideoRewardType.h"

class Manifest;
class Ship;
class TextMesh;
template <class T> class TypeBuilder;

class RepairKit : public Component {
public:
    // [0] the number of kits, [1] the hint line; refreshed when the control is enabled.
    void ShowText();
    // The button: repairs the active ship unless it is lost or as good as whole.
    void RepairNow();
    // Hull and sails to their full points and every knocked-out cannon back.
    void DoFullRepair();
    // Outside a match, a rewarded video can be shown.
    static bool CanFreeRepairForVideo();
    void OnResultFreeRepairForVideoAd(bool yes);
    void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType kind, int param1, int param2);

    void OnEnable() override;
    // A control that stays shown refreshes its texts when the active ship changes.
    void Update() override;
    static void Describe(TypeBuilder<RepairKit>& type);

    std::vector<Ref<TextMesh>> text;
    std::shared_ptr<Manifest> m;
    Ref<Ship> ship;

private:
    // Takes the active ship and its record; false when there is none.
    bool TakeActiveShip();
};
