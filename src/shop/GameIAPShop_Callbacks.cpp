/*
 * Builds the two product lists of the shop and turns a bought product into what the player
 * receives. One list registers products with their default prices; the other holds what is for
 * sale now, filtered by what the player owns, whether a lobby or match is running, the build and
 * the config. Each row of the second list carries its own grant function and one integer for it,
 * so a purchase runs from the row found there through OnPurchasedItem to that function, then to
 * the purchase log and the save. A grant function answers false when it gave nothing, and then no
 * log entry is written. Apart from the icons, the state lives in Player, the active ship and the
 * session singletons, so a list is only right at the moment it is filled.
 */
#include "shop/GameIAPShop_Callbacks.h"

#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Materials.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "shop/PurchaseLog.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Special.h"
#include "state/eCaptain.h"
#include "state/ePremiumMap.h"

REGISTER_COMPONENT(GameIAPShop_Callbacks, Component)

namespace {
// Stands in for a map id and means all maps; PurchaseMapID tests for it before it treats the id as
// a single map.
constexpr int allMaps = ToInt(ePremiumMap::num);
constexpr int firstMap = ToInt(ePremiumMap::Florida), lastMap = ToInt(ePremiumMap::Cuba);
constexpr int singleMapsForAll = 4;  // offered single maps that bring the all-maps product
constexpr int boughtCaptainLevel = 1;

using Item = IAPShopItem;
using Shop = GameIAPShop_Callbacks;

// The products sold through the store: id, consumable and the default dollar price.
struct Registered {
    std::string sku;
    bool consumable;
    const char* price;
};

// A ship product: the ship type it grants and its price text.
struct ShipProduct {
    // The same number forms the end of the product id and travels in the shop row as
    // customValInt1, from which PurchaseShip reads it.
    int type;
    // A text for display, not a number: some entries name two prices, as "2.49$/2.99$" does.
    const char* price;
};
// In registration order, with the default dollar prices.
constexpr ShipProduct registeredShips[] = {
    {881, "1.99$"},  {1981, "1.99$"}, {1081, "2.49$/2.99$"}, {1182, "2.49$/2.99$"}, {1286, "3.99$"}, {2081, "1.99$"},
    {2181, "1.99$"}, {2481, "1.99$"}, {1287, "4.99$"},       {2581, "3.99$"},       {2681, "4.49$/4.99$"},
};
// In the shop's display order, with the shop's fallback price texts.
constexpr ShipProduct shopShips[] = {
    {1287, "4.99$"}, {2681, "3.99$"}, {2581, "3.99$"}, {1286, "3.99$"}, {2081, "1.99$"},       {2181, "1.99$"},
    {2481, "1.99$"}, {881, "1.99$"},  {1981, "1.99$"}, {1081, "2.49$/2.99$"}, {1182, "2.49$/2.99$"},
};

std::string ShipSku(int type) { return Shop::prefix_ship + std::to_string(type); }

// True only when neither a multiplayer session nor a multiplayer game exists. Either one limits
// the shop to its gold products.
bool Outside() { return !MultiplayerSession::instance && !MultiplayerGame::instance; }

bool CaptainHeld(int id) { return Player::GetCaptainManifest(id) != nullptr; }

// Puts the captain aboard the active ship; false when a record holds it already, there is
// no active ship, or its captain slots are full.
bool AddCaptainToActiveShip(int id) {
    // This is the same test that takes a held captain off the shop list, so a captain cannot be
    // added twice, even through the map pack.
    if (CaptainHeld(id)) return false;
    Ship* ship = ShipControl::GetShip();
    if (!ship || !ship->manifest) return false;
    Manifest& m = *ship->manifest;
    // A ship that never had a captain may have no container yet, so one is made before the first
    // is added.
    if (!m.captains) m.captains = std::make_shared<Captains>();
    if (!m.captains->AddCaptain(id, boughtCaptainLevel, 0)) return false;
    // The flag and the changes counter are touched only after the captain is really aboard; a
    // refused captain returns above and signals no change.
    m.captains->updateCaptains = true;
    Player::RaiseChangesCounter();
    return true;
}

// May be null, so FillShopItems tests it before reading. The grants write through
// Player::HeldSpecial instead, which yields a reference.
Special* PlayerSpecial() { return Player::special.get(); }

void AddRepairKits(int n) {
    Player::HeldSpecial().AddRepairKit(n);
}

// A pack's ship, gold and repair kits.
bool GrantPack(int shipType, const std::string& purchaseInfo, int gold, int repairKits) {
    Player::CreateBoughtShip(shipType, purchaseInfo, true, false);
    Player::AddGold(gold);
    AddRepairKits(repairKits);
    return true;
}

// Builds one shop row. The value is what the grant function later reads as customValInt1: an
// amount of gold or kits, a ship type, a map or a captain id. A null grant becomes an empty Grant,
// which OnPurchasedItem tests before calling; the rewarded video row is the one that uses this.
Item Product(IAPItemType type, bool consumable, const std::string& sku, const char* price,
             std::shared_ptr<Material> icon, bool (*grant)(const Item&, const std::string&), int value) {
    return Item(type, consumable, sku, price, std::move(icon), grant ? Item::Grant(grant) : Item::Grant(), value);
}
}  // namespace

void GameIAPShop_Callbacks::Describe(TypeBuilder<GameIAPShop_Callbacks>& type) {
    type.Field("iconGold", &Shop::iconGold)
        .Field("iconShip", &Shop::iconShip)
        .Field("iconMap", &Shop::iconMap)
        .Field("iconRepair", &Shop::iconRepair)
        .Field("iconRemoveAds", &Shop::iconRemoveAds)
        .Field("iconGift", &Shop::iconGift)
        .Field("iconCustomization", &Shop::iconCustomization)
        .Field("iconClanLeader", &Shop::iconClanLeader)
        .Field("iconStarterPack", &Shop::iconStarterPack)
        .Field("iconAdvancedPack", &Shop::iconAdvancedPack)
        .Field("iconMapPlusPack", &Shop::iconMapPlusPack)
        .Field("iconCaptainBrasken", &Shop::iconCaptainBrasken)
        .Field("iconCaptainTamsyl", &Shop::iconCaptainTamsyl)
        .Field("iconCaptainUlvaric", &Shop::iconCaptainUlvaric)
        .Field("iconCaptainOrrick", &Shop::iconCaptainOrrick);
}

// ---- The registration list ----------------------------------------------------------

void GameIAPShop_Callbacks::FillAllIAPShopItems(std::vector<IAPShopItem>& list) {
    // Appends to the list in a fixed order: gold, maps and captains, then the ships, then kits,
    // flags and packs. Nothing is filtered by ownership or config here, so a product stays known
    // when the shop does not offer it. The consumable flag matters for restores: GameIAPShop
    // queues a non-consumable that arrives while it is busy, but leaves a consumable to the store.
    const std::vector<Registered> head = {
        {gold_1000, true, "0.99$"},          {gold_2500, true, "1.99$"},
        {gold_4000, true, "2.99$"},          {gold_20k, true, "7.99$"},
        {map_florida, false, "0.99$"},       {map_yukatan, false, "0.99$"},
        {map_puertorico, false, "0.99$"},    {map_winwardislands, false, "0.99$"},
        {map_southamerica, false, "0.99$"},  {map_all, false, "3.99$"},
        {captain_brasken, false, "0.99$"},   {captain_tamsyl, false, "0.99$"},
        {captain_ulvaric, false, "0.99$"},   {captain_orrick, false, "0.99$"},
    };
    const std::vector<Registered> tail = {
        {repair_kit_1, true, "0.99$"},          {repair_kit_2, true, "1.99$"},
        {premium_customization, false, "1.99$"}, {remove_ads, false, "0.99$"},
        {starter_pack, true, "5.99$"},          {advanced_pack, true, "8.99$"},
        {mapplus_pack, false, "6.99$"},
    };
    for (const Registered& r : head) list.emplace_back(r.consumable, r.sku, r.price);
    FillShipsIAPs(list);
    for (const Registered& r : tail) list.emplace_back(r.consumable, r.sku, r.price);
}

void GameIAPShop_Callbacks::FillShipsIAPs(std::vector<IAPShopItem>& list) {
    // Ships are registered as consumable, so owning one does not rule out buying the same type
    // again; the shop list does not drop owned ships either.
    for (const ShipProduct& ship : registeredShips) list.emplace_back(true, ShipSku(ship.type), ship.price);
}

void GameIAPShop_Callbacks::FillShipsIAPsIDs(std::vector<int>& ids) {
    std::vector<IAPShopItem> ships;
    FillShipsIAPs(ships);
    for (const IAPShopItem& s : ships) {
        int32_t id = 0;
        // Undoes ShipSku: for type 881 the id is the ship prefix followed by "881", so cutting off
        // the prefix leaves 881. The cut stays within the text because each id here was built with
        // that prefix.
        if (Invariant::TryParseInt(std::string_view(s.sku).substr(prefix_ship.size()), id)) ids.push_back(id);
    }
}

bool GameIAPShop_Callbacks::IsHiddenIAP(std::string_view sku) {
    // The config may hold several such lines, each with several ids split by spaces. A whole word
    // must match, ignoring case, so part of an id hides nothing.
    for (const std::string& line : GameConfig::GetConfigValues("HiddenIAP"))
        for (const std::string& word : StringUtil::Split(line, ' '))
            if (StringUtil::EqualsIgnoreCase(word, sku)) return true;
    return false;
}

// ---- The shop list ------------------------------------------------------------------

void GameIAPShop_Callbacks::FillShopItems(std::vector<IAPShopItem>& list) const {
    // Rows are appended, and this mark keeps the hidden-product filter at the end away from rows
    // the caller already had. GameIAPShop clears its list first to get a fresh one.
    const size_t first = list.size();
    const IAPItemType buy = IAPItemType::InAppPurchase;
    const bool outside = Outside();
    Special* special = PlayerSpecial();
    if (outside) {
        for (const ShipProduct& ship : shopShips)
            list.push_back(Product(buy, true, ShipSku(ship.type), ship.price, iconShip, &PurchaseShip, ship.type));
        // Ties each captain's product id to the captain granted and to the icon shown. It holds
        // pointers to the members, so a row copies an icon only when the captain is offered.
        const std::pair<const std::string*, std::pair<eCaptain, const std::shared_ptr<Material>*>> captains[] = {
            {&captain_brasken, {eCaptain::Brasken, &iconCaptainBrasken}},
            {&captain_tamsyl, {eCaptain::Tamsyl, &iconCaptainTamsyl}},
            {&captain_ulvaric, {eCaptain::Ulvaric, &iconCaptainUlvaric}},
            {&captain_orrick, {eCaptain::Orrick, &iconCaptainOrrick}},
        };
        for (const auto& [sku, captain] : captains) {
            const int id = static_cast<int>(captain.first);
            if (!CaptainHeld(id)) list.push_back(Product(buy, false, *sku, "0.99$", *captain.second, &PurchaseCaptain, id));
        }
        // The video row appears only while an ad can be shown, so the list can differ between two
        // fills without any purchase.
        if (AdsManager::CanShowRewardedVideo(eVideoRewardType::normal))
            list.push_back(Product(IAPItemType::FreeWatchRewardVideoAd, false, fake_reward, "100", iconGold, nullptr, 0));
    }
    // In gold-priced builds gold is the currency itself and is not sold. During a lobby or match
    // such a build therefore lists nothing at all.
    if (!Platform::inappsForGold) {
        list.push_back(Product(buy, true, gold_1000, "1.49$/1.99$", iconGold, &PurchaseGold, 1000));
        list.push_back(Product(buy, true, gold_2500, "1.99$", iconGold, &PurchaseGold, 2500));
        list.push_back(Product(buy, true, gold_4000, "2.99$", iconGold, &PurchaseGold, 4000));
        list.push_back(Product(buy, true, gold_20k, "7.99$", iconGold, &PurchaseGold, 20000));
    }
    if (outside) {
        // The two flags treat a missing Special differently: customization needs one to be
        // offered, while ad removal just below is offered without it.
        if (special && !special->HasPremiumCustomization())
            list.push_back(Product(buy, false, premium_customization, "1.99$", iconCustomization,
                                   &PurchaseNonConsumable, 1));
        list.push_back(Product(buy, true, repair_kit_1, "0.99$", iconRepair, &PurchaseRepairKit, 10));
        list.push_back(Product(buy, true, repair_kit_2, "1.99$", iconRepair, &PurchaseRepairKit, 30));
        if (!(special && special->HasRemovedAds()) && !Platform::noAds && !Platform::inappsForGold)
            list.push_back(Product(buy, false, remove_ads, "0.99$", iconRemoveAds, &PurchaseNonConsumable, 1));

        // Indexed by the map id minus firstMap, so the order here must follow ePremiumMap from
        // Florida to SouthAmerica. A changed order would sell one map under another's product id.
        const std::string* maps[] = {&map_florida, &map_yukatan, &map_puertorico, &map_winwardislands,
                                     &map_southamerica};
        size_t firstMapAt = list.size();
        int offered = 0;
        for (int m = firstMap; m <= ToInt(ePremiumMap::SouthAmerica); ++m) {
            // A map drops out when it is owned, and also when all its towns are already uncovered,
            // since buying it would then reveal no town.
            if (Player::HasPremiumMap(m) || Player::AreAllTownsFromPremiumMapUncovered(m)) continue;
            // Remembers where the first offered map goes, before it is pushed, so that the
            // all-maps product can be placed ahead of the single ones.
            if (offered++ == 0) firstMapAt = list.size();
            list.push_back(Product(buy, false, *maps[m - firstMap], "0.99$", iconMap, &PurchaseMap, m));
        }
        // With one of the five maps gone, four are offered and the all-maps product and the map
        // pack appear; with two gone, three are offered and neither does. Maps hidden by config
        // still count, because hiding comes last.
        const bool allOffered = offered >= singleMapsForAll;
        if (allOffered)
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(firstMapAt),
                        Product(buy, false, map_all, "3.99$", iconMap, &PurchaseMap, allMaps));
        if (!GameConfig::GetConfigValueAsBool("IAPDontUsePacks")) {
            list.push_back(Product(buy, true, starter_pack, "5.99$", iconStarterPack, &PurchaseStarterPack, 0));
            list.push_back(Product(buy, true, advanced_pack, "8.99$", iconAdvancedPack, &PurchaseAdvancedPack, 0));
            if (allOffered)
                list.push_back(Product(buy, false, mapplus_pack, "6.99$", iconMapPlusPack, &PurchaseMapPlusPack, 0));
        }
    }
    list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                              [](const IAPShopItem& i) { return IsHiddenIAP(i.sku); }),
               list.end());
}

std::unique_ptr<IAPShopItem> GameIAPShop_Callbacks::FindIAPShopItemFromSku(std::string_view sku) const {
    std::vector<IAPShopItem> list;
    FillShopItems(list);
    // The search ignores case, but the row returned keeps the list's own spelling.
    // PurchaseNonConsumable relies on that, as it compares ids exactly. A product owned, hidden or
    // not sold in the present situation is not found.
    for (IAPShopItem& item : list)
        if (StringUtil::EqualsIgnoreCase(item.sku, sku)) return std::make_unique<IAPShopItem>(std::move(item));
    return nullptr;
}

// ---- Granting -----------------------------------------------------------------------

bool GameIAPShop_Callbacks::OnPurchasedItem(const IAPShopItem& item, std::string_view purchaseInfo,
                                            bool addToPurchaseLog) {
    DevConsole::Log("IAP: callback OnPurchasedItem " + item.sku);
    const std::string entry = PurchaseLog::MakeEntry(item.sku, purchaseInfo);
    bool granted = false;
    if (item.purchaseItemCallback) {
        // The grant function receives the finished log entry, not the bare purchase info, although
        // its parameter is named purchaseInfo. Bought ships are thus created with the same text
        // that goes into the purchase log.
        granted = item.purchaseItemCallback(item, entry);
        if (!Outside()) Player::AfterTransationInMultiplayerShop();
        // Logged only after a successful grant, and before the save below, so that one save holds
        // both the goods and the entry. GameIAPShop looks for this entry in the stored game to
        // decide whether an order may be confirmed; saving first would make it miss.
        if (addToPurchaseLog && PurchaseLog::IsLogged(purchaseInfo) && granted) Player::AddInAppPurchaseLog(entry);
    }
    // Runs even when nothing was granted. For a product bought with gold the price was taken
    // beforehand and no entry is written, so this save is what records it.
    Player::SaveImmediatelyAfterImportantChange();
    return granted;
}

bool GameIAPShop_Callbacks::AddSkuFromOtherSource(std::string_view sku, std::string_view purchaseInfo) const {
    DevConsole::Log("IAP: AddSkuFromOtherSource " + std::string(sku));
    std::unique_ptr<IAPShopItem> item = FindIAPShopItemFromSku(sku);
    if (!item) {
        DevConsole::Log("IAP: AddSkuFromOtherSource - not found " + std::string(sku));
        return false;
    }
    // The request to log is passed on, but PurchaseLog::IsLogged still decides by the purchase
    // info whether an entry is written.
    return OnPurchasedItem(*item, purchaseInfo, true);
}

void GameIAPShop_Callbacks::OnAddGoldReward(int gold) {
    DevConsole::Log("IAP: callback OnAddGoldReward " + std::to_string(gold));
    // A reward bypasses OnPurchasedItem: it leaves no purchase log entry and uses the save meant
    // for rewards.
    Player::AddGold(gold);
    Player::SaveAfterReward();
}

std::shared_ptr<Material> GameIAPShop_Callbacks::GetIconForSku(std::string_view sku) const {
    auto starts = [&](const std::string& p) { return StringUtil::StartsWithIgnoreCase(sku, p); };
    auto is = [&](const std::string& id) { return StringUtil::EqualsIgnoreCase(sku, id); };
    // "*" is the promotion value that names no single product, so it gets the gold icon. Whole
    // families are matched by prefix first, and the remaining products by their full id.
    if (sku == "*" || starts(prefix_gold)) return iconGold;
    if (starts(prefix_ship)) return iconShip;
    if (starts(prefix_repair_kit)) return iconRepair;
    if (starts(prefix_map)) return iconMap;
    if (is(premium_customization)) return iconCustomization;
    if (is(gift_giver)) return iconGift;
    if (is(clan_leader)) return iconClanLeader;
    if (is(remove_ads)) return iconRemoveAds;
    if (is(captain_brasken)) return iconCaptainBrasken;
    if (is(captain_tamsyl)) return iconCaptainTamsyl;
    if (is(captain_ulvaric)) return iconCaptainUlvaric;
    if (is(captain_orrick)) return iconCaptainOrrick;
    Log::Error("GetIconForSku - unknown sku " + std::string(sku));
    return iconGold;
}

bool GameIAPShop_Callbacks::PurchaseGold(const IAPShopItem& item, const std::string&) {
    Player::AddGold(item.customValInt1);
    return true;
}

bool GameIAPShop_Callbacks::PurchaseShip(const IAPShopItem& item, const std::string& purchaseInfo) {
    // The type is checked before anything is created, and the id is compared as well, so a record
    // of another type is never taken for the one bought. On failure the false result keeps the
    // purchase out of the log.
    const ShipDataElement* type = ShipData::GetOrNull(item.customValInt1);
    if (!type || type->id != item.customValInt1) {
        const std::string line = "IAP: Not found ship " + std::to_string(item.customValInt1) + " bought as " + item.sku;
        DevConsole::Log(line);
        Log::Error(line);
        return false;
    }
    Player::CreateBoughtShip(item.customValInt1, purchaseInfo, true, false);
    return true;
}

bool GameIAPShop_Callbacks::PurchaseRepairKit(const IAPShopItem& item, const std::string&) {
    AddRepairKits(item.customValInt1);
    return true;
}

bool GameIAPShop_Callbacks::PurchaseMap(const IAPShopItem& item, const std::string&) {
    return PurchaseMapID(item.customValInt1);
}

// Returns true only when at least one map was new. A player holding all but one map gets that one
// and true; a player holding them all gets false, and no purchase is logged.
bool GameIAPShop_Callbacks::PurchaseMapID(int mapID) {
    if (mapID != allMaps) {
        if (Player::HasPremiumMap(mapID)) return false;
        Player::AddPremiumMap(mapID);
        return true;
    }
    bool added = false;
    // Runs up to Cuba, while the single products end at SouthAmerica, so the all-maps purchase is
    // not just the sum of the maps sold singly.
    for (int m = firstMap; m <= lastMap; ++m) {
        if (Player::HasPremiumMap(m)) continue;
        Player::AddPremiumMap(m);
        added = true;
    }
    return added;
}

bool GameIAPShop_Callbacks::PurchaseCaptain(const IAPShopItem& item, const std::string&) {
    // Fails without an active ship or a free captain slot; OnPurchasedItem then logs nothing and
    // reports the product as not granted.
    return AddCaptainToActiveShip(item.customValInt1);
}

bool GameIAPShop_Callbacks::PurchaseStarterPack(const IAPShopItem&, const std::string& purchaseInfo) {
    return GrantPack(1286, purchaseInfo, 3000, 20);
}

bool GameIAPShop_Callbacks::PurchaseAdvancedPack(const IAPShopItem&, const std::string& purchaseInfo) {
    return GrantPack(1287, purchaseInfo, 10000, 50);
}

bool GameIAPShop_Callbacks::PurchaseMapPlusPack(const IAPShopItem&, const std::string&) {
    // The results of the maps and captains are ignored on purpose of the return value below: parts
    // already held add nothing, the others are still given, and the pack counts as granted. A
    // player with every map but no customization still gets the customization and true.
    PurchaseMapID(allMaps);
    Special& s = Player::HeldSpecial();
    s.SetPremiumCustomization();
    s.SetRemovedAds();
    AddCaptainToActiveShip(ToInt(eCaptain::Tamsyl));
    AddCaptainToActiveShip(ToInt(eCaptain::Orrick));
    return true;
}

bool GameIAPShop_Callbacks::PurchaseNonConsumable(const IAPShopItem& item, const std::string&) {
    Special& s = Player::HeldSpecial();
    // Sets a flag only when it is not held yet. A second delivery of the same product returns
    // false and so adds no second log entry.
    auto grant = [](bool held, auto set) {
        if (held) return false;
        set();
        return true;
    };
    if (item.sku == remove_ads) return grant(s.HasRemovedAds(), [&] { s.SetRemovedAds(); });
    if (item.sku == premium_customization)
        return grant(s.HasPremiumCustomization(), [&] { s.SetPremiumCustomization(); });
    if (item.sku == gift_giver) return grant(s.HasPremiumGiftGiver(), [&] { s.SetPremiumGiftGiver(); });
    if (item.sku == clan_leader) return grant(s.HasPremiumClanLeader(), [&] { s.SetPremiumClanLeader(); });
    return false;
}

bool GameIAPShop_Callbacks::PurchaseGiftPack(const IAPShopItem& item, const std::string&) {
    // Here customValInt1 selects a pack size, unlike gold and repair kits, where it is the amount
    // itself.
    if (item.customValInt1 == 1) {
        AddRepairKits(8);
        Player::AddGold(1000);
    } else if (item.customValInt1 == 2) {
        AddRepairKits(15);
        Player::AddGold(3000);
    }
    return true;
}

bool GameIAPShop_Callbacks::PurchaseRubin(const IAPShopItem& item, const std::string&) {
    // As with gold, customValInt1 is the amount, and the grant reports success without a
    // condition.
    Player::PurchaseRubies(item.customValInt1);
    return true;
}
