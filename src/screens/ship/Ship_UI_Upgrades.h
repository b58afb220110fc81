#pragma once
// The upgrade window: the active ship's upgrade tree as buttons, the description of the one
// tapped, and buying (or, after a rewarded video, taking for free) or removing it. Only a
// leaf of the owned part of the tree can be removed, and removing gives no gold back. The
// record's upgrade set and the live ship take the change at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shop/eVideoRewardType.h"

class GameObject;
class Manifest;
class Material;
class Renderer;
class Ship_UI_UpgradeButton;
class TextMesh;
struct GameConditionResult;
template <class T> class TypeBuilder;

class Ship_UI_Upgrades : public Component {
public:
    void OpenDescripion(int i, int prev, int price, std::shared_ptr<Material> mat);
    void UpgradeNow() { DoUpdate(false); }
    void DoUpdate(bool forFree);
    void RemoveUpgrade();
    void NextShip(int dir);
    // Closes the description and shows the tree again with fresh looks.
    void CloseDescription();

    void GameCondition_CanShowFreeUpgradeForVideo(GameConditionResult& result);
    void OnFreeUpgradeForVideoAd();
    void OnResultFreeUpgradeForVideoAd(bool yes);
    void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType type, int param1, int param2);

    // The name of upgrade n ("tUpgrade" n translated).
    static std::string UpgradeName(int n);

    void Awake() override;
    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_Upgrades>& type);

    Ref<TextMesh> title;
    Ref<GameObject> buttons;
    Ref<GameObject> descriptionWindow;
    Ref<TextMesh> descriptionTitle, descriptionText;
    Ref<GameObject> upgradeButton, removeButton, getGoldButton;
    Ref<Renderer> icon;
    std::vector<Ref<Ship_UI_UpgradeButton>> upgradeButtons;
    std::shared_ptr<Manifest> m;
    int uid = 0;
    int uprice = 0;
    bool uCanUpgrage = false;
    bool uCanRemove = false;

private:
    void WriteTitle();
    void ShowButtons();
    void RefreshDescription();
    int uprev = 0;
};
