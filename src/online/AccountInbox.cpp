/*
 * Grants what reaches the account from outside the shop and builds the messages that tell the
 * player. A delivered text is split into items, those noted on the device are left out, and the
 * rest are granted by their prefix as blueprints, rubies, a free item or a shop item. The note is
 * written before the service is asked to forget the delivery, so the reset must follow the taking.
 * Promotion codes, merchant reports and tournament notices each keep their own mark or figures,
 * which are cleared or set as they are taken.
 */
#include "online/AccountInbox.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "frame/Trl.h"
#include "online/CloudSave_Utils.h"
#include "online/MultiplayerWWW.h"
#include "online/TournamentInfo.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/PurchaseLog.h"
#include "state/Cargo.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"

namespace {

constexpr std::string_view prizePrefix = "(prize)";
constexpr std::string_view plansPrefix = "plans=";
constexpr std::string_view rubiesPrefix = "rubins=";
constexpr std::string_view anyItem = "*";

bool ParseInt(const std::string& text, int& value) { return CloudSave_Utils::ParseInt(StringUtil::Trim(text), value); }

// The line of a blueprint item ("<type id>-<percent>"); empty for one that cannot be used.
std::string GrantPlans(const std::string& rest) {
    // "7-25" restores 25 percent of the plans of ship type 7. Any other number of parts, or a part
    // that is not a number, grants nothing.
    const std::vector<std::string> parts = StringUtil::Split(rest, '-');
    int id = 0, percent = 0;
    if (parts.size() != 2 || !ParseInt(parts[0], id) || !ParseInt(parts[1], percent)) return {};
    // The type is looked up before anything is granted, so an unknown id leaves the player's plans
    // untouched.
    const ShipDataElement* type = ShipData::GetOrNull(id);
    if (!type) return {};
    Player::RestoreShipPlans(id, percent);
    std::string line = Trl::GetFormat("tShipBlueprintsFor", std::to_string(percent), ShipData::GetTypeName(id),
                                      std::to_string(type->GetTotalGunsCount(true, true)));
    // Each item has a single line in the message, so line breaks inside the translation become
    // spaces.
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// The items of a delivered text, trimmed, empty ones left out.
std::vector<std::string> ItemsOf(const std::string& text) {
    std::vector<std::string> items;
    for (const std::string& raw : StringUtil::Split(text, ';'))
        if (std::string item = StringUtil::Trim(raw); !item.empty()) items.push_back(std::move(item));
    return items;
}

// The items of `text` not granted before: each noted item stands for one delivered item
// of the same text, wherever the service puts it (an item delivered twice is granted
// twice, once per delivery).
std::vector<std::string> NotYetGranted(const std::string& text) {
    // A multiset, because equal items count separately. With "A" noted and "A;A;B" delivered, the
    // first A uses up the note, and the second A and B are still to be granted.
    std::multiset<std::string> granted;
    for (std::string& item : ItemsOf(Prefs::GetString(AccountInbox::takenItemsKey))) granted.insert(std::move(item));
    std::vector<std::string> rest;
    for (std::string& item : ItemsOf(text)) {
        const auto noted = granted.find(item);
        if (noted != granted.end()) granted.erase(noted);
        else rest.push_back(std::move(item));
    }
    return rest;
}

}  // namespace

std::string AccountInbox::TakeDeliveredItems(const std::string& text, const GameIAPShop_Callbacks& shop) {
    const std::vector<std::string> rest = NotYetGranted(text);
    // ItemsOf drops empty entries on both sides, so a difference in the counts means that the note
    // held something back.
    if (rest.size() != ItemsOf(text).size()) Log::Info("AccountInbox: delivered items granted before, not again: " + text);
    bool prize = false, freeItem = false, any = false;
    std::string lines;
    // Taken by value, since the prize prefix is cut off the item below.
    for (std::string item : rest) {
        any = true;
        bool isPrize = false;
        if (StringUtil::StartsWithIgnoreCase(item, prizePrefix)) {
            // The rest of a prize goes through the same branches as other items:
            // "(prize)rubins=50" restores 50 rubies and marks the message as a prize.
            item = StringUtil::Trim(item.substr(prizePrefix.size()));
            isPrize = prize = true;
        }
        lines += "\n";
        if (item == anyItem) {
            lines += Trl::Get("tCloudAnyPremiumItemName");
            GameIAPShop::AddFreeBonusItemFromOtherSource();
            freeItem = true;
        } else if (StringUtil::StartsWithIgnoreCase(item, plansPrefix)) {
            lines += GrantPlans(item.substr(plansPrefix.size()));
        } else if (StringUtil::StartsWithIgnoreCase(item, rubiesPrefix)) {
            // Text after the prefix that is not a number grants no rubies and adds no label.
            int n = 0;
            if (ParseInt(item.substr(rubiesPrefix.size()), n)) {
                Player::RestoreRubies(n);
                lines += Trl::Get("tRubiesLabel") + " " + std::to_string(n);
            }
        } else {
            // A shop item is entered in the purchase log as a prize or as a restore, depending on
            // its prefix.
            shop.AddSkuFromOtherSource(item, isPrize ? PurchaseLog::prize : PurchaseLog::adminRestore);
            lines += Trl::Get("tName_" + item);
        }
    }
    // The note and the grants go to the store together, before the service is asked to
    // forget the items.
    Prefs::SetString(takenItemsKey, text);
    if (any) Player::SaveImmediatelyAfterImportantChange();
    // Saved even when nothing was granted, because the note may have changed all the same.
    if (!Prefs::Save()) Log::Error("AccountInbox: the delivered items' note was not saved");
    if (!any) return {};
    // A single prize among the items is enough to give the whole message the prize heading.
    std::string message = Trl::Get(prize ? "tInfoTournamentPrizeFromCloud" : "tInfoRestoredSkuItemsFromCloud") + lines;
    if (freeItem) message += "\n" + Trl::Get("tCloudConsumeAnyPremiumItemMessage");
    return message;
}

MultiplayerWWW* AccountInbox::ResetDeliveredItems() {
    // Remembers the note as it is at the time of the request. If another delivery is taken before
    // the answer arrives, the stored note differs and is kept, so those items are not granted
    // again. A refusal or a failed request keeps it too.
    const std::string noted = Prefs::GetString(takenItemsKey);
    return MultiplayerWWW::ResetAddSkuItems(
        [noted](bool ok) {
            if (!ok) {
                Log::Error("AccountInbox: the service did not forget the delivered items");
                return;
            }
            // Forgotten by the service: what it delivers next is new.
            if (Prefs::GetString(takenItemsKey) == noted) {
                Prefs::DeleteKey(takenItemsKey);
                Prefs::Save();
            }
        },
        [](MultiplayerWWWErrorCode) { Log::Error("AccountInbox: the delivered items' reset did not reach the service"); });
}

void AccountInbox::TakePromoItems(const GameIAPShop_Callbacks& shop) {
    if (!Prefs::HasKey(promoSkuKey)) return;
    for (const std::string& raw : StringUtil::Split(Prefs::GetString(promoSkuKey), ';')) {
        const std::string sku = StringUtil::Trim(raw);
        if (sku.empty()) continue;
        if (sku == anyItem) GameIAPShop::AddFreeBonusItemFromOtherSource();
        else shop.AddSkuFromOtherSource(sku, PurchaseLog::promo);
    }
    // Deleted after the loop, once each item has been handed over; the next call then stops at the
    // missing key.
    Prefs::DeleteKey(promoSkuKey);
    Prefs::Save();
}

std::string AccountInbox::TakeMerchantsReport() {
    // Returns before the figures are cleared, so a call made elsewhere leaves the report waiting
    // for a visit to one of the player's towns.
    if (!Player::IsPlayerTown(Player::area) || Player::infoMerchantsAutoGold == 0) return {};
    std::string text = Trl::Get("tMerchantAutoTradedInfo");
    const std::vector<int32_t>& cargo = Player::infoMerchantsAutoCargo;
    // Stops at the first index that is not a trade good, and lists only goods of which something
    // was sold.
    for (int good = 0; good < static_cast<int>(cargo.size()) && Cargo::IsGood(good); ++good)
        if (cargo[static_cast<std::size_t>(good)] > 0)
            text += "\n" + Cargo::GetName(good) + ": " + std::to_string(cargo[static_cast<std::size_t>(good)]);
    text += "\n" + Trl::GetFormat("tMerchantAutoGoldEarnedFormat", std::to_string(Player::infoMerchantsAutoGold),
                                  std::to_string(Player::infoMerchantsExtraAutoGold));
    // Counts how often the hint was shown: the stored values 0 to 4 still show it, and at 5 it no
    // longer appears.
    const int hints = Prefs::GetInt(merchantHintKey, 0);
    if (hints < merchantHintShows) {
        text += "\n\n" + Trl::Get("tMerchantAutoSettingsInfo");
        Prefs::SetInt(merchantHintKey, hints + 1);
    }
    // Comes after the text is complete, since the text is built from the figures that this clears.
    Player::ClearMerchantGuildReport();
    return text;
}

std::string AccountInbox::TakeTournamentNotice(const std::string& block) {
    if (block.empty()) return {};
    const std::shared_ptr<TournamentInfo> info = MultiplayerWWW::ParseTournamentInfo(block);
    if (!info) return {};
    // Each tournament has its own key, so id 12 is marked as "TournamentNotice_12" and does not
    // silence another one.
    const std::string key = tournamentNoticeKey + std::to_string(info->tournament_id);
    if (Prefs::HasKey(key)) return {};
    // Marked before the text is returned, so the notice counts as announced whether or not the
    // caller gets to show it.
    Prefs::SetInt(key, 1);
    Prefs::Save();
    return Trl::GetFormat("tNetNewTournamentNoticeMessage", info->official_name);
}
