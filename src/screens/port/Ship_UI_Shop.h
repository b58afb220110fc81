#pragma once
// The town's cargo shop: the hold of one of the player's records in this town on the left,
// the stock of the town's shop on the right; a tap on a good opens the amount picker to buy
// it into the hold or sell it to the shop at the area's prices. In a town the player owns
// with a merchant guild it also marks the warehouse's goods for automatic sale.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class MUI_Slider;
class Routine;
class TextMesh;
class Transform;
class Window_HelperNumpad;
struct GameConditionResult;
template <class T> class TypeBuilder;

class Ship_UI_Shop : public Component {
public:
    void BuyCargo(int type);
    void SellCargo(int type);
    void ProceedBuy();
    void ProceedSell();
    void ShowHelperNumpad();
    void OnSliderChangedCallback(MUI_Slider* slider, float oldValue, float newValue);
    void NextManifest();
    void PrevManifest();
    void OnSwitchToConfigAutoMerchant();
    void OnSwitchBackFromConfigAutoMerchant();
    void OnCloseInMultiplayer();
    void OpenWarehouseConfigAutoMerchantAfterShow() { openWarehouseConfigAutoMerchant = true; }
    bool CanShowSwitchToConfigAutoMerchant() const;
    void GameCondition_CanShowSwitchToConfigAutoMerchant(GameConditionResult& r);
    void GameCondition_CanShowSwitchBackFromConfigAutoMerchant(GameConditionResult& r);
    void GameCondition_CanShowSwitchToCargoExchange(GameConditionResult& r);

    // The largest amount of a good the picker offers for buying: what fits into the hold,
    // what the gold pays for at the unit price (none at price 0) and what the shop holds.
    static int BuyableAmount(int room, int gold, int unitPrice, int stock);
    // The picker's text: the good's name, the amount and the gold and weight it moves.
    void PrintSlider();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Ship_UI_Shop>& type);

    Ref<GameObject> noSpaceWondow;
    Ref<TextMesh> noShopText;
    std::vector<Ref<GameObject>> nextButton;
    Ref<TextMesh> shipName;
    Ref<Transform> cargo1, cargo2;
    Ref<GameObject> helper;
    Ref<Window_HelperNumpad> helperNumPad;
    Ref<TextMesh> sliderText, sliderWeightText, goldText, weightText, description;
    std::vector<Ref<GameObject>> button;
    std::vector<Ref<GameObject>> cargoButton;
    int moveAmount = 1;
    int cargoType = 0;
    bool moveDown = true;
    Ref<MUI_Slider> helperSlider;
    std::shared_ptr<Manifest> m1, m2;
    bool madeTransaction = false;
    bool configAutoMerchant = false;
    bool openWarehouseConfigAutoMerchant = false;
    int maxCargoAmount = 1;

private:
    Routine ShopStart();
    void OpenPicker(int type, bool selling);
    void ClosePicker();
    void WriteNames();
    void ShowLeft();
    void Step(bool next);
    static bool InMatchOrLobby();
};
