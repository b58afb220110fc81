// GameIAPShop: the window's lifecycle, its rows, the description box, the info window,
// closing and the per-frame step. Buying and restoring: GameIAPShop_Buying.cpp.
#include "shop/GameIAPShop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/Ship_Info.h"
#include "shop/AdsManager.h"
#include "ui/MUI_ClippedScroll.h"
#include "ui/MUI_Scroll.h"
#include "shop/DailyReward.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/IAPItemDescription.h"
#include "shop/IAPItemDescriptionShip.h"
#include "shop/IAPItemObject.h"
#include "shop/IAPLog.h"
#include "shop/IAPServiceFactory.h"
#include "shop/IIAPService.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/ePremiumMap.h"
#include "state/eManifest.h"
#include "world/Location.h"
#include "world/Map.h"

// Runs the in-app shop window: it builds product rows from a template object, puts a description
// box or an info window over them, and decides which screen follows on closing. Awake collects the
// registered products, Start hands them to the store service, and Update notices the screen
// opening or closing and then steps the service and any pending work. FillShopItems rebuilds the
// rows from scratch, so a row pointer must not be kept across a fill. The store service and its
// waiting flag are static and outlive a single window, which is why an opening window makes itself
// the callback target again.
REGISTER_COMPONENT(GameIAPShop, Component)
REGISTER_TEST_RESET(GameIAPShop)

namespace {
// Added before the division by 100, so a remainder of 10 or more rounds up and a smaller one is
// dropped: 7410 becomes 7500, 7409 becomes 7400.
constexpr int roundUpFrom = 90;  // added before cutting to hundreds
constexpr int priceStep = 100;
// Added to the half height of the scroll area before it is doubled, so the full height gains 30.
constexpr float scrollMargin = 15;
// Squared length below which posAnchorStart counts as not yet measured.
constexpr float zeroAnchor = 1e-10f;

using Shop = GameIAPShop_Callbacks;
using ScreenWidgets::Print;
using ScreenWidgets::Show;

bool InLobbyOrMatch() { return MultiplayerSession::instance || MultiplayerGame::instance; }

// The extents are half sizes, so callers double the result to get a text's height. A missing text
// has no height.
float HalfHeight(TextMesh* text) { return text ? text->bounds().extents.y : 0; }

// A missing object gives the neutral scale 1.
float ScaleY(GameObject* go) { return go ? go->transform()->localScale().y : 1; }

void SetScaleY(GameObject* go, float y) {
    if (!go) return;
    Vector3 s = go->transform()->localScale();
    s.y = y;
    go->transform()->SetLocalScale(s);
}

void MoveLocalY(GameObject* go, float y) {
    if (!go) return;
    Vector3 p = go->transform()->localPosition();
    p.y = y;
    go->transform()->SetLocalPosition(p);
}

// Hands a button the sku it stands for. An object that does not handle SetParam is accepted
// without complaint.
void SendParam(GameObject* go, const std::string& sku) {
    if (go) go->SendMessage("SetParam", sku, SendMessageOptions::DontRequireReceiver);
}
}  // namespace

// The strings are the names by which fields are bound and messages are delivered, so changing one
// here breaks any data or sender that still uses the old name.
void GameIAPShop::Describe(TypeBuilder<GameIAPShop>& type) {
    type.Field("itemTemplate", &GameIAPShop::itemTemplate)
        .Field("recommendedPos", &GameIAPShop::recommendedPos)
        .Field("recommendedCount", &GameIAPShop::recommendedCount)
        .Field("bonusItemPromoText1", &GameIAPShop::bonusItemPromoText1)
        .Field("bonusItemPromoText2", &GameIAPShop::bonusItemPromoText2)
        .Field("bonusItemPromoIcon", &GameIAPShop::bonusItemPromoIcon)
        .Field("screenBackground", &GameIAPShop::screenBackground)
        .Field("description", &GameIAPShop::description)
        .Field("descriptionShip", &GameIAPShop::descriptionShip)
        .Field("otherDescriptionItems", &GameIAPShop::otherDescriptionItems)
        .Field("buttonClose", &GameIAPShop::buttonClose)
        .Field("buttonCloseInCorner", &GameIAPShop::buttonCloseInCorner)
        .Field("buttonBackToCargoShop", &GameIAPShop::buttonBackToCargoShop)
        .Field("anchorItems", &GameIAPShop::anchorItems)
        .Field("anchorCenter", &GameIAPShop::anchorCenter)
        .Field("anchorUpperLeft", &GameIAPShop::anchorUpperLeft)
        .Field("shopScreen", &GameIAPShop::shopScreen)
        .Field("backScreen", &GameIAPShop::backScreen)
        .Field("closeScreen", &GameIAPShop::closeScreen)
        .Field("purchasingInfoWindow", &GameIAPShop::purchasingInfoWindow)
        .Field("purchasingInfoText", &GameIAPShop::purchasingInfoText)
        .Field("purchasingInfoClose", &GameIAPShop::purchasingInfoClose)
        .Field("gameCallbacks", &GameIAPShop::gameCallbacks)
        .Field("closePurchasingTimeout", &GameIAPShop::closePurchasingTimeout)
        .Field("manualRestoreIOS", &GameIAPShop::manualRestoreIOS)
        .Field("manualRestoreOSX", &GameIAPShop::manualRestoreOSX)
        .Field("manualRestoreSteam", &GameIAPShop::manualRestoreSteam)
        .Field("manualRestoreOthers", &GameIAPShop::manualRestoreOthers)
        .Field("manualRestoreButton", &GameIAPShop::manualRestoreButton)
        .Field("changeParentPositionIfInappsForGold", &GameIAPShop::changeParentPositionIfInappsForGold)
        .Message("OnClickBuy", &GameIAPShop::OnClickBuy)
        .Message("OnShowDescription", &GameIAPShop::OnShowDescription)
        .Message("OnHideDescription", &GameIAPShop::OnHideDescription)
        .Message("OnClickClose", &GameIAPShop::OnClickClose)
        .Message("OnClickBack", &GameIAPShop::OnClickBack)
        .Message("OnManualRestore", &GameIAPShop::OnManualRestore)
        .Message("OnPurchasingInfoClose", &GameIAPShop::OnPurchasingInfoClose)
        .Message("SetPurchaseAfterOpenShop", &GameIAPShop::SetPurchaseAfterOpenShop)
        .Message("SetMultiplayerSessionBackToStartScreen", &GameIAPShop::SetMultiplayerSessionBackToStartScreen);
}

// Clears the static state that would otherwise pass from one test to the next. Dropping the
// service matters most, because InitIAPs returns early while one exists.
void GameIAPShop::ResetForTests() {
    iapService.reset();
    waitingForInitialize = false;
    addNextFreeBonusItemsCnt = 0;
    unsavedGrants.clear();
    nextUnsavedRetryTime = 0;
}

// ---- Shared price rules ---------------------------------------------------------------

int GameIAPShop::GetSkuInappsForGoldPrice(std::string_view sku) {
    // Collected anew on each call instead of read from a window's lists, so the price does not
    // depend on what the shop offers at the moment.
    std::vector<IAPShopItem> registered;
    GameIAPShop_Callbacks::FillAllIAPShopItems(registered);
    const auto item = std::find_if(registered.begin(), registered.end(),
                                   [&](const IAPShopItem& i) { return StringUtil::EqualsIgnoreCase(i.sku, sku); });
    // An unregistered sku costs the ratio itself, the price of one dollar.
    if (item == registered.end()) return GameIAPShop_Callbacks::inappForGoldRatio;
    std::string digits = item->price;
    digits.erase(std::remove(digits.begin(), digits.end(), '$'), digits.end());
    float dollars = 0;
    // A price that is not a number once the dollar sign is gone counts as one dollar.
    if (!Invariant::TryParseFloatAny(digits, dollars)) dollars = 1;
    // In 32-bit floats, as the prices have always been computed: 4.99 gives 7484.9995.
    const float x = dollars * static_cast<float>(GameIAPShop_Callbacks::inappForGoldRatio);
    // The fraction is cut before rounding to hundreds: 4.99 gives 7484, adding 90 makes 7574, and
    // the integer division leaves 7500.
    const int32_t g = static_cast<int32_t>(x);
    return (g + roundUpFrom) / priceStep * priceStep;
}

// Starts from the base amount and lets the level lines override it. The last line whose minimum
// the player's gold reaches wins, not the highest one, so the lines must be in rising order: with
// 1500 gold, "0 50" followed by "1000 80" gives 80, the reverse order gives 50.
int GameIAPShop::GetWatchRewardVideoAdGold() {
    int gold = GameConfig::GetConfigValueAsInt("WatchRewardVideoAdGold");
    for (const std::string& line : GameConfig::GetConfigValues("WatchRewardVideoAdGoldLvl")) {
        const std::vector<std::string> words = StringUtil::Split(line, ' ');
        int32_t minGold = 0, value = 0;
        // A line that is not exactly two whole numbers is skipped and the amount found so far
        // stays.
        if (words.size() == 2 && Invariant::TryParseInt(words[0], minGold) && Invariant::TryParseInt(words[1], value) &&
            Player::GetGold() >= minGold)
            gold = value;
    }
    return gold;
}

// Gold builds compute the price and need no store. Otherwise the result is empty until the store
// has answered, and RowPriceText then falls back to the registered price.
std::string GameIAPShop::GetRealPriceInfo(const std::string& sku) const {
    if (Platform::inappsForGold) return std::to_string(GetSkuInappsForGoldPrice(sku)) + " " + Trl::Get("tCoins");
    if (!iapService || waitingForInitialize) return "";
    return iapService->GetRealPrice(sku);
}

// ---- Lookups and states ---------------------------------------------------------------

IAPItemObject* GameIAPShop::FindSkuItem(std::string_view sku) const {
    // Ordinary rows are added before recommended ones, so a product present in both is found in
    // its ordinary row.
    for (const Ref<IAPItemObject>& row : itemsObjects)
        if (row && StringUtil::EqualsIgnoreCase(row->sku, sku)) return row.get();
    return nullptr;
}

// Takes the copy held by the product's row when there is one. Otherwise it reloads the current
// offer, which refills shopItems and invalidates pointers that FindSkuShopItem returned earlier.
// An empty result means the product is not on offer now.
std::optional<IAPShopItem> GameIAPShop::FindItemForSale(std::string_view sku) {
    if (IAPItemObject* row = FindSkuItem(sku); row && row->shopItem) return row->shopItem;
    if (!gameCallbacks) return std::nullopt;
    shopItems.clear();
    gameCallbacks->FillShopItems(shopItems);
    if (const IAPShopItem* item = FindSkuShopItem(sku)) return *item;
    return std::nullopt;
}

// The pointer leads into shopItems and is valid only until that list is filled again.
const IAPShopItem* GameIAPShop::FindSkuShopItem(std::string_view sku) const {
    for (const IAPShopItem& item : shopItems)
        if (StringUtil::EqualsIgnoreCase(item.sku, sku)) return &item;
    return nullptr;
}

// Searches the registered products, so it also finds one that the shop does not offer at present.
const IAPShopItem* GameIAPShop::FindItemInAllItems(std::string_view sku) const {
    for (const IAPShopItem& item : allIAPShopItems)
        if (StringUtil::EqualsIgnoreCase(item.sku, sku)) return &item;
    return nullptr;
}

// Finished means that the store has answered, even with a failure; IsInitializationFinishedValid
// asks for success as well. Gold builds have no store to wait for.
bool GameIAPShop::IsInitializationFinished() const {
    return Platform::inappsForGold || (iapService && !waitingForInitialize);
}

bool GameIAPShop::IsInitializationFinishedValid() const {
    // The finished test must come first: outside gold builds it is what guarantees that iapService
    // is set before it is used.
    return Platform::inappsForGold || (IsInitializationFinished() && iapService->IsInitializedSuccess());
}

// The first matching platform decides, so a Steam build on macOS follows the Steam flag and not
// the OSX one.
bool GameIAPShop::IsManualRestore() const {
    if (Platform::inappsForGold) return false;
    if (Platform::iOS) return manualRestoreIOS;
    if (Platform::steam) return manualRestoreSteam;
    if (Platform::macOsStandalone) return manualRestoreOSX;
    return manualRestoreOthers;
}

std::string GameIAPShop::GetSteamItemDescription(const std::string& sku) { return Trl::Get("tName_" + sku); }

void GameIAPShop::Log(const std::string& text) { IAPLog::Log(text); }

bool GameIAPShop::IsShopScreenActive() const { return shopScreen && shopScreen->activeInHierarchy(); }

// ---- Lifecycle ------------------------------------------------------------------------

void GameIAPShop::Awake() {
    // The product list has to be ready before Start, because InitIAPs passes it to the store
    // service.
    IAPLog::Init();
    GameIAPShop_Callbacks::FillAllIAPShopItems(allIAPShopItems);
}

void GameIAPShop::Start() {
    started = true;
    if (itemTemplate) {
        // The template and its nextPos marker serve only as a pattern and as positions; MakeRow
        // activates the copies.
        Show(itemTemplate->gameObject(), false);
        if (itemTemplate->nextPos) Show(itemTemplate->nextPos->gameObject(), false);
    }
    if (recommendedPos) Show(recommendedPos->gameObject(), false);
    HideDescription();
    DailyReward::InitializeDailyReward();
    InitIAPs();
    Show(buttonCloseInCorner, Platform::iOS);
    Show(buttonClose, !Platform::iOS);
    ApplyGoldBuildMove();
    // The callback is registered under this window's address, which OnDestroy uses to remove it,
    // and the Ref is tested before use. Running the move again is harmless because a completed
    // move clears its field.
    GameConfig::RegisterConfigValuesDownloadedCallback(this, [self = Ref<GameIAPShop>(this)] {
        if (self) self->ApplyGoldBuildMove();
    });
}

// Runs when WatchShopScreen sees the screen become active. Rows appear at once if the store has
// answered; while it has not, they stay hidden behind the waiting message until StepStoreStartUp
// reveals them.
void GameIAPShop::OnShown() {
    // Cleared at each opening, so the SetMultiplayerSessionBackToStartScreen message takes effect
    // only when it arrives after this point.
    multiplayerSessionBackToStartScreen = false;
    ApplyGoldBuildMove();
    Show(buttonBackToCargoShop, true);
    Show(anchorItems, true);
    HideDescription();
    Show(manualRestoreButton, IsManualRestore() && !restored);
    HideInfo();
    // Makes the next fit of the scroll area return the list to its start; later refills keep the
    // player's position.
    resetScrollPos = true;
    // The service is shared, so its answers must be directed to the window that is now open.
    if (iapService) iapService->SetCallbacks(this);
    // Each opening gets the full waiting time again, even if an earlier opening had used it up.
    if (waitingForInitialize) endWaitingForInitializeTime = Time::time() + storeWaitSeconds;
    // On the first opening the rows are built although they stay hidden, so the anchor and the
    // description boxes are already measured when the wait ends.
    if (firstEnable && !IsInitializationFinished()) {
        firstEnable = false;
        FillShopItems();
        ShowRows(false);
        ShowInitializingInfo();
        return;
    }
    if (!waitingForInitialize) {
        HideInfo();
        ShowRows(true);
        FillShopItems();
    } else {
        ShowRows(false);
        ShowInitializingInfo();
    }
    StepShop();
}

// Clearing shown lets WatchShopScreen see a change after the component is enabled again, so that
// OnShown runs and the rows come back.
void GameIAPShop::OnDisable() {
    if (!shown) return;
    shown = false;
    DestroyRows();
}

// Compares the screen's active state with the last one seen, so OnShown and DestroyRows run once
// per change, whoever switched the screen. Without a shopScreen the window's own object is
// watched.
void GameIAPShop::WatchShopScreen() {
    const bool now = shopScreen ? shopScreen->activeInHierarchy() : gameObject()->activeInHierarchy();
    if (now == shown) return;
    shown = now;
    if (shown) OnShown();
    else DestroyRows();
}

void GameIAPShop::OnDestroy() {
    GameConfig::UnregisterConfigValuesDownloadedCallback(this);
    // The service outlives this window and must not keep calling a destroyed object.
    if (iapService) iapService->SetCallbacks(nullptr);
}

void GameIAPShop::InitIAPs() {
    // The service is created once; a later window finds it here and goes on with its state.
    if (iapService) return;
    waitingForInitialize = true;
    endWaitingForInitializeTime = Time::time() + storeWaitSeconds;
    if (Platform::inappsForGold) return;
    iapService = IAPServiceFactory::Instance();
    std::vector<IAPServiceItem> items;
    // The whole registered list is passed, including products the shop does not currently offer.
    for (const IAPShopItem& item : allIAPShopItems) items.push_back({item.sku, item.consumable});
    iapService->Init(this, items, "osx_", "", {});
}

// Moves the parent to where its child stands. The child is carried along, so a repeat would move
// both again: with the child 5 above its parent, the parent rises by 5 on each run. Clearing the
// field makes this happen once.
void GameIAPShop::ApplyGoldBuildMove() {
    if (!Platform::inappsForGold || !changeParentPositionIfInappsForGold) return;
    if (Transform* parent = changeParentPositionIfInappsForGold->parent())
        parent->SetPosition(changeParentPositionIfInappsForGold->position());
    changeParentPositionIfInappsForGold = nullptr;
}

void GameIAPShop::ShowRows(bool on) { Show(anchorItems, on); }

// ---- Per-frame step -------------------------------------------------------------------

void GameIAPShop::Update() {
    // Comes before the step, so a screen opened since the last frame is set up before pending work
    // touches its rows.
    WatchShopScreen();
    StepShop();
}

// The service moves first, so a start that completes now is handled by StepStoreStartUp in the
// same frame. The close wait comes last, so it sees whether the purchase is still running after
// the other steps.
void GameIAPShop::StepShop() {
    if (iapService) iapService->Step();
    StepStoreStartUp();
    StepRestoredInfo();
    StepRestorePurchasedItems();
    StepUnsavedGrants();
    StepFreeBonus();
    StepRefillRows();
    StepCloseWait();
}

// Several requests for new rows end in one rebuild. The mark is dropped even while the screen is
// hidden, since a hidden shop has no rows to renew.
void GameIAPShop::StepRefillRows() {
    if (!rowsOutOfDate) return;
    rowsOutOfDate = false;
    if (IsShopScreenActive()) FillShopItems();
}

void GameIAPShop::StepStoreStartUp() {
    if (!waitingForInitialize) return;
    if (!iapService) {
        waitingForInitialize = false;
    } else if (iapService->IsInitialized()) {
        waitingForInitialize = false;
        Log("IAP: store started success=" + std::string(iapService->IsInitializedSuccess() ? "True" : "False"));
        // Owned products are reported before the fill, so the rows are built after those restores
        // have been handled.
        for (const std::string& sku : iapService->GetOwnedNonConsumables()) OnIAPRestored(sku);
        HideInfo();
        ShowRows(true);
        FillShopItems();
        return;
    }
    // The limit fires once, as zero means that no limit is set. waitingForInitialize stays true,
    // so a late answer from the store is still taken up by the branch above and the rows are
    // filled again.
    if (waitingForInitialize && endWaitingForInitializeTime > 0 && Time::time() > endWaitingForInitializeTime) {
        // Still waiting: the rows show with their fallback prices and buying stays refused.
        endWaitingForInitializeTime = 0;
        HideInfo();
        ShowRows(true);
        FillShopItems();
    }
}

// Finishes a close that CloseShop put off because of a running purchase. It closes as soon as the
// purchase ends, or when the time is used up; zero means that no close is waiting.
void GameIAPShop::StepCloseWait() {
    if (closeTimeout <= 0) return;
    if (!requestingPurchase) {
        closeTimeout = 0;
        CloseShop(true, timeoutBack);
        return;
    }
    closeTimeout -= Time::deltaTime();
    if (closeTimeout <= 0) {
        closeTimeout = 0;
        CloseShop(true, timeoutBack);
    }
}

// ---- Fill -----------------------------------------------------------------------------

void GameIAPShop::FillShopItems() {
    // Cleared at the start, because this fill answers any request made so far.
    rowsOutOfDate = false;
    // Must precede the reading of positions below, because the first measurement shifts the
    // anchor.
    MeasureAnchorStart();
    shopItems.clear();
    if (gameCallbacks) gameCallbacks->FillShopItems(shopItems);
    UpdateRestoreButton();
    DestroyRows();
    if (!itemTemplate || !anchorItems) return;
    // Rows are placed at scale 1. The UpdateScale message sent after placing may change that, and
    // FitScrollAndBackground works with the scale it finds then.
    anchorItems->transform()->SetLocalScale({1, 1, 1});
    Transform* t = itemTemplate->transform();
    Vector3 at = t->position();
    Vector3 step{0, 0, 0};
    if (itemTemplate->nextPos) {
        // The step points from the next position back to the template, so subtracting it moves on
        // down the list: with the template at y 100 and nextPos at 80 the step is 20 and the rows
        // stand at 100, 80 and 60.
        const Vector3 d = t->position() - itemTemplate->nextPos->position();
        step = {d.x, d.y, 0};
    }
    ChooseRecommended();
    const bool videoReady = AdsManager::CanShowRewardedVideo(eVideoRewardType::normal);
    // Index of the last ordinary row. Recommended rows do not count towards the size of the scroll
    // area.
    size_t lastShopRow = 0;
    bool firstRecommended = true;
    auto place = [&](const IAPShopItem& item, bool recommended) {
        // A skipped video row leaves no gap, because the position advances only after a row is
        // made.
        if (item.type == IAPItemType::FreeWatchRewardVideoAd && !videoReady) return;
        // The first recommended row jumps to its own start position; the following ones continue
        // from there with the same step.
        if (recommended && firstRecommended && recommendedPos) at = recommendedPos->position();
        if (recommended) firstRecommended = false;
        if (MakeRow(item, at)) {
            at = at - step;
            if (!recommended) lastShopRow = itemsObjects.size() - 1;
        }
    };
    // Ordinary rows go first, because FitScrollAndBackground takes rows 0 and 1 as the start of
    // the ordinary list.
    for (const IAPShopItem& item : shopItems) place(item, false);
    if (recommendedPos)
        for (const IAPShopItem& item : recommendedItems) place(item, true);
    anchorItems->SendMessage("UpdateScale", {}, SendMessageOptions::DontRequireReceiver);
    FitScrollAndBackground(lastShopRow);
    // The description boxes, measured once, start hidden unless a message shows.
    for (IAPItemDescription* box : {description.get(), static_cast<IAPItemDescription*>(descriptionShip.get())}) {
        if (!box) continue;
        // A negative value means not measured yet. The sizes must be taken before the box is
        // grown, because GrowBackground adds to them each time.
        if (box->initLineSize < 0) box->initLineSize = 2 * HalfHeight(box->descr.get());
        if (box->initBkgScale < 0 && box->bkg) {
            box->initBkgScale = ScaleY(box->bkg.get());
            box->initBkgPos = box->bkg->transform()->localPosition().y;
        }
    }
    if (description && !descriptionIsMessage) Show(description->gameObject(), false);
    if (descriptionShip) Show(descriptionShip->gameObject(), false);
    if (!descriptionIsMessage)
        for (const Ref<GameObject>& o : otherDescriptionItems) Show(o.get(), false);
    // Serves a product asked for before the rows existed. It follows the hiding above, which would
    // otherwise close the box again. With no rows the request is kept for a later fill; with rows
    // it is dropped even if the product is not among them.
    if (!purchaseSkuAfterShopOpen.empty() && !itemsObjects.empty()) {
        if (FindSkuItem(purchaseSkuAfterShopOpen)) ShowDescription(purchaseSkuAfterShopOpen, true);
        purchaseSkuAfterShopOpen.clear();
    }
    FillBonusItemPromoInfo();
    Log("IAP: shop rows filled, " + std::to_string(itemsObjects.size()) + " rows");
}

void GameIAPShop::MeasureAnchorStart() {
    if (!anchorItems || !itemTemplate) return;
    // Without this guard each fill would shift the anchor by another half step.
    if (posAnchorStart.sqrMagnitude() >= zeroAnchor) return;
    Transform* a = anchorItems->transform();
    // The world position is stored before the shift and the local one after it. With a step of 20
    // the anchor moves down by 10, and that shifted place becomes the origin of the scroll.
    posAnchorStart = a->position();
    if (itemTemplate->nextPos) {
        const Vector3 d = itemTemplate->transform()->position() - itemTemplate->nextPos->position();
        a->SetPosition(a->position() - Vector3{d.x / 2, d.y / 2, 0});
    }
    posAnchorLocalStart = a->localPosition();
}

// Stricter than the test in OnShown: the store must have started successfully and no lobby or
// match may be running.
void GameIAPShop::UpdateRestoreButton() {
    Show(manualRestoreButton, IsManualRestore() && iapService && iapService->IsInitializedSuccess() && !restored &&
                                  !InLobbyOrMatch());
}

void GameIAPShop::DestroyRows() {
    for (const Ref<IAPItemObject>& row : itemsObjects)
        if (row) Object::Destroy(row->gameObject());
    itemsObjects.clear();
}

// Picks recommended products from the configured words, in their order, up to recommendedCount. It
// looks them up in shopItems, so that list must be filled first; a word that is not on offer is
// passed over without using a place.
void GameIAPShop::ChooseRecommended() {
    recommendedItems.clear();
    if (!recommendedPos) return;
    const std::vector<std::string> ships = StringUtil::Split(GameConfig::GetConfigValue("RecommendedIAP_Ships"), ' ');
    // Keeps two purchased ships from being replaced by the same substitute.
    auto chosen = [&](const std::string& sku) {
        return std::any_of(recommendedItems.begin(), recommendedItems.end(),
                           [&](const IAPShopItem& i) { return StringUtil::EqualsIgnoreCase(i.sku, sku); });
    };
    for (std::string word : StringUtil::Split(GameConfig::GetConfigValue("RecommendedIAP"), ' ')) {
        if (static_cast<int32_t>(recommendedItems.size()) >= recommendedCount) break;
        if (word.empty()) continue;
        // A ship already bought gives way to the first listed ship that is neither bought nor
        // chosen. If none is left, the original word stays.
        if (StringUtil::StartsWithIgnoreCase(word, Shop::prefix_ship) && Player::CountPurchasedInApps(word) > 0) {
            for (const std::string& ship : ships)
                if (!ship.empty() && !chosen(ship) && Player::CountPurchasedInApps(ship) == 0) {
                    word = ship;
                    break;
                }
        }
        if ((StringUtil::EqualsIgnoreCase(word, Shop::starter_pack) ||
             StringUtil::EqualsIgnoreCase(word, Shop::advanced_pack)) &&
            Player::CountPurchasedInApps(word) > 0)
            continue;
        if (const IAPShopItem* item = FindSkuShopItem(word)) recommendedItems.push_back(*item);
    }
}

IAPItemObject* GameIAPShop::MakeRow(const IAPShopItem& item, const Vector3& at) {
    GameObject* copy = Object::Instantiate(*itemTemplate->gameObject(), at, itemTemplate->transform()->rotation(),
                                           anchorItems->transform());
    // Hung under the template's own parent: the template's scale, not the world's.
    copy->transform()->SetLocalScale(itemTemplate->transform()->localScale());
    copy->transform()->SetPosition(at);
    // Named after the product, so that a script can press its buttons.
    copy->SetName(item.sku);
    // Start hid the template, so its copy has to be activated.
    copy->SetActive(true);
    IAPItemObject* row = copy->GetComponent<IAPItemObject>();
    if (!row) return nullptr;
    // Spacing is read from the template's marker, so the one on the row is not needed.
    if (row->nextPos) Object::Destroy(row->nextPos->gameObject());
    // The row keeps its own copy of the product, so refilling shopItems does not change it. It
    // must be set before UpdateItem, which reads it without a test.
    row->shopItem = item;
    row->sku = item.sku;
    itemsObjects.push_back(row);
    UpdateItem(*row);
    return row;
}

void GameIAPShop::FitScrollAndBackground(size_t lastShopRow) {
    auto* scroll = anchorItems->GetComponent<MUI_Scroll>();
    if (scroll) scroll->ResetOrgPos(posAnchorLocalStart);
    // A viewport around the list clips the new rows too.
    if (auto* view = anchorItems->GetComponentInParent<MUI_ClippedScroll>()) view->ContentsChanged();
    // The sizes below need at least three ordinary rows; with fewer, the scroll area and the
    // background keep their size. The second test also covers an empty list.
    if (lastShopRow <= 1 || lastShopRow >= itemsObjects.size()) return;
    Transform* first = itemsObjects[0]->transform();
    Transform* second = itemsObjects[1]->transform();
    Transform* last = itemsObjects[lastShopRow]->transform();
    // Positions are world values; dividing by this scale turns distances into the list's own
    // units. A scale of 0 is treated as 1.
    const float k = anchorItems->transform()->localScale().y;
    const float s = first->position().y - second->position().y;
    const float span = first->position().y - last->position().y;
    // Without a centre anchor this equals the start position, and the correction in the height
    // drops out.
    const float c = anchorCenter ? anchorCenter->position().y : posAnchorStart.y;
    if (scroll) {
        // Three row steps plus the distance from first to last row, less twice the start's height
        // above the centre, never below 0. With a step of 20, a span of 100, scale 1 and the start
        // 30 above the centre: 160 - 60 = 100, plus the margin 115, doubled 230.
        const float h = (std::max(2 * s + s + span - 2 * (posAnchorStart.y - c), 0.0f) / (k != 0 ? k : 1) + scrollMargin) * 2;
        scroll->SetSize({2 * scroll->size.x, h});
        scroll->SetSizeMinY(0);
        // After an opening the list returns to its start. Other refills keep the position and only
        // pull it back inside the new size.
        if (resetScrollPos) {
            resetScrollPos = false;
            scroll->ResetScroll();
        } else {
            scroll->Clamp();
        }
    }
    if (GameObject* bkg = screenBackground.get()) {
        if (screenBackgroundInitScale < 0) {
            screenBackgroundInitScale = ScaleY(bkg);
            screenBackgroundInitPos = bkg->transform()->localPosition().y;
        }
        auto iconBottom = [](IAPItemObject* row) {
            Renderer* icon = row->itemIcon.get();
            return icon ? icon->bounds().min().y : row->transform()->position().y;
        };
        // Measured from the second row, so the background's initial size stands for two rows. With
        // icon bottoms at 75 and -5 and scale 1 the growth is 80.
        const float growth = std::max(iconBottom(itemsObjects[1].get()) - iconBottom(itemsObjects[lastShopRow].get()), 0.0f) /
                             (k != 0 ? k : 1);
        SetScaleY(bkg, screenBackgroundInitScale + growth);
        // Moving down by half the growth keeps the top edge in place while the bottom edge
        // extends: a growth of 80 lowers the centre by 40.
        MoveLocalY(bkg, screenBackgroundInitPos - growth / 2);
        bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    }
}

// A pending free bonus item replaces any price with its label. Otherwise the store's price is
// used, and the registered one when the store gives none.
std::string GameIAPShop::RowPriceText(const IAPShopItem& item) const {
    std::string text = GetRealPriceInfo(item.sku);
    if (addNextFreeBonusItemsCnt > 0) text = Trl::Get("tIAPNextFreeItemLabel");
    if (text.empty()) text = Trl::Get(item.price);
    return text;
}

// Needs row.shopItem to be set. Gold prices and other prices use separate labels and icons, so
// each branch shows its own labels and hides the other's.
void GameIAPShop::UpdateItem(IAPItemObject& row) {
    const IAPShopItem& item = *row.shopItem;
    const std::string& sku = item.sku;
    std::string name = Trl::Get("tName_" + sku);
    row.descriptionText = Trl::Get("tDescription_" + sku);
    if (item.type == IAPItemType::GoldPrice) {
        const int price = Invariant::ParseIntOr(item.price, 0);
        // Having exactly the price is enough. The enabled and disabled buttons are separate
        // objects, and exactly one of them is shown.
        const bool affordable = Player::GetGold() >= price;
        Show(row.button.get(), affordable);
        Show(row.buttondisabled.get(), !affordable);
        for (TextMesh* t : {row.priceGold.get(), row.priceGoldDisabled.get()}) {
            Print(t, std::to_string(price));
            if (t) Show(t->gameObject(), true);
        }
        Show(row.iconGold.get(), true);
        Show(row.iconGoldDisabled.get(), true);
        for (TextMesh* t : {row.price.get(), row.priceDisabled.get()})
            if (t) Show(t->gameObject(), false);
    } else {
        // A store that started without its products (the desktop's) sells nothing: its
        // products show as unavailable rather than with a button that does nothing.
        const bool unavailable = item.type == IAPItemType::InAppPurchase && !Platform::inappsForGold &&
                                 IsInitializationFinished() && !IsInitializationFinishedValid();
        // Only a finished but failed start makes a product unavailable; while the store is still
        // starting, the row keeps its normal button.
        Show(row.button.get(), !unavailable);
        Show(row.buttondisabled.get(), unavailable);
        std::string price;
        if (item.type == IAPItemType::FreeWatchRewardVideoAd) {
            const std::string gold = std::to_string(GetWatchRewardVideoAdGold());
            name = Trl::GetFormat("tName_" + sku + "_video", gold);
            row.descriptionText = Trl::GetFormat("tDescription_" + sku + "_video", gold);
            price = Trl::Get("tIAPPriceSpecialFree");
            Show(row.iconGoldDisabled.get(), false);
        } else if (unavailable) {
            price = Trl::Get("tIAPPriceUnavailable");
            Show(row.iconGold.get(), false);
            Show(row.iconGoldDisabled.get(), false);
        } else {
            price = RowPriceText(item);
            Show(row.iconGold.get(), false);
            Show(row.iconGoldDisabled.get(), false);
        }
        for (TextMesh* t : {row.price.get(), row.priceDisabled.get()}) {
            Print(t, price);
            if (t) Show(t->gameObject(), true);
        }
        for (TextMesh* t : {row.priceGold.get(), row.priceGoldDisabled.get()})
            if (t) Show(t->gameObject(), false);
    }
    // The product-specific texts come after the branches above because they replace or extend the
    // description set there.
    if (StringUtil::EqualsIgnoreCase(sku, Shop::clan_leader))
        row.descriptionText = Trl::GetFormat("tDescription_" + Shop::clan_leader,
                                             std::to_string(MultiplayerConfig::freeCreateClanExpLevel));
    if (StringUtil::StartsWithIgnoreCase(sku, Shop::prefix_map)) row.descriptionText = MapDescription(sku);
    if (StringUtil::EqualsIgnoreCase(sku, Shop::premium_customization))
        row.descriptionText += "\n" + Trl::Get("tDescription_sku_galeborn2_premium_customization_info");
    Print(row.name.get(), name);
    SendParam(row.descriptionButton.get(), sku);
    SendParam(row.button.get(), sku);
    SendParam(row.buttondisabled.get(), sku);
    // A product without its own material keeps the template's picture.
    if (row.itemIcon && item.iconMaterial) row.itemIcon->SetSharedMaterial(item.iconMaterial);
}

std::string GameIAPShop::MapDescription(const std::string& sku) const {
    const std::string tail = sku.substr(Shop::prefix_map.size());
    int map = 0;  // all maps
    // The order must follow ePremiumMap with Florida as 1, since the index is the value minus one.
    // A tail that matches no name leaves map at 0.
    static const char* const names[] = {"Florida", "Yukatan", "PuertoRico", "WinwardIslands", "SouthAmerica", "Cuba"};
    for (int m = ToInt(ePremiumMap::Florida); m <= ToInt(ePremiumMap::Cuba); ++m)
        if (StringUtil::EqualsIgnoreCase(tail, names[m - 1])) map = m;
    int count = 0;
    std::string towns;
    if (const auto& all = Map::GetAllLocations())
        for (const Ref<Location>& l : *all) {
            // Counts only towns whose premiumMap lies above 0 and below Cuba.
            if (!l || !l->IsTown() || l->premiumMap <= 0 || l->premiumMap >= ToInt(ePremiumMap::Cuba)) continue;
            if (map != 0 && l->premiumMap != map) continue;
            ++count;
            towns += (towns.empty() ? "" : ", ") + l->GetName();
        }
    const std::string key = "tDescription_" + sku;
    const std::string pattern = Trl::Get(key);
    // For all maps only the count is passed to the text, so a pattern that also asks for {1}
    // cannot be filled and the plain list of towns is returned instead. For a single map, three
    // towns give 3 as {0} and their names, joined by commas, as {1}.
    const bool fits = map == 0 ? pattern.find("{1}") == std::string::npos : true;
    if (!fits) return towns;
    return map == 0 ? Trl::GetFormat(key, std::to_string(count)) : Trl::GetFormat(key, std::to_string(count), towns);
}

// ---- Description box ------------------------------------------------------------------

bool GameIAPShop::IsDescriptionShown() const {
    return (description && description->gameObject()->activeSelf()) ||
           (descriptionShip && descriptionShip->gameObject()->activeSelf());
}

void GameIAPShop::HideDescription() {
    if (description) Show(description->gameObject(), false);
    if (descriptionShip) Show(descriptionShip->gameObject(), false);
    for (const Ref<GameObject>& o : otherDescriptionItems) Show(o.get(), false);
    // Ends message mode as well, so the next fill may hide the boxes again.
    descriptionIsMessage = false;
}

void GameIAPShop::GrowBackground(IAPItemDescription& box, float& growth) {
    Print(box.descr.get(), box.descr ? box.descr->text() : "");
    const float k = anchorItems ? anchorItems->transform()->localScale().y : 1;
    // Only the height beyond the initial text size counts: with 10 at first, 34 now and a scale of
    // 2 the growth is 12. The caller uses the result to shift the background by half of it.
    growth = std::max(2 * HalfHeight(box.descr.get()) - std::max(box.initLineSize, 0.0f), 0.0f) / (k != 0 ? k : 1);
    if (box.bkg && box.initBkgScale >= 0) {
        // Set from the initial scale and not the current one, so showing several descriptions in
        // turn does not add up their growth.
        SetScaleY(box.bkg.get(), box.initBkgScale + growth);
        box.bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    }
}

// Closes whatever is open first, so a sku without a row simply leaves the box closed. Name,
// description and button states come from the row, which UpdateItem has already prepared.
void GameIAPShop::ShowDescription(const std::string& sku, bool showPrice) {
    HideDescription();
    IAPItemObject* row = FindSkuItem(sku);
    if (!row || !row->shopItem) return;
    const IAPShopItem& item = *row->shopItem;
    const bool ship = StringUtil::StartsWithIgnoreCase(item.sku, Shop::prefix_ship);
    IAPItemDescription* box = ship ? static_cast<IAPItemDescription*>(descriptionShip.get()) : description.get();
    if (!box) return;
    Print(box->name.get(), row->name ? row->name->text() : "");
    if (box->descr) box->descr->SetText(row->descriptionText);
    std::string price;
    // Other product types, such as the reward video, leave the price empty.
    if (item.type == IAPItemType::GoldPrice) price = item.price;
    else if (item.type == IAPItemType::InAppPurchase) price = RowPriceText(item);
    Print(box->price.get(), price);
    if (box->price) Show(box->price->gameObject(), showPrice);
    Show(box->gameObject(), true);
    float growth = 0;
    GrowBackground(*box, growth);
    if (purchasingInfoWindow) {
        Vector3 p = box->transform()->position();
        // The box rises by half the growth and its background is lowered by the same amount
        // further down. At scale 1 the background thus stays level with the info window while the
        // text starts higher.
        p.y = purchasingInfoWindow->transform()->position().y + growth / 2;
        if (anchorUpperLeft && p.y + (box->initBkgScale + growth) / 2 > anchorUpperLeft->position().y)
            p.y = anchorUpperLeft->position().y - box->initBkgScale / 2;
        box->transform()->SetPosition(p);
    }
    if (box->bkg && box->initBkgPos >= 0) MoveLocalY(box->bkg.get(), box->initBkgPos - growth / 2);
    // Copies the row's button states, so affordability and availability are decided in one place,
    // UpdateItem.
    Show(box->button.get(), row->button && row->button->activeSelf());
    Show(box->buttonDisabled.get(), row->buttondisabled && row->buttondisabled->activeSelf());
    if (box->button && box->button->activeSelf()) SendParam(box->button.get(), item.sku);
    const std::string label = Trl::Get(item.type == IAPItemType::FreeWatchRewardVideoAd ? "tIAPGet" : "tIAPBuy");
    // The search includes inactive children, so the label of the hidden button is set too.
    for (GameObject* b : {box->button.get(), box->buttonDisabled.get()})
        if (b)
            if (TextMesh* t = b->GetComponentInChildren<TextMesh>(true)) Print(t, label);
    if (ship) {
        if (!descriptionShip) return;
        FillShipDescription(*descriptionShip, item);
    }
    for (const Ref<GameObject>& o : otherDescriptionItems) Show(o.get(), true);
    descriptionIsMessage = false;
}

void GameIAPShop::FillShipDescription(IAPItemDescriptionShip& box, const IAPShopItem& item) {
    const ShipDataElement* type = ShipData::GetOrNull(item.customValInt1);
    // An entry whose own id differs from the one asked for is treated as not found.
    if (!type || type->id != item.customValInt1) {
        const std::string line = "IAP: Not found ship " + std::to_string(item.customValInt1) + " description " + item.sku;
        Log(line);
        ::Log::Error(line);
        return;
    }
    // A temporary ship of this type in the player's party, made only to compute the displayed
    // values.
    Manifest m;
    m.Init(eManifest::ship, item.customValInt1, Player::party);
    const Ship_Info::TypeValues v = Ship_Info::TypeValuesOf(m, *type, true);
    Print(box.sails.get(), v.sails);
    Print(box.hull.get(), v.hull);
    Print(box.cargo.get(), v.cargo);
    Print(box.crew.get(), v.crew);
    Print(box.cannons.get(), v.cannons);
    Print(box.speed.get(), v.speed);
    Print(box.sideSpeed.get(), v.sideSpeed);
    Print(box.deadAngle.get(), v.deadAngle);
}

// Uses the ordinary description box for a plain message, with name and price emptied and both
// buttons hidden.
void GameIAPShop::ShowMessageOnDescription(const std::string& text) {
    HideDescription();
    IAPItemDescription* box = description.get();
    if (!box) return;
    Print(box->name.get(), "");
    Print(box->price.get(), "");
    if (box->descr) box->descr->SetText(text);
    Show(box->gameObject(), true);
    float growth = 0;
    GrowBackground(*box, growth);
    if (anchorCenter) {
        Vector3 p = box->transform()->position();
        p.y = anchorCenter->position().y;
        box->transform()->SetPosition(p);
    }
    if (box->bkg && box->initBkgPos >= 0) MoveLocalY(box->bkg.get(), box->initBkgPos - growth / 2);
    Show(box->button.get(), false);
    Show(box->buttonDisabled.get(), false);
    for (const Ref<GameObject>& o : otherDescriptionItems) Show(o.get(), true);
    // Set last, because HideDescription at the top clears it. While it is true, a refill of the
    // rows leaves the message open.
    descriptionIsMessage = true;
}

// Opens the product's description and does not start a purchase by itself. If the rows are not
// visible yet, the sku is kept and FillShopItems picks it up.
void GameIAPShop::SetPurchaseAfterOpenShop(const std::string& sku) {
    purchaseSkuAfterShopOpen = sku;
    if (!anchorItems || !anchorItems->activeInHierarchy()) return;
    if (FindSkuItem(sku)) ShowDescription(sku, true);
    purchaseSkuAfterShopOpen.clear();
}

void GameIAPShop::SetMultiplayerSessionBackToStartScreen() {
    // Read by CloseShop, which then returns to the lobby's start screen whichever way the shop is
    // left.
    multiplayerSessionBackToStartScreen = true;
    Show(buttonBackToCargoShop, false);
}

// ---- Info window ----------------------------------------------------------------------

void GameIAPShop::ShowInfo(const std::string& text, bool closeButton) {
    if (!purchasingInfoWindow) return;
    if (purchasingInfoText) purchasingInfoText->SetText(text);
    Show(purchasingInfoWindow, true);
    Show(purchasingInfoClose, closeButton);
    // Sent after the text is set and the window is shown, so a receiver sees the final state.
    if (purchasingInfoText)
        purchasingInfoText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

void GameIAPShop::HideInfo() { Show(purchasingInfoWindow, false); }

void GameIAPShop::ShowInitializingInfo() { ShowInfo(Trl::Get("tIAPWaitForInitialization"), true); }
// Has no close button, so the message stays until another call replaces or hides it.
void GameIAPShop::ShowPurchasingInfo(const std::string& sku) {
    ShowInfo(Trl::GetFormat("tIAPurchasingInfo", Trl::Get("tName_" + sku)), false);
}
void GameIAPShop::ShowPurchasedInfo(const std::string& sku) {
    ShowInfo(Trl::GetFormat("tIAPurchasedInfo", Trl::Get("tName_" + sku)), true);
}
void GameIAPShop::ShowPurchasingMessage(const std::string& text) { ShowInfo(text, true); }
void GameIAPShop::ShowRestoringPurchasesInfo() { ShowInfo(Trl::Get("tIAPRestoringPurchasesInfo"), false); }
void GameIAPShop::ShowInitializingFailed() { ShowInfo(Trl::Get("tIAPInitializationFailed"), true); }
void GameIAPShop::ShowSteamOverlayDisabledInfo() {
    ShowInfo(Trl::Get("tSteamOverlayDisabledCannotPurchaseInfo"), true);
}

void GameIAPShop::OnPurchasingInfoClose() {
    // Closing the waiting message while the rows are hidden would leave an empty shop, so the
    // whole shop is closed. The rows are switched on first, so that the anchor is not left hidden.
    if (waitingForInitialize && anchorItems && !anchorItems->activeSelf()) {
        ShowRows(true);
        CloseShop(true, false);
        return;
    }
    HideInfo();
}

// ---- Closing --------------------------------------------------------------------------

void GameIAPShop::CloseShop(bool fromTimeout, bool back) {
    HideDescription();
    if (!fromTimeout && requestingPurchase && closePurchasingTimeout > 0) {
        if (closeTimeout <= 0) {
            closeTimeout = closePurchasingTimeout;
            timeoutBack = back;
            return;
        }
        // The difference is the time since the first attempt. With a timeout of 30 and 27 left, 3
        // seconds have passed; a further click closes the shop once that reaches
        // secondCloseClickSeconds, and its own direction then applies.
        if (closePurchasingTimeout - closeTimeout < secondCloseClickSeconds) return;
    }
    closeTimeout = 0;
    // Hiding the screen is enough to remove the rows, as WatchShopScreen notices it on the next
    // update.
    Show(shopScreen, false);
    MultiplayerSession* lobby = MultiplayerSession::instance.get();
    const bool toLobbyStart = lobby && multiplayerSessionBackToStartScreen;
    if (back) {
        if (toLobbyStart) {
            lobby->OnBackToStartScreen();
            return;
        }
        Show(backScreen, true);
        return;
    }
    // During a revenge restart the player goes to the mission's finish window, ahead of the lobby
    // and the usual screens.
    if (MultiplayerGame::instance && MultiplayerGame::instance->round.restartingRevenge) {
        Show(Mission_UI::GetMultiplayerFinishMissionWindow(), true);
        return;
    }
    if (toLobbyStart) {
        lobby->OnBackToStartScreen();
        return;
    }
    // Within a match closing leads to the same screen as going back; closeScreen is used only
    // outside one.
    Show(MultiplayerGame::instance ? backScreen.get() : closeScreen.get(), true);
}
