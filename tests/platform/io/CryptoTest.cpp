/*
 * Checks MD5 hex digests and Base64 in both directions against known values, then binary and UTF-8
 * round trips, and last the input that decoding must refuse. Decoding reports success as a bool
 * and replaces its output argument, leaving it empty on failure.
 */
#include "platform/io/Crypto.h"

#include <gtest/gtest.h>

namespace {

TEST(Crypto, Md5KnownDigests) {
    EXPECT_EQ(Crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Crypto::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Crypto::Md5Hex(std::string("a\0b", 3)), Crypto::Md5Hex(std::string("a\0b", 3)));
    EXPECT_NE(Crypto::Md5Hex(std::string("a\0b", 3)), Crypto::Md5Hex("a"));  // bytes after a zero count
}

TEST(Crypto, Base64KnownValuesAndRoundTrips) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Crypto::Base64Encode(plain), encoded);
        // The old content shows that decoding replaces the string and does not append, even when
        // the result is empty.
        std::string back = "junk";
        EXPECT_TRUE(Crypto::Base64Decode(encoded, back));
        EXPECT_EQ(back, plain);
    }

    std::string binary;
    for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i));
    // 256 + 3 = 259 bytes leave one byte over after 86 groups of three, so the round trip also
    // passes through "==" padding.
    binary += std::string("\0\0\xFF", 3);
    std::string back;
    ASSERT_TRUE(Crypto::Base64Decode(Crypto::Base64Encode(binary), back));
    EXPECT_EQ(back, binary);
    // The bits of FB FF split into 62, 63 and 60, which covers both "+" and "/" of the standard
    // alphabet.
    EXPECT_EQ(Crypto::Base64Encode("\xFB\xFF"), "+/8=");

    const std::string text = "za\u017c\u00f3\u0142\u0107 \u043f\u0440\u0438\u0432\u0435\u0442 \U0001F600|sku";
    ASSERT_TRUE(Crypto::Base64Decode(Crypto::Base64Encode(text), back));
    EXPECT_EQ(back, text);

    // White space inside is ignored.
    ASSERT_TRUE(Crypto::Base64Decode(" Zm9v\r\nYmFy\t", back));
    EXPECT_EQ(back, "foobar");
}

TEST(Crypto, MalformedBase64IsRejected) {
    // Covers missing, excess and misplaced padding, data after padding, the URL variant's "-" and
    // "_", and bytes above 0x7F.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zm9v!A==", "Zg==Zg==", "=Zg=", "Zm9vYg=a",
                            "Zm-_", "Zm9v\x80\x80\x80\x80", "Zm\0v"}) {
        SCOPED_TRACE(bad);
        std::string out = "junk";
        EXPECT_FALSE(Crypto::Base64Decode(bad, out));
        EXPECT_TRUE(out.empty());
    }
    std::string out;
    // A C string ends at its first zero, so the explicit length of 4 is what brings the zero byte
    // to the decoder.
    EXPECT_FALSE(Crypto::Base64Decode(std::string("Zm\0v", 4), out));
}

}  // namespace
