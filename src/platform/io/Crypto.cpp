/*
 * MD5 and Base64 work through four OpenSSL functions looked up at run time and kept in one shared
 * CryptoLibrary. Its error text tells each public call whether the pointers may be used, and a
 * failed load is kept for the rest of the process, not tried again. Checks of the input that need
 * no library come first, so refused or blank Base64 text does not load it.
 */
#include "platform/io/Crypto.h"

#include <openssl/evp.h>

#include "platform/io/SharedLibrary.h"
#include "platform/log/Log.h"

namespace {

// libcrypto, opened at the first digest or Base64 rather than by the loader at process
// start: its thousands of symbols cost every start a millisecond and more, while most runs
// need it only at a login or in a save that holds encoded entries. The HTTP worker's TLS
// usually has it loaded by then.
struct CryptoLibrary {
    // decltype takes only the type from the OpenSSL header, so these members need no symbol of the
    // library at link time.
    decltype(&EVP_Digest) digest = nullptr;
    decltype(&EVP_md5) md5 = nullptr;
    decltype(&EVP_EncodeBlock) encodeBlock = nullptr;
    decltype(&EVP_DecodeBlock) decodeBlock = nullptr;
    std::string error;  // empty when every function above is set

    static const CryptoLibrary& Get() {
        static const CryptoLibrary library = Open();
        return library;
    }

private:
    static CryptoLibrary Open() {
        // Static, so that the library object outlives this call, as the pointers taken from it do.
        static SharedLibrary shared(GALEBORN_LIBCRYPTO_SONAME);
        CryptoLibrary l;
        shared.Resolve(l.digest, "EVP_Digest");
        shared.Resolve(l.md5, "EVP_md5");
        shared.Resolve(l.encodeBlock, "EVP_EncodeBlock");
        shared.Resolve(l.decodeBlock, "EVP_DecodeBlock");
        if (!shared.valid()) {
            // Pointers already found are dropped, so an error never stands beside a half-filled
            // set.
            l = CryptoLibrary{};
            l.error = shared.error();
            Log::Error("Crypto: " + l.error);
        }
        return l;
    }
};

// The limit keeps encoded sizes within an int as well: 2^30 bytes become 1431655768 characters,
// below 2^31 - 1.
constexpr std::size_t maxBytes = 1u << 30;

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view bytes) {
    const CryptoLibrary& crypto = CryptoLibrary::Get();
    if (!crypto.error.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (crypto.digest(bytes.data(), bytes.size(), digest, &size, crypto.md5(), nullptr) != 1) {
        Log::Error("Crypto::Md5Hex: the MD5 digest failed");
        return {};
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        // The high half goes first: byte 0x4F becomes "4f".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    return out;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
    // OpenSSL takes int lengths.
    if (bytes.size() > maxBytes) {
        Log::Error("Crypto::Base64Encode: " + std::to_string(bytes.size()) + " bytes is too large");
        return {};
    }
    const CryptoLibrary& crypto = CryptoLibrary::Get();
    if (!crypto.error.empty()) return {};
    // Each started group of 3 bytes takes 4 characters, so 4 bytes take 8. EVP_EncodeBlock also
    // writes a closing zero, which falls on the string's own terminator and is not in its count.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = crypto.encodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool Crypto::Base64Decode(std::string_view text, std::string& out) {
    // `text` must not view `out`, which is emptied before the text is read.
    out.clear();
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean.push_back(c);
    }
    if (clean.empty()) return true;
    if (clean.size() % 4 != 0 || clean.size() > maxBytes) return false;
    std::size_t padding = 0;
    // At least 4 characters are left here, so the index is valid. "QQ==" has padding 2, "QUI=" has
    // 1.
    if (clean.back() == '=') padding = clean[clean.size() - 2] == '=' ? 2 : 1;
    // Any '=' before the counted padding fails here, as the second character of "Q===" does.
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        if (!IsBase64Char(clean[i])) return false;
    }
    const CryptoLibrary& crypto = CryptoLibrary::Get();
    if (!crypto.error.empty()) return false;
    std::string bytes(clean.size() / 4 * 3, '\0');
    const int written = crypto.decodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(clean.data()),
                                        static_cast<int>(clean.size()));
    if (written < 0) return false;
    // EVP_DecodeBlock counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    out = std::move(bytes);
    return true;
}
