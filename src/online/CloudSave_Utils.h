#pragma once
// Text helpers of the online service shared by everything that talks to the game's
// servers: reading reply tags and blocks, key=value lists, error replies, digests, Base64,
// the secure scheme, the e-mail check and random strings. Stateless statics, game thread.
// The tag and block readers search the raw text; replies of the service are read through
// CloudSave_Reply, which does not let text inside a value pass for a marker or a tag.
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CloudSave_Utils {
public:
    // The value of the first tag that starts with `tagStart` (such as "<ACCOUNT_ID="): the
    // text up to the first ">" after it. False and an empty value when either is missing.
    static bool GetValueOfTag(std::string_view reply, std::string_view tagStart, std::string& value);
    // The same, read as a decimal 32-bit signed integer; false and 0 when absent or when the
    // value is not such a number.
    static bool GetIntValueOfTag(std::string_view reply, std::string_view tagStart, int& value);
    // The text between the first "<name>" and the first "</name>" after it; false and empty
    // when either is missing.
    static bool GetValueInsideTag(std::string_view reply, std::string_view name, std::string& value);
    // A whole text read as a decimal 32-bit signed integer; false and 0 otherwise. Defined
    // here, so that the reply reader needs nothing else of this class (its fuzz target).
    static bool ParseInt(std::string_view text, int& value) {
        value = 0;
        int parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
        value = parsed;
        return true;
    }
    // Every block of that name, in order, empty ones included.
    static std::vector<std::string> GetValuesInsideTags(std::string_view reply, std::string_view name);
    // Items split at `delimiter`, trimmed, empty ones skipped; each split at its first "="
    // (key and value trimmed; no "=" gives an empty value); a later key replaces an earlier.
    static std::map<std::string, std::string> ParseKeysAssignedValues(std::string_view text, char delimiter);
    // "<ERROR=" key ["#" ext] ">": true with key and ext; false and both empty without it.
    static bool ParseErrorCode(std::string_view reply, std::string& key, std::string& ext);

    // MD5 as 32 lowercase hexadecimal digits of the text's UTF-8 bytes.
    static std::string MD5_encrypt(std::string_view text);
    // MD5_encrypt of the text followed by the service's salt.
    static std::string MD5_encryptWithSalt(std::string_view text);
    // How every request encodes a value: the digest when `digest` is set, else unchanged
    // (the service's encryption switch is off).
    static std::string AES_encrypt(std::string_view text, bool digest = false);
    static std::string AES_decrypt(std::string_view text);

    static std::string EncodeBase64(std::string_view text);
    // Standard Base64 decoded; false and empty for text that is not Base64.
    static bool DecodeBase64(std::string_view text, std::string& decoded);

    // One "@" with a second part that has a dot and a non-empty last piece.
    static bool TestValidEmailFormat(std::string_view text);
    // The address with the secure scheme: returned unchanged when it begins with
    // "https://" (any case); a leading "http://" (any case) is dropped; then "https://"
    // goes in front. An address with another scheme thus keeps it behind "https://".
    static std::string GetUrlWithSecureProtocol(std::string_view url);
    // `length` characters drawn from A-Z and 0-9 with the engine's random generator.
    static std::string GenRandomString(int length);
};
