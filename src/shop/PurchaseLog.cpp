/*
 * Builds the text of a purchase log entry; the Base64 step is a reversible encoding, not
 * encryption.
 */
#include "shop/PurchaseLog.h"

#include "frame/Platform.h"
#include "platform/io/Crypto.h"
#include "quests/QuestsManager.h"

std::string PurchaseLog::StoreName() {
    if (Platform::amazon) return "AMAZON";
    if (Platform::androidVexmart) return "VEXMART";
    if (Platform::androidOrvin) return "HUAWEI";
    return "GOOGLE";
}

// For example, "ship1" bought on the default store with no active quest action gives
// "ship1|GOOGLE|BUY|-1".
std::string PurchaseLog::PlainEntry(const std::string& sku, std::string_view purchaseInfo) {
    return sku + "|" + StoreName() + "|" + std::string(purchaseInfo) + "|" +
           std::to_string(QuestsManager::GetActiveActionUID());
}

std::string PurchaseLog::MakeEntry(const std::string& sku, std::string_view purchaseInfo) {
    return Crypto::Base64Encode(PlainEntry(sku, purchaseInfo));
}
