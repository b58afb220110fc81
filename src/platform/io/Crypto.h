#pragma once
// MD5 digests and Base64 of byte strings (game text is UTF-8, so the same calls serve
// text), on OpenSSL's EVP functions, whose library is opened at the first call. Stateless;
// owned by the io area.
#include <string>
#include <string_view>

class Crypto {
public:
    // 32 lowercase hexadecimal digits; empty, with an error logged, if OpenSSL fails or
    // cannot be loaded (then encoding gives empty text and decoding fails too).
    static std::string Md5Hex(std::string_view bytes);
    // Standard Base64 (RFC 4648 alphabet with '+' and '/'), '=' padded, no line breaks.
    static std::string Base64Encode(std::string_view bytes);
    // Strict standard Base64: padding is required (the length without white space is a
    // multiple of 4), '=' only at the end; space, tab, CR and LF anywhere are ignored.
    // Anything else fails: false, `out` empty. Empty text decodes to empty bytes.
    static bool Base64Decode(std::string_view text, std::string& out);
};
