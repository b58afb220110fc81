/*
 * Keeps the static session and converts account ids to player codes and back. An id gets a check
 * nibble above its 28 bits, is masked by XOR and written in base 26; reading reverses these steps
 * and compares the nibble. Both directions share GetAccountIDChecksum and uidMask, so changing
 * either would break codes already given out.
 */
#include "online/CloudSave_UserSession.h"

#include "online/CloudSave_Config.h"
#include "platform/core/TestResets.h"
#include "platform/log/Log.h"

namespace {

constexpr uint32_t maxAccountId = 0x0FFFFFFFu;  // 28 bits
constexpr uint32_t zeroIdNibble = 8;
constexpr uint32_t nibbleFlip = 8;
constexpr uint32_t digitSumWrap = 15;
constexpr int nibbleShift = 28;

}  // namespace

bool CloudSave_UserSession::IsLoggedIn() { return !logged_email.empty() && !logged_password.empty(); }

bool CloudSave_UserSession::IsEncryptionEstablished() {
    if (!CloudSave_Config::useEncryption) return true;
    return !publicModulus.empty() && !publicExponent.empty() && !AES_Key.empty() && !AES_IV.empty();
}

// A login reply overwrites only the values it carries, so without this the next account could
// inherit the last one's name or gifts.
void CloudSave_UserSession::clearUser() {
    logged_email.clear();
    logged_password.clear();
    logged_player_name.clear();
    logged_clan_tag.clear();
    add_sku_items.clear();
    add_player_gifts.clear();
    active_tournament_info.clear();
    active_tournament_info_saved.clear();
    active_challangesOfTheDay_info.clear();
    cloudSave.clear();
    logged_account_id = 0;
    logged_clan_id = 0;
    newsletter_agree = false;
    cloudSaveReceived = false;
}

void CloudSave_UserSession::clearUserAndSession() {
    clearUser();
    session_id.clear();
    publicModulus.clear();
    publicExponent.clear();
    AES_Key.clear();
    AES_IV.clear();
}

uint32_t CloudSave_UserSession::GetAccountIDChecksum(uint32_t id) {
    if (id > maxAccountId) {
        Log::Error("Account ID too big");
        return 0;
    }
    if (id == 0) return zeroIdNibble;
    uint32_t sum = 0;
    // Taking 15 off whenever the sum passes 15 keeps it within 1 to 15, so no other id shares the
    // 8 of id 0. For 789 the sum runs 9, 17 reduced to 2, then 9, and the flip gives 1.
    for (uint32_t rest = id; rest != 0; rest /= 10) {
        sum += rest % 10;
        if (sum > digitSumWrap) sum -= digitSumWrap;
    }
    return (sum & 15u) ^ nibbleFlip;
}

uint32_t CloudSave_UserSession::GetUIDFromAccountID(uint32_t id) {
    // Id 1234 has nibble 2, so 0x200004D2 becomes 0x7A3C9233 under the mask.
    return ((GetAccountIDChecksum(id) << nibbleShift) | (id & maxAccountId)) ^ uidMask;
}

std::string CloudSave_UserSession::GetStringUIDFromAccountID(uint32_t id) {
    uint32_t u = GetUIDFromAccountID(id);
    const uint32_t base = static_cast<uint32_t>(uidAlphabet.size());
    std::string code;
    while (u != 0) {
        code.insert(code.begin(), uidAlphabet[u % base]);
        if (u < base) break;
        u /= base;
    }
    while (code.size() < static_cast<std::size_t>(uidLength)) code.insert(code.begin(), 'A');
    // Padding with "A", which is digit 0, keeps the value. Seven letters are enough for 32 bits,
    // since 26 to the power 7 is about 8.03 billion.
    if (code.size() != static_cast<std::size_t>(uidLength)) Log::Error("suid - invalid length");
    return code;
}

bool CloudSave_UserSession::GetAccountIDFromStringUID(std::string_view suid, int32_t& id) {
    // Id 0 has a valid code too, so only the return value tells a failure.
    id = 0;
    if (suid.size() != static_cast<std::size_t>(uidLength)) return false;
    uint32_t u = 0;
    for (const char c : suid) {
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        const std::size_t value = uidAlphabet.find(upper);
        if (value == std::string_view::npos) return false;
        u = u * static_cast<uint32_t>(uidAlphabet.size()) + static_cast<uint32_t>(value);
    }
    u ^= uidMask;
    const uint32_t account = u & maxAccountId;
    if ((u >> nibbleShift) != GetAccountIDChecksum(account)) return false;
    id = static_cast<int32_t>(account);
    return true;
}

void CloudSave_UserSession::ResetForTests() {
    clearUserAndSession();
    minimumDelayBetweenSavesInMinutes = 1;
    everyCloudEnterLoginsToServer = false;
}

REGISTER_TEST_RESET(CloudSave_UserSession)
