#include "state/Player.h"

#include "platform/io/Prefs.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Special.h"
#include "state/Upgrade.h"

bool Player::HasRemovedAds() {
    if (initialized) return special && special->HasRemovedAds();
    std::string record = Prefs::GetString(saveKey);
    if (record.empty()) return false;
    // Field 3 of the record carries the removed-ads counter on its own.
    auto fields = StringUtil::Split(record, ';');
    if (fields.size() < 4) return false;
    int32_t value = 0;
    return Invariant::TryParseInt(fields[3], value) && value != 0;
}

void Player::ResetForTests() {
    initialized = false;
    special.reset();
    flag = 22;
    pirateFlags.reset();
    canShowAdsInCurrentTrip = false;
}
