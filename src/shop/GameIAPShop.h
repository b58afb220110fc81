#pragma once
// The shop window: starts the store service once per process and waits for it, lays out
// one row per product of the shop list (and up to four recommended products at their own
// place), shows a description box for a product or a message, keeps an info window for
// progress and results, buys (through the store, for gold, or for a rewarded video),
// grants what the store delivers and restores, and closes back to the screen it came
// from. A component of the shop screen's object; the widgets are set in the scene. The
// store service, its wait and the count of pending free products are shared by every
// window of the process; the window shown last receives the store's callbacks.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/text/DateTime.h"
#include "shop/IAPServiceCallbacks.h"
#include "shop/IIAPService.h"
#include "shop/IAPShopItem.h"
#include "shop/eVideoRewardType.h"
#include "state/eSpecial.h"

class GameIAPShop_Callbacks;
class GameObject;
class IAPItemDescription;
class IAPItemDescriptionShip;
class IAPItemObject;
class Routine;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class GameIAPShop : public Component, public IAPServiceCallbacks {
public:
    static constexpr float storeWaitSeconds = 30;
    static constexpr float secondCloseClickSeconds = 3;
    static constexpr int restoredNamesPerPage = 5;
    // Between two tries to save and confirm the grants whose save failed (real seconds).
    static constexpr float unsavedRetrySeconds = 5;

    // ---- Shared price rules ----
    // The gold price of a product in gold-priced builds: its registered dollar price times
    // the gold ratio, rounded to hundreds as the store's price points are.
    static int GetSkuInappsForGoldPrice(std::string_view sku);
    // "WatchRewardVideoAdGold", replaced by the last "WatchRewardVideoAdGoldLvl" line
    // ("minGold gold") whose minimum the player's gold reaches.
    static int GetWatchRewardVideoAdGold();
    // The price to show: the gold price and "tCoins" in gold-priced builds; else the store's
    // price text, empty while the store is not ready (callers then show the fallback).
    std::string GetRealPriceInfo(const std::string& sku) const;

    // ---- Lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // ---- Widget handlers ----
    void OnClickBuy(const std::string& sku);
    void OnShowDescription(const std::string& sku) { ShowDescription(sku, false); }
    void OnHideDescription() { HideDescription(); }
    void OnClickClose() { CloseShop(false, false); }
    void OnClickBack() { CloseShop(false, true); }
    void OnManualRestore();
    void OnPurchasingInfoClose();

    // ---- For other screens ----
    void SetPurchaseAfterOpenShop(const std::string& sku);
    void SetMultiplayerSessionBackToStartScreen();
    void SetPurchaseCallback(std::function<void(const std::string&)> callback) { purchaseCallback = std::move(callback); }
    bool IsRequestingPurchase() const { return requestingPurchase; }
    IAPItemObject* FindSkuItem(std::string_view sku) const;
    // The product of this id (ignoring case) as it is for sale now: the shown row's, else
    // the one of a fresh shop list (a screen that sells without opening the shop, the
    // ship book); none when it is not for sale.
    std::optional<IAPShopItem> FindItemForSale(std::string_view sku);
    const IAPShopItem* FindSkuShopItem(std::string_view sku) const;
    const IAPShopItem* FindItemInAllItems(std::string_view sku) const;
    bool IsInitializationFinished() const;
    bool IsInitializationFinishedValid() const;
    static std::string GetSteamItemDescription(const std::string& sku);
    static std::string GetSteamItemCategory(const std::string&) { return "items"; }
    static void Log(const std::string& text);
    // The buy routine (also started by the ship book for its ships).
    Routine OnClickBuyYield(std::string sku);
    // The grant of every product through this window; true when granted and saved.
    bool OnPurchasedItem(const std::string& sku, std::string_view purchaseInfo, bool addToPurchaseLog);
    void RestoreItems();
    // The end of a rewarded video started by the shop or by the HUD.
    void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType type, int param1, int param2);
    // One pending free product of the player's choice (the account's inbox, a promotion
    // code): the next product bought is granted without charge. Shown shops show it at once.
    static void AddFreeBonusItemFromOtherSource();

    // ---- Free bonus item promotion (GameIAPShop_FreeBonus.cpp) ----
    // The "IAPFreeBonusItem" value in force for this window (chosen at the first query and
    // kept), or empty; always empty in gold-priced builds.
    std::string GetCurrentFreeBonusItem();
    std::string GetFreeBonusItemSku();
    // 0 without a promotion, -1 for "*", else the promotion's id.
    int GetFreeBonusItemId();
    // A promotion whose product the player may still get (never in the lobby or a match).
    bool HaveFreeBonusItem();
    // The promotion's end; minValue when it has none.
    DateTime GetFreeBonusItemEndTime();
    // The feature "IAPBonusUnlockSpecial" names, when the player lacks it; else num.
    eSpecial GetFreeBonusItemSpecial();
    bool IsShowOfferWallDoublePromotionInfo();

    // ---- Store callbacks ----
    bool OnIAPPurchaseResult(const std::string& sku, bool succeeded) override;
    // Granted now when nothing runs (true when granted and saved, or owned already); else a
    // non-consumable is queued for the next step and a consumable left to the store, which
    // delivers it again. False keeps the order pending.
    bool OnIAPRestored(const std::string& sku) override;
    void OnIAPRestoreFinished() override;
    bool IsGrantWaitingForSave(const std::string& sku) const override { return unsavedGrants.count(sku) > 0; }

    // ---- Info window and description box ----
    void ShowInitializingInfo();
    void ShowPurchasingInfo(const std::string& sku);
    void ShowPurchasedInfo(const std::string& sku);
    void ShowPurchasingMessage(const std::string& text);
    void ShowRestoringPurchasesInfo();
    void ShowInitializingFailed();
    void ShowSteamOverlayDisabledInfo();
    void HideInitializingInfo() { HideInfo(); }
    void HidePurchasingInfo() { HideInfo(); }
    void ShowDescription(const std::string& sku, bool showPrice);
    void ShowMessageOnDescription(const std::string& text);
    void HideDescription();
    bool IsDescriptionShown() const;
    void CloseShop(bool fromTimeout, bool back);
    void FillShopItems();
    bool IsManualRestore() const;

    static void Describe(TypeBuilder<GameIAPShop>& type);

    // The process's store service (none until the first shop window starts it).
    static IIAPService* Service() { return iapService.get(); }
    static void ResetForTests();

    // ---- Scene-set fields ----
    Ref<IAPItemObject> itemTemplate;
    Ref<Transform> recommendedPos;
    int32_t recommendedCount = 4;
    Ref<TextMesh> bonusItemPromoText1, bonusItemPromoText2;
    Ref<GameObject> bonusItemPromoIcon;
    Ref<GameObject> screenBackground;
    Ref<IAPItemDescription> description;
    Ref<IAPItemDescriptionShip> descriptionShip;
    std::vector<Ref<GameObject>> otherDescriptionItems;
    Ref<GameObject> buttonClose, buttonCloseInCorner, buttonBackToCargoShop;
    Ref<GameObject> anchorItems;
    Ref<Transform> anchorCenter, anchorUpperLeft;
    Ref<GameObject> shopScreen, backScreen, closeScreen;
    Ref<GameObject> purchasingInfoWindow;
    Ref<TextMesh> purchasingInfoText;
    Ref<GameObject> purchasingInfoClose;
    Ref<GameIAPShop_Callbacks> gameCallbacks;
    float closePurchasingTimeout = 15;
    bool manualRestoreIOS = true, manualRestoreOSX = true, manualRestoreSteam = false, manualRestoreOthers = false;
    Ref<GameObject> manualRestoreButton;
    Ref<Transform> changeParentPositionIfInappsForGold;

    // ---- State ----
    static inline std::unique_ptr<IIAPService> iapService;
    static inline bool waitingForInitialize = false;
    static inline int32_t addNextFreeBonusItemsCnt = 0;
    // Products granted whose save did not reach the disk, with their log entries, until a
    // later save holds them (their orders stay pending meanwhile).
    static inline std::map<std::string, std::vector<std::string>> unsavedGrants;
    // When the next try to save and confirm them may come (unscaled time).
    static inline float nextUnsavedRetryTime = 0;
    bool started = false, restored = false, showRestoredInfo = false;
    // A grant changed what the shop lists: the rows are refilled at the end of the step.
    bool rowsOutOfDate = false;
    std::vector<IAPShopItem> allIAPShopItems, shopItems, recommendedItems;
    std::vector<Ref<IAPItemObject>> itemsObjects;
    std::vector<std::string> currRestoreItems, restorePurchasedItems;
    bool firstEnable = true;
    bool requestingPurchase = false;
    float closeTimeout = 0;
    bool timeoutBack = false;
    Vector3 posAnchorStart, posAnchorLocalStart;
    bool resetScrollPos = false;
    float screenBackgroundInitScale = -1, screenBackgroundInitPos = -1;
    bool descriptionIsMessage = false;
    std::function<void(const std::string&)> purchaseCallback;
    // A store purchase succeeded during a promotion: its bonus is granted once the info
    // window is closed.
    bool addFreeBonusItem = false;
    bool initializedCurrentFreeBonusItemSku = false;
    std::string currentFreeBonusItemSku;
    bool multiplayerSessionBackToStartScreen = false;
    std::string purchaseSkuAfterShopOpen;
    float endWaitingForInitializeTime = 0;
    bool shown = false;

private:
    // The shop screen is this object or one the scene names: each showing runs OnShown
    // (seen on the next frame), each hiding destroys the rows.
    void WatchShopScreen();
    void OnShown();
    void InitIAPs();
    void ApplyGoldBuildMove();
    // The per-frame step, in its order.
    void StepShop();
    void StepStoreStartUp();
    void StepRestoredInfo();
    void StepRestorePurchasedItems();
    // A restored product in the shop list is granted (true when saved); one not listed is
    // owned already (true).
    bool GrantRestored(const std::string& sku);
    // For a product granted earlier whose save failed: true once a later save holds it.
    bool RetrySave(const std::string& sku);
    // While grants wait for their save: once a ship is at sea, saves (when the stored game
    // lacks them) and has the store deliver their orders again, every unsavedRetrySeconds.
    void StepUnsavedGrants();
    // The rows, refilled once after the grants of a step.
    void StepRefillRows();
    void StepCloseWait();
    void StepFreeBonus();
    void FillBonusItemPromoInfo();
    void ShowRows(bool on);
    // Fill's parts.
    void MeasureAnchorStart();
    void UpdateRestoreButton();
    void DestroyRows();
    void ChooseRecommended();
    IAPItemObject* MakeRow(const IAPShopItem& item, const Vector3& at);
    void FitScrollAndBackground(size_t lastShopRow);
    void UpdateItem(IAPItemObject& row);
    std::string RowPriceText(const IAPShopItem& item) const;
    std::string MapDescription(const std::string& sku) const;
    void FillShipDescription(IAPItemDescriptionShip& box, const IAPShopItem& item);
    void GrowBackground(IAPItemDescription& box, float& growth);
    void ShowInfo(const std::string& text, bool closeButton);
    void HideInfo();
    Routine ShowRestoredItemsInfo(std::vector<std::string> ids);
    bool IsShopScreenActive() const;
};
