/*
 * Cuts fields out of server replies by plain forward searches and forwards digest, Base64 and
 * random-number work to the platform. The tag readers share one pattern: empty the output, find
 * the opening marker, find the end behind it, copy what lies between. Because the output is
 * emptied first, a false result never leaves an earlier value behind. GetIntValueOfTag builds on
 * GetValueOfTag and ParseInt, and the salted digest on the plain one.
 */
#include "online/CloudSave_Utils.h"

#include <string_view>

#include "online/CloudSave_Config.h"
#include "platform/math/Random.h"
#include "platform/io/Crypto.h"
#include "platform/text/StringUtil.h"

namespace {

constexpr std::string_view randomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view errorStart = "<ERROR=";

}  // namespace

// With "<ID=12>" and the start "<ID=", the marker is found at 0, the value begins at 4, the ">" is
// at 6, and the result is "12". The reply must not be a view into `value`, which is emptied before
// the search.
bool CloudSave_Utils::GetValueOfTag(std::string_view reply, std::string_view tagStart, std::string& value) {
    value.clear();
    const std::size_t start = reply.find(tagStart);
    if (start == std::string_view::npos) return false;
    const std::size_t from = start + tagStart.size();
    const std::size_t end = reply.find('>', from);
    if (end == std::string_view::npos) return false;
    value = std::string(reply.substr(from, end - from));
    return true;
}

bool CloudSave_Utils::GetIntValueOfTag(std::string_view reply, std::string_view tagStart, int& value) {
    // Set here because a missing tag short-circuits the && below, and ParseInt then never gets to
    // write the 0.
    value = 0;
    std::string text;
    return GetValueOfTag(reply, tagStart, text) && ParseInt(text, value);
}

bool CloudSave_Utils::GetValueInsideTag(std::string_view reply, std::string_view name, std::string& value) {
    value.clear();
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const std::size_t start = reply.find(open);
    if (start == std::string_view::npos) return false;
    const std::size_t from = start + open.size();
    // Searching from the end of the opening tag ignores a closing tag that stands before it.
    const std::size_t end = reply.find(close, from);
    if (end == std::string_view::npos) return false;
    value = std::string(reply.substr(from, end - from));
    return true;
}

std::vector<std::string> CloudSave_Utils::GetValuesInsideTags(std::string_view reply, std::string_view name) {
    std::vector<std::string> values;
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    std::size_t position = 0;
    while (position < reply.size()) {
        const std::size_t start = reply.find(open, position);
        if (start == std::string_view::npos) break;
        const std::size_t from = start + open.size();
        const std::size_t end = reply.find(close, from);
        // A block that is never closed ends the search; the values gathered so far are still
        // returned.
        if (end == std::string_view::npos) break;
        values.emplace_back(reply.substr(from, end - from));
        position = from + close.size();
    }
    return values;
}

// With ';' the text "a=1; b = x=y ;;c" gives a as "1", b as "x=y" and c as an empty value. The map
// sorts by key, so the order of the text is lost.
std::map<std::string, std::string> CloudSave_Utils::ParseKeysAssignedValues(std::string_view text, char delimiter) {
    std::map<std::string, std::string> result;
    for (const std::string& piece : StringUtil::Split(text, delimiter)) {
        const std::string item = StringUtil::Trim(piece);
        if (item.empty()) continue;
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) {
            result[item] = std::string();
        } else {
            result[StringUtil::Trim(std::string_view(item).substr(0, equals))] =
                StringUtil::Trim(std::string_view(item).substr(equals + 1));
        }
    }
    return result;
}

bool CloudSave_Utils::ParseErrorCode(std::string_view reply, std::string& key, std::string& ext) {
    key.clear();
    ext.clear();
    const std::size_t start = reply.find(errorStart);
    if (start == std::string_view::npos) return false;
    const std::size_t from = start + errorStart.size();
    const std::size_t end = reply.find('>', from);
    // A marker without its ">" still counts as an error: the key then starts out as the whole
    // reply.
    key = end == std::string_view::npos ? std::string(reply) : std::string(reply.substr(from, end - from));
    const std::size_t hash = key.find('#');
    // "<ERROR=Busy#30>" gives the key "Busy" and the ext "30". The ext must be copied before the
    // key is cut, since both come from the same string.
    if (hash != std::string::npos) {
        ext = key.substr(hash + 1);
        key.resize(hash);
    }
    return true;
}

std::string CloudSave_Utils::MD5_encrypt(std::string_view text) { return Crypto::Md5Hex(text); }

std::string CloudSave_Utils::MD5_encryptWithSalt(std::string_view text) {
    return MD5_encrypt(std::string(text) + CloudSave_Config::md5salt());
}

std::string CloudSave_Utils::AES_encrypt(std::string_view text, bool digest) {
    return digest ? MD5_encrypt(text) : std::string(text);
}

std::string CloudSave_Utils::AES_decrypt(std::string_view text) { return std::string(text); }

std::string CloudSave_Utils::EncodeBase64(std::string_view text) { return Crypto::Base64Encode(text); }

bool CloudSave_Utils::DecodeBase64(std::string_view text, std::string& decoded) {
    return Crypto::Base64Decode(text, decoded);
}

bool CloudSave_Utils::TestValidEmailFormat(std::string_view text) {
    const std::vector<std::string> parts = StringUtil::Split(text, '@');
    if (parts.size() != 2) return false;
    const std::vector<std::string> pieces = StringUtil::Split(parts[1], '.');
    // The size test comes first, so back() is not reached with fewer than two pieces.
    return pieces.size() >= 2 && !pieces.back().empty();
}

std::string CloudSave_Utils::GetUrlWithSecureProtocol(std::string_view url) {
    if (StringUtil::StartsWithIgnoreCase(url, "https://")) return std::string(url);
    if (StringUtil::StartsWithIgnoreCase(url, "http://")) url.remove_prefix(7);
    return "https://" + std::string(url);
}

std::string CloudSave_Utils::GenRandomString(int length) {
    std::string text;
    // A zero or negative length gives an empty string. The index relies on Range leaving out its
    // upper bound: 36 is passed, while the last valid index is 35.
    for (int i = 0; i < length; ++i)
        text += randomAlphabet[static_cast<std::size_t>(Random::Range(0, static_cast<int>(randomAlphabet.size())))];
    return text;
}
