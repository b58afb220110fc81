// GameIAPShop: buying (through the store, for gold, for a rewarded video, or free), the
// store's results turned into grants (an order confirmed only once its grant is saved),
// restoring and the rewarded video's gold.
#include <algorithm>
#include <string>
#include <vector>

#include "frame/DevConsole.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "screens/Window_OpenWorldLocations.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/IAPItemObject.h"
#include "shop/IIAPService.h"
#include "shop/PurchaseLog.h"
#include "state/Player.h"

namespace {
constexpr float restoredBoxLookSeconds = 0.05f;
constexpr const char* lastPurchaseDateKey = "IAP_LastPurchaseDate";

std::string Bool(bool b) { return b ? "True" : "False"; }

bool ShipOutsidePort() {
    if (Player::IsInTown()) return false;
    Window_OpenWorldLocations* nearby = Window_OpenWorldLocations::instance.get();
    return !(nearby && nearby->button && nearby->button->activeInHierarchy());
}

// The save as stored holds the entry as often as the game's purchase log does: every grant
// that wrote it is on disk. A product bought again at the same quest step writes an entry
// equal to the earlier one, which the old save holds already: the number tells them apart.
bool EntryStored(const std::string& entry) {
    const std::vector<std::string> stored = Player::GetSavePurchaseLog(Player::LoadGameSave());
    const std::vector<std::string>& log = Player::GetInAppPurchaseLog();
    return std::count(stored.begin(), stored.end(), entry) >= std::count(log.begin(), log.end(), entry);
}

// The save as stored now holds the newest purchase log entry: the grant is on disk.
bool StoredWithEntry(size_t logBefore) {
    const std::vector<std::string>& log = Player::GetInAppPurchaseLog();
    if (log.size() <= logBefore) return true;  // nothing logged (a gold purchase): the save was forced all the same
    return EntryStored(log.back());
}
}  // namespace

void GameIAPShop::OnClickBuy(const std::string& sku) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnClickBuyYield(sku));
}

Routine GameIAPShop::OnClickBuyYield(std::string sku) {
    const std::optional<IAPShopItem> found = FindItemForSale(sku);
    if (!found) co_return;
    const IAPShopItem item = *found;
    sku = item.sku;
    if (StringUtil::StartsWithIgnoreCase(sku, GameIAPShop_Callbacks::prefix_ship) && ShipOutsidePort()) {
        ShowPurchasingMessage(Trl::Get("tInAppPurchaseShipAvailableOnlyInPort"));
        co_return;
    }
    switch (item.type) {
        case IAPItemType::FreeWatchRewardVideoAd: {
            Log("IAP: Get " + sku);
            AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0,
                                          [self = Ref<GameIAPShop>(this)](bool done, eVideoRewardType t, int p1, int p2) {
                                              if (self) self->RewardVideoAdFinishedCallback(done, t, p1, p2);
                                          });
            co_return;
        }
        case IAPItemType::GoldPrice: {
            const int price = Invariant::ParseIntOr(item.price, 0);
            if (Player::GetGold() < price) co_return;
            Player::AddGold(-price);
            if (OnPurchasedItem(sku, PurchaseLog::goldPrice, false)) ShowPurchasedInfo(sku);
            co_return;
        }
        case IAPItemType::InAppPurchase:
            co_await NextFrame{};
            break;
    }
    if (addNextFreeBonusItemsCnt > 0) {
        --addNextFreeBonusItemsCnt;
        Log("IAP -> addNextFreeBonusItemsCnt " + sku);
        OnPurchasedItem(sku, PurchaseLog::bonus, true);
        Mission_UI::MessageBoxNoTranslate(Trl::GetFormat("tIAPInfoChosenBonusAnyItem", Trl::Get("tName_" + sku)),
                                          false, {});
        co_return;
    }
    if (!Platform::inappsForGold && (!iapService || waitingForInitialize || !IsInitializationFinishedValid())) {
        DevConsole::Log("IAP: Buy " + sku + " refused: the store is not ready");
        co_return;
    }
    Log("IAP: Buy " + sku);
    requestingPurchase = true;
    if (Platform::inappsForGold) {
        const int price = GetSkuInappsForGoldPrice(sku);
        const bool paid = Player::GetGold() >= price;
        if (paid) Player::AddGold(-price);
        co_await NextFrame{};
        OnIAPPurchaseResult(sku, paid);
        co_return;
    }
    ShowPurchasingInfo(sku);
    DevConsole::Log("IAP: purchase started " + sku);
    iapService->PurchaseSku(sku);
}

bool GameIAPShop::OnPurchasedItem(const std::string& sku, std::string_view purchaseInfo, bool addToPurchaseLog) {
    Log("IAP: OnPurchasedItem " + sku);
    if (!gameCallbacks) return false;
    // The shop list of now: what a screen could not show yet (a pending order from an
    // earlier run, or a restore) is still found.
    shopItems.clear();
    gameCallbacks->FillShopItems(shopItems);
    const IAPShopItem* found = FindSkuShopItem(sku);
    if (!found) {
        ::Log::Error("OnPurchasedItem - not found sku " + sku);
        return false;
    }
    const IAPShopItem item = *found;
    const size_t logBefore = Player::GetInAppPurchaseLog().size();
    const bool granted = GameIAPShop_Callbacks::OnPurchasedItem(item, purchaseInfo, addToPurchaseLog);
    if (item.type == IAPItemType::InAppPurchase) {
        Prefs::SetString(lastPurchaseDateKey, DateTime::Now().toSortableString());
        Prefs::Save();
    }
    const bool saved = granted && StoredWithEntry(logBefore);
    // Granted but not on disk (the fleet not at sea yet, no ship to save with): the order
    // stays pending; once a save holds the grant the store delivers it again and it is
    // confirmed without a second grant (StepUnsavedGrants, RetrySave).
    if (granted && !saved) unsavedGrants[item.sku].push_back(Player::GetInAppPurchaseLog().back());
    DevConsole::Log("IAP: granted " + sku + " from " + std::string(purchaseInfo) + " granted=" + Bool(granted) +
                    " saved=" + Bool(saved));
    // Refilled once at the end of the step, however many grants it brought.
    rowsOutOfDate = true;
    if (granted && purchaseCallback) purchaseCallback(sku);
    return saved;
}

bool GameIAPShop::OnIAPPurchaseResult(const std::string& sku, bool succeeded) {
    Log("IAP: OnIAPPurchaseResult: " + sku + " succeeded: " + Bool(succeeded));
    requestingPurchase = false;
    if (!succeeded) {
        HideInfo();
        return false;
    }
    if (RetrySave(sku)) return true;
    if (unsavedGrants.count(sku)) return false;  // granted already; the save is still to come
    const bool granted = OnPurchasedItem(sku, Platform::inappsForGold ? PurchaseLog::goldPrice : PurchaseLog::buy,
                                         !Platform::inappsForGold);
    HideDescription();
    if (granted) ShowPurchasedInfo(sku);
    else HideInfo();
    // The promotion's bonus follows once the info window is closed.
    if (HaveFreeBonusItem()) addFreeBonusItem = true;
    return granted;
}

bool GameIAPShop::RetrySave(const std::string& sku) {
    auto it = unsavedGrants.find(sku);
    if (it == unsavedGrants.end()) return false;
    if (!EntryStored(it->second.front())) return false;
    DevConsole::Log("IAP: granted " + sku + " saved at last");
    it->second.erase(it->second.begin());
    if (it->second.empty()) unsavedGrants.erase(it);
    return true;
}

void GameIAPShop::StepUnsavedGrants() {
    if (unsavedGrants.empty() || !iapService || requestingPurchase || !ShipControl::HasShips()) return;
    if (Time::unscaledTime() < nextUnsavedRetryTime) return;
    nextUnsavedRetryTime = Time::unscaledTime() + unsavedRetrySeconds;
    // The save the grants waited for (the fleet's, once at sea) may hold them already.
    const bool stored = std::all_of(unsavedGrants.begin(), unsavedGrants.end(),
                                    [](const auto& grants) { return EntryStored(grants.second.front()); });
    if (!stored) Player::SaveImmediatelyAfterImportantChange();
    iapService->DeliverPendingAgain();
}

bool GameIAPShop::OnIAPRestored(const std::string& sku) {
    Log("IAP: OnIAPRestored: " + sku);
    if (std::find(restorePurchasedItems.begin(), restorePurchasedItems.end(), sku) == restorePurchasedItems.end())
        restorePurchasedItems.push_back(sku);
    if (RetrySave(sku)) return true;
    if (unsavedGrants.count(sku)) return false;
    if (!waitingForInitialize && !requestingPurchase) return GrantRestored(sku);
    const IAPShopItem* registered = FindItemInAllItems(sku);
    if (registered && !registered->consumable &&
        std::find(currRestoreItems.begin(), currRestoreItems.end(), sku) == currRestoreItems.end())
        currRestoreItems.push_back(sku);
    return false;
}

void GameIAPShop::OnIAPRestoreFinished() {
    Log("IAP: OnIAPRestoreFinished");
    restored = true;
    if (IsManualRestore()) {
        HideInfo();
        showRestoredInfo = true;
    }
}

void GameIAPShop::StepRestorePurchasedItems() {
    if (waitingForInitialize || currRestoreItems.empty() || requestingPurchase) return;
    std::vector<std::string> queue;
    queue.swap(currRestoreItems);
    for (const std::string& sku : queue) GrantRestored(sku);
}

bool GameIAPShop::GrantRestored(const std::string& sku) {
    if (gameCallbacks) {
        shopItems.clear();
        gameCallbacks->FillShopItems(shopItems);
    }
    if (!FindSkuShopItem(sku)) {
        Log("IAP: StepRestorePurchasedItems -> already purchased non-consumable" + sku);
        // A consumable not sold here (a ship in the lobby) waits at the store for a shop
        // that sells it.
        const IAPShopItem* registered = FindItemInAllItems(sku);
        return !registered || !registered->consumable;
    }
    Log("IAP: StepRestorePurchasedItems -> purchasing " + sku);
    return OnPurchasedItem(sku, PurchaseLog::restore, true);
}

void GameIAPShop::StepRestoredInfo() {
    if (!showRestoredInfo) return;
    showRestoredInfo = false;
    if (restorePurchasedItems.empty()) ShowMessageOnDescription(Trl::Get("tIAPManualRestoreMsgNoItems"));
    else if (gameObject()->activeInHierarchy()) StartCoroutine(ShowRestoredItemsInfo(restorePurchasedItems));
}

Routine GameIAPShop::ShowRestoredItemsInfo(std::vector<std::string> ids) {
    Log("IAP: ShowRestoredItemsInfo cnt=" + std::to_string(ids.size()));
    size_t next = 0;
    while (true) {
        std::string text = Trl::Get("tIAPManualRestoreMsgRestoredItems");
        for (int i = 0; i < restoredNamesPerPage && next < ids.size(); ++i, ++next)
            text += "\n   " + Trl::Get("tName_" + ids[next]);
        const bool more = next < ids.size();
        if (more) text += "\n   ...";
        ShowMessageOnDescription(text);
        DevConsole::Log("IAP: restored items shown " + std::to_string(next) + " of " + std::to_string(ids.size()));
        if (!more) co_return;
        while (IsDescriptionShown()) co_await WaitForSeconds{restoredBoxLookSeconds};
    }
}

void GameIAPShop::OnManualRestore() {
    if (waitingForInitialize || !IsInitializationFinishedValid() || restored) return;
    RestoreItems();
    restored = true;
    ScreenWidgets::Show(manualRestoreButton, false);
}

void GameIAPShop::RestoreItems() {
    if (!iapService) return;
    if (IsManualRestore()) ShowRestoringPurchasesInfo();
    iapService->RestorePurchases();
}

void GameIAPShop::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType, int, int) {
    Log("IAP: RewardVideoAdFinishedCallback " + Bool(completed));
    if (!completed) return;
    const int gold = GetWatchRewardVideoAdGold();
    if (gameCallbacks) gameCallbacks->OnAddGoldReward(gold);
    DevConsole::Log("IAP: video reward " + std::to_string(gold) + " gold");
    if (gameObject()->activeInHierarchy()) FillShopItems();
}

void GameIAPShop::AddFreeBonusItemFromOtherSource() {
    ++addNextFreeBonusItemsCnt;
    Log("IAP: AddFreeBonusItemFromOtherSource " + std::to_string(addNextFreeBonusItemsCnt));
    for (GameIAPShop* shop : GameObject::FindObjectsOfType<GameIAPShop>())
        if (shop->IsShopScreenActive()) shop->FillShopItems();
}
