/*
 * Builds a scripted purchase store from the developer's settings. The shop's own item list becomes
 * the catalogue, and the pending and owned orders are then picked from that catalogue, so it has
 * to be filled first. The caller gets null when the setting is off.
 */
#include "shop/IAPTestStore.h"

#include <string>
#include <vector>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "platform/store/ScriptedPurchaseStore.h"
#include "platform/text/StringUtil.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/IAPShopItem.h"

namespace {
using Store::ScriptedPurchaseStore;

// Letter case is ignored, and text that is none of the three words, a misspelt one included,
// approves.
ScriptedPurchaseStore::Answer ReadAnswer(const std::string& text) {
    if (StringUtil::EqualsIgnoreCase(text, "defer")) return ScriptedPurchaseStore::Answer::Defer;
    if (StringUtil::EqualsIgnoreCase(text, "refuse")) return ScriptedPurchaseStore::Answer::Refuse;
    if (StringUtil::EqualsIgnoreCase(text, "never")) return ScriptedPurchaseStore::Answer::Never;
    return ScriptedPurchaseStore::Answer::Approve;
}

// One order per listed product of the catalogue ("T-" + the setting's name and place).
std::vector<Store::Order> Orders(const std::vector<Store::Product>& catalogue, const char* key) {
    std::vector<Store::Order> orders;
    for (const std::string& sku : StringUtil::Split(GameConfig::DevModeValue(key), ' ')) {
        for (const Store::Product& p : catalogue)
            if (!sku.empty() && p.id == sku) {
                // A listed sku that is not in the catalogue yields no order and uses up no number:
                // if the first of two is unknown, the second gets "T-IAP_testStorePending-1". The
                // key in the id keeps pending and owned orders apart.
                Store::Order order;
                order.transactionId = std::string("T-") + key + "-" + std::to_string(orders.size() + 1);
                order.cart = {p};
                orders.push_back(order);
            }
    }
    return orders;
}
}  // namespace

std::unique_ptr<Store::PurchaseStore> IAPTestStore::FromDevMode() {
    const std::string on = GameConfig::DevModeValue("IAP_testStore");
    // Other values, such as "1" or "yes", switch the store on.
    if (on.empty() || on == "0" || StringUtil::EqualsIgnoreCase(on, "false")) return nullptr;
    auto store = std::make_unique<ScriptedPurchaseStore>();
    std::vector<IAPShopItem> registered;
    GameIAPShop_Callbacks::FillAllIAPShopItems(registered);
    // The sku doubles as the product's title. An item registered at "2.49$/2.99$" shows "2.49$
    // (test)", as its constructor has already cut the price at the slash.
    for (const IAPShopItem& item : registered)
        store->catalogue.push_back({item.sku, item.sku,
                                    item.consumable ? Store::ProductType::Consumable : Store::ProductType::NonConsumable,
                                    item.price + " (test)"});
    store->nextAnswer = ReadAnswer(GameConfig::DevModeValue("IAP_testStoreAnswer"));
    store->pending = Orders(store->catalogue, "IAP_testStorePending");
    store->confirmed = Orders(store->catalogue, "IAP_testStoreOwned");
    DevConsole::Log("IAP: the developer's test store is used");
    return store;
}
