// GameIAPShop: the free bonus item promotion: the configured promotion in force for this
// window, its queries, the grant after a store purchase and the promotion panel.
#include <string>

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "shop/FreeBonusPromotion.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/PurchaseLog.h"
#include "state/Player.h"
#include "state/Special.h"

namespace {
constexpr const char* promotionKey = "IAPFreeBonusItem";
constexpr const char* unlockSpecialKey = "IAPBonusUnlockSpecial";
constexpr const char* doublePromotionKey = "ShowOfferWallDoublePromotionInfo";
constexpr const char* anyProduct = "*";

// Pads to two digits: 7 gives "07", 12 stays "12".
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The invariant culture's short date and short time ("MM/dd/yyyy HH:mm").
std::string ShortDateTime(DateTime t) {
    // Built by hand, so the player's locale has no influence: 5 March 2031, 18:07 gives
    // "03/05/2031 18:07".
    return Two(t.month()) + "/" + Two(t.day()) + "/" + std::to_string(t.year()) + " " + Two(t.hour()) + ":" +
           Two(t.minute());
}
}  // namespace

// The source of every promotion query below. In a build that sells for gold it is empty and
// nothing is cached. Otherwise the first call chooses against the UTC time of that moment, and
// later calls return the same text for as long as the initialized flag stays set.
std::string GameIAPShop::GetCurrentFreeBonusItem() {
    if (Platform::inappsForGold) return {};
    // A query can come before started is set; the move then runs here, ahead of the choice.
    if (!started) ApplyGoldBuildMove();
    // A separate flag is needed because an empty string is a valid result; testing the string
    // would read the configuration again on each query.
    if (!initializedCurrentFreeBonusItemSku) {
        initializedCurrentFreeBonusItemSku = true;
        currentFreeBonusItemSku =
            FreeBonusPromotion::ChooseActive(GameConfig::GetConfigValues(promotionKey), DateTime::UtcNow());
        // An id that is neither "*" nor a number is a configuration error: no promotion.
        if (!currentFreeBonusItemSku.empty() && !FreeBonusPromotion::Id(currentFreeBonusItemSku)) {
            ::Log::Error("IAP: the free bonus promotion has no valid id: " + currentFreeBonusItemSku);
            // The cleared text is what stays cached, so the error is logged once per choice and
            // the queries see no promotion.
            currentFreeBonusItemSku.clear();
        }
    }
    return currentFreeBonusItemSku;
}

std::string GameIAPShop::GetFreeBonusItemSku() { return FreeBonusPromotion::Sku(GetCurrentFreeBonusItem()); }

// 0 also stands for "no promotion", so callers test the sku first.
int GameIAPShop::GetFreeBonusItemId() { return FreeBonusPromotion::Id(GetCurrentFreeBonusItem()).value_or(0); }

// Whether a purchase would earn the bonus now: not in multiplayer, not without a promotion, and
// not when a non-negative id is already marked as used. A negative id has no such limit.
bool GameIAPShop::HaveFreeBonusItem() {
    if (MultiplayerSession::instance || MultiplayerGame::instance) return false;
    if (GetFreeBonusItemSku().empty()) return false;
    const int id = GetFreeBonusItemId();
    return id < 0 || !Player::HaveUsedFreeBonusItem(id);
}

DateTime GameIAPShop::GetFreeBonusItemEndTime() { return FreeBonusPromotion::EndTime(GetCurrentFreeBonusItem()); }

// eSpecial::num means "no special": none is configured, or the player already holds it. The test
// for num comes first, so num is not looked up among the held specials.
eSpecial GameIAPShop::GetFreeBonusItemSpecial() {
    const eSpecial named = FreeBonusPromotion::SpecialNamed(GameConfig::GetConfigValue(unlockSpecialKey));
    if (named == eSpecial::num || Player::HeldSpecial().Has(ToInt(named))) return eSpecial::num;
    return named;
}

// Evaluated against the clock on each call, unlike the cached bonus choice.
bool GameIAPShop::IsShowOfferWallDoublePromotionInfo() {
    return FreeBonusPromotion::IsTimedFlagOn(GameConfig::GetConfigValue(doublePromotionKey), DateTime::UtcNow());
}

// Grants the bonus requested through addFreeBonusItem. With id 7 the first grant marks 7 as used
// and HaveFreeBonusItem then refuses the next; with id -1 nothing is marked and each request is
// granted.
void GameIAPShop::StepFreeBonus() {
    if (!addFreeBonusItem) return;
    // The request stays set while the purchasing window is open, so a later call picks it up.
    if (purchasingInfoWindow && purchasingInfoWindow->activeInHierarchy()) return;
    // Cleared before the check below, so a request without a usable promotion is dropped instead
    // of being retried.
    addFreeBonusItem = false;
    if (!HaveFreeBonusItem()) return;
    const std::string sku = GetFreeBonusItemSku();
    const int id = GetFreeBonusItemId();
    if (id >= 0) Player::SetUsedFreeBonusItem(id);
    // Read once, before the grant: the message below needs the value, and asking again once the
    // special is held would return num.
    const eSpecial special = GetFreeBonusItemSpecial();
    if (special != eSpecial::num) Player::HeldSpecial().SetPremiumSpecialBonus(ToInt(special));
    std::string message;
    if (sku == anyProduct) {
        Log("IAP: Adding next free bonus item id=" + std::to_string(id));
        // For "*" no product is granted here; the counter records one free item still to be
        // chosen, and an open shop is refilled to reflect it.
        ++addNextFreeBonusItemsCnt;
        if (IsShopScreenActive()) FillShopItems();
        message = Trl::Get("tIAPInfoGetBonusAnyItemNow");
        if (special != eSpecial::num) Player::SaveImmediatelyAfterImportantChange();
    } else {
        Log("IAP: Adding free bonus item id=" + std::to_string(id) + " sku=" + sku);
        OnPurchasedItem(sku, PurchaseLog::bonus, true);
        message = Trl::GetFormat("tIAPReceivedFreeBonusItem", Trl::Get("tName_" + sku));
    }
    if (special != eSpecial::num)
        message += "\n" + Trl::Get("tIAPInfoReceivedSpecial_" + FreeBonusPromotion::SpecialName(special));
    // The text is already translated and assembled, hence the variant that does not translate.
    Mission_UI::MessageBoxNoTranslate(message, false, {});
}

void GameIAPShop::FillBonusItemPromoInfo() {
    using ScreenWidgets::Print;
    if (!bonusItemPromoText1) return;
    const std::string sku = GetFreeBonusItemSku();
    // Tests the sku, not HaveFreeBonusItem, so a promotion already used keeps its headline and
    // gets the "used" line below.
    if (sku.empty()) {
        Print(bonusItemPromoText1.get(), Trl::Get("tIAPFreeBonusUnavailable"));
        Print(bonusItemPromoText2.get(), "");
        ScreenWidgets::Show(bonusItemPromoIcon.get(), false);
        return;
    }
    Print(bonusItemPromoText1.get(), sku == anyProduct
                                         ? Trl::Get("tIAPFreeBonusAnyItemMessage")
                                         : Trl::GetFormat("tIAPFreeBonusOtherItemMessage", Trl::Get("tName_" + sku)));
    std::string second;
    if (HaveFreeBonusItem()) {
        const bool unlimited = GetFreeBonusItemId() <= 0;
        const DateTime end = GetFreeBonusItemEndTime();
        // The minimum date means the promotion has no end to print.
        if (end.ticks() != DateTime::minValue.ticks())
            second = Trl::GetFormat(unlimited ? "tIAPGetBonusUnlimitedPurchaseTimeEnd" : "tIAPGetBonusOnePurchaseTimeEnd",
                                    ShortDateTime(end));
        else
            second = Trl::Get(unlimited ? "tIAPGetBonusUnlimitedPurchase" : "tIAPGetBonusOnePurchase");
        const eSpecial special = GetFreeBonusItemSpecial();
        if (special != eSpecial::num)
            second += "\n" + Trl::Get("tIAPInfoSpecial_" + FreeBonusPromotion::SpecialName(special));
    } else {
        second = Trl::Get("tIAPFreeBonusItemUsed");
    }
    Print(bonusItemPromoText2.get(), second);
    if (GameObject* icon = bonusItemPromoIcon.get()) {
        // Shown explicitly because the branch without a promotion hides it.
        ScreenWidgets::Show(icon, true);
        if (auto* r = icon->GetComponent<Renderer>())
            if (gameCallbacks)
                if (auto material = gameCallbacks->GetIconForSku(sku)) r->SetSharedMaterial(material);
    }
}
