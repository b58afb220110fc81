#pragma once
// The window of one kind of town building: what it makes, its level and hit points, and
// the buttons to build it, to upgrade it (gold, or rubies for the special offices) and to
// demolish it after a yes in the HUD's message box. From the merchant guild it also leads
// to the trade screen's settings of the warehouse's automatic sales. The scene's one
// building window (`instance`), opened by the buildings screen of an owned town.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class TextMesh;
struct GameConditionResult;
template <class T> class TypeBuilder;

class Ship_UI_Building : public Component {
public:
    // instance->InitInt; nothing before the window was first shown.
    static void Init(int btype, std::shared_ptr<Manifest> bm);
    // Shows the window for a kind and the town's record of it (none: not built here).
    void InitInt(int btype, std::shared_ptr<Manifest> bm);
    // What the kind makes (or does) at the record's level, level 1 without a record.
    static std::string BuildingDescription(int type, const Manifest* m);

    // Build (no record) or upgrade (a record) for `price`; nothing the purse cannot pay.
    void OnBuild();
    // Asks first: the message box's yes demolishes, without a refund.
    void OnDemolish();
    void OnDemolishConfirmMsg(bool result);

    // The merchant guild's way to the automatic sales: in the player's own town with a
    // guild and a shop, while the window shows the guild.
    bool CanShowSwitchToConfigAutoMerchant() const;
    void GameCondition_CanShowSwitchToConfigAutoMerchant(GameConditionResult& result);
    void OnSwitchToConfigAutoMerchant();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<Ship_UI_Building>& type);

    Ref<TextMesh> bName, bDescr, bPrice, bLevel, bHP, buttonText;
    Ref<GameObject> button, hideWindow, hideWindow2, buttonOpenShop, windowShopCargo, buttonDemolish;
    Ref<TextMesh> goldValue, rubyValue;
    Ref<GameObject> townResourcesGroup, townResourcesValues, buttonRepair, buttonCargo;

    int type = 0;
    std::shared_ptr<Manifest> m;
    int price = 0;

    static inline Ref<Ship_UI_Building> instance;
    static void ResetForTests() { instance = nullptr; }

private:
    // Takes the price from the purse of the kind; false when it does not pay.
    bool Pay();
    // Back to the buildings screen: this window hidden, the others shown again.
    void Close();

    bool shownOnce = false;
};
