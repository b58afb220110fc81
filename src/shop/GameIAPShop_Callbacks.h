#pragma once
// What the shop sells and what each product does to the player state. The registration
// list is fixed (every product of the purchase store with its default dollar price); the
// shop list is built afresh on every fill from where the player is and what the player
// owns. Every source of a product (store, gold, restore, bonus, prize, account, promo
// code) goes through one granting pipeline that logs the purchase and saves at once.
// A component of the shop's scene object, which sets the icon materials.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "shop/IAPShopItem.h"

class Material;
template <class T> class TypeBuilder;

class GameIAPShop_Callbacks : public Component {
public:
    static inline const std::string prefix = "sku_galeborn2_";
    static inline const std::string prefix_gold = prefix + "gold_";
    static inline const std::string prefix_ship = prefix + "ship_";
    static inline const std::string prefix_repair_kit = prefix + "repair_kit_";
    static inline const std::string prefix_map = prefix + "map_";
    static inline const std::string prefix_captain = prefix + "captain_";

    static inline const std::string gold_1000 = prefix_gold + "1000", gold_2500 = prefix_gold + "2500",
                                     gold_4000 = prefix_gold + "4000", gold_20k = prefix_gold + "20k";
    static inline const std::string repair_kit_1 = prefix_repair_kit + "1", repair_kit_2 = prefix_repair_kit + "2";
    static inline const std::string premium_customization = prefix + "premium_customization";
    static inline const std::string remove_ads = prefix + "remove_ads";
    static inline const std::string map_florida = prefix_map + "florida", map_yukatan = prefix_map + "yukatan",
                                     map_puertorico = prefix_map + "puertorico",
                                     map_winwardislands = prefix_map + "winwardislands",
                                     map_southamerica = prefix_map + "southamerica", map_all = prefix_map + "all";
    static inline const std::string captain_brasken = prefix_captain + "brasken",
                                     captain_tamsyl = prefix_captain + "tamsyl",
                                     captain_ulvaric = prefix_captain + "ulvaric",
                                     captain_orrick = prefix_captain + "orrick";
    static inline const std::string starter_pack = prefix + "starter_pack", advanced_pack = prefix + "advanced_pack",
                                     mapplus_pack = prefix + "mapplus_pack";
    static inline const std::string gift_giver = prefix + "gift_giver", clan_leader = prefix + "clan_leader";
    static inline const std::string fake_reward = "sku_fake_reward";
    // Gold per dollar in the builds whose products are paid in gold.
    static constexpr int inappForGoldRatio = 1500;

    // The 32 products of the purchase store, in registration order.
    static void FillAllIAPShopItems(std::vector<IAPShopItem>& list);
    // The 11 ship products of the registration list.
    static void FillShipsIAPs(std::vector<IAPShopItem>& list);
    // The ship type ids of those products, in the same order.
    static void FillShipsIAPsIDs(std::vector<int>& ids);
    // Whether the configuration ("HiddenIAP", any number of lines of blank-separated ids)
    // hides the product.
    static bool IsHiddenIAP(std::string_view sku);

    // The products that can be bought now, in display order.
    void FillShopItems(std::vector<IAPShopItem>& list) const;
    // A fresh shop list's product with this id (ignoring case), or none.
    std::unique_ptr<IAPShopItem> FindIAPShopItemFromSku(std::string_view sku) const;
    // The granting pipeline: logs the purchase when the grant succeeded and the source
    // asks for it, then saves and uploads at once whatever happened. True when granted.
    static bool OnPurchasedItem(const IAPShopItem& item, std::string_view purchaseInfo, bool addToPurchaseLog);
    // Grants a product that came from the account (a prize, a restored item) or a promo
    // code; false, granting nothing, when it is not in the current shop list.
    bool AddSkuFromOtherSource(std::string_view sku, std::string_view purchaseInfo) const;
    // The gold of a rewarded video: added and saved.
    static void OnAddGoldReward(int gold);
    // The icon of a product (the gold icon, with an error, for an id it does not know).
    std::shared_ptr<Material> GetIconForSku(std::string_view sku) const;

    // The granting operations (true when something was granted).
    static bool PurchaseGold(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseShip(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseRepairKit(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseMap(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseMapID(int mapID);
    static bool PurchaseCaptain(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseStarterPack(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseAdvancedPack(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseMapPlusPack(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseNonConsumable(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseGiftPack(const IAPShopItem& item, const std::string& purchaseInfo);
    static bool PurchaseRubin(const IAPShopItem& item, const std::string& purchaseInfo);

    static void Describe(TypeBuilder<GameIAPShop_Callbacks>& type);

    std::shared_ptr<Material> iconGold, iconShip, iconMap, iconRepair, iconRemoveAds, iconGift, iconCustomization,
        iconClanLeader, iconStarterPack, iconAdvancedPack, iconMapPlusPack;
    std::shared_ptr<Material> iconCaptainBrasken, iconCaptainTamsyl, iconCaptainUlvaric, iconCaptainOrrick;
};
