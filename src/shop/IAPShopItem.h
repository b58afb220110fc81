#pragma once
// One product of the shop list: how it is paid, whether it can be bought again, its id
// and fallback price text, its row icon, and the operation that grants it with the value
// that operation uses (gold amount, ship type, map, captain or number of repair kits).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Material;

enum class IAPItemType : int {
    InAppPurchase = 0,           // through the store, or for gold in gold-priced builds
    GoldPrice = 1,               // `price` is a whole number of gold, paid without the store
    FreeWatchRewardVideoAd = 2,  // obtained by watching a rewarded video
};

struct IAPShopItem {
    // Grants the item; the text is the purchase log entry. True when something was granted.
    using Grant = std::function<bool(const IAPShopItem& item, const std::string& purchaseInfo)>;

    IAPShopItem(std::string sku, std::string_view price) : IAPShopItem(true, std::move(sku), price) {}
    IAPShopItem(bool consumable, std::string sku, std::string_view price)
        : IAPShopItem(IAPItemType::InAppPurchase, consumable, std::move(sku), price, nullptr, nullptr) {}
    IAPShopItem(IAPItemType type, bool consumable, std::string sku, std::string_view price,
                std::shared_ptr<Material> icon, Grant grant, int32_t value = 0)
        : type(type),
          consumable(consumable),
          sku(std::move(sku)),
          price(GetPlatformPrice(price)),
          iconMaterial(std::move(icon)),
          purchaseItemCallback(std::move(grant)),
          customValInt1(value) {}

    // The text before the first '/' ("2.49$/2.99$" gives "2.49$"), or the whole text.
    static std::string GetPlatformPrice(std::string_view price) {
        return std::string(price.substr(0, price.find('/')));
    }

    IAPItemType type = IAPItemType::InAppPurchase;
    bool consumable = true;
    std::string sku;
    std::string price;
    std::shared_ptr<Material> iconMaterial;
    Grant purchaseItemCallback;
    int32_t customValInt1 = 0;
    int32_t customValInt2 = 0;
    std::string customValStr1, customValStr2;
};
