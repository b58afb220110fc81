#pragma once
// The ship book: every ship type of the catalogue, grouped by purpose (premium, civil,
// military, plans, smuggler, special), one type at a time with its values and a full-size
// preview ship in the scene; moves between types and groups behind a fade, and offers the
// shop's purchase for a type the shop sells. A component of the book's window, shown from
// the port root; the shown group and the index last shown per group last as long as it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "screens/port/ShipBookItem.h"

class GameIAPShop;
class GameObject;
class IAPItemDescription;
class Routine;
class ShipDataElement;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class Window_ShipBook : public Component {
public:
    // The order of the groups (purpose numbers of eShipPurpose).
    static constexpr std::array<int, 6> shipTypesOrder{3, 1, 2, 6, 5, 4};
    static constexpr int purposeCount = 7;
    // A press of close within this many seconds of the start of the purchase countdown is
    // ignored.
    static constexpr float repeatedCloseSeconds = 3;

    // The entries of a group as the book lists them: from the catalogue (its first type
    // never), the shop's ship products, the translations and the configuration's hidden
    // products. Empty for a group without types (the catalogue is outside data).
    static std::vector<ShipBookItem> ListGroup(int type);

    void SetShipsType(int type, bool first);
    void FillShipsList();
    Routine UpdateShipInfo(bool first);
    void UpdateNameBkg();
    void CloseWindow(bool fromTimeout);

    // ---- Widget handlers ----
    void OnPrevShip() { StepShip(-1); }
    void OnNextShip() { StepShip(+1); }
    void OnPrevType() { StepType(-1); }
    void OnNextType() { StepType(+1); }
    void OnShowBuyDescription();
    void OnHideBuyDescription();
    void OnConfirmBuy();
    void OnClose();
    // Called by the shop after a purchase it made for the book.
    void PurchaseCallback(const std::string& sku);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationQuit() { applicationIsQuiting = true; }

    static void Describe(TypeBuilder<Window_ShipBook>& type);

    // ---- State ----
    int currShipsType = shipTypesOrder[0];
    std::vector<ShipBookItem> ships;
    // None while the shown group is empty.
    std::optional<ShipBookItem> currShip;
    std::array<int, purposeCount> currIndex{};
    bool busy = false;
    float fadeTime = 0.5f;
    bool updateNameBkg = false;
    bool applicationIsQuiting = false;
    bool closeAfterPurchase = false;
    float closeTimeout = 0;

    // ---- Scene-set widgets ----
    Ref<TextMesh> textName, sails, hull, cargo, crew, cannons, speed, sideSpeed, deadAngle, tier, currentTypeText,
        itemInfoText;
    Ref<GameObject> nameBkg, itemInfoBkg, buyPremiumButton, hiddenFadeCloseButton;
    Ref<Transform> anchorLower;
    // The shop (found in the scene when the window's scene leaves it unset).
    Ref<GameIAPShop> gameIAPShop;
    Ref<IAPItemDescription> buyDescription;

private:
    void StepShip(int by);
    void StepType(int by);
    void ShowEmptyGroup();
    // The entry's values, name and preview ship.
    void ShowShip(const ShipBookItem& item, const ShipDataElement& type);
    bool IsBuyDescriptionShown() const;
    bool ShopReady() const;
    GameIAPShop* Shop();
    void MeasureBuyDescription();
    void StretchBuyDescription();
    std::string CurrentSku() const;
    bool shown = false;
    bool measured = false;
    float closeTimeoutStart = 0;
};
