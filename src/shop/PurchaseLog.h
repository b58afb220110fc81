#pragma once
// The purchase log entry of every product the shop grants: product id, the build's store
// name, where the product came from and the main quest's active action, joined by '|'
// and Base64-encoded. The log itself lives in Player (inAppPurchasesLog); a bought ship
// carries its entry in its record.
#include <string>
#include <string_view>

class PurchaseLog {
public:
    // Where a granted product came from (the entry's third field).
    static constexpr std::string_view buy = "BUY", restore = "RESTORE", bonus = "BONUS",
                                      goldPrice = "GOLDPRICE", prize = "PRIZE",
                                      adminRestore = "ADMIN_RESTORE", promo = "PROMO";

    // The store name of the build's flags: "AMAZON", "VEXMART", "HUAWEI" or "GOOGLE".
    static std::string StoreName();
    // The plain entry, before encoding ("-1" for the quest action when none is active).
    static std::string PlainEntry(const std::string& sku, std::string_view purchaseInfo);
    // The entry as stored: Base64 of the plain entry's UTF-8 bytes.
    static std::string MakeEntry(const std::string& sku, std::string_view purchaseInfo);
    // Whether a product from this source is written to the log (every source but a
    // purchase for gold).
    static bool IsLogged(std::string_view purchaseInfo) { return purchaseInfo != goldPrice; }
};
