#include "platform/text/Utf16.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

// Polish, German, Cyrillic, CJK, and an emoji outside the BMP (one surrogate pair).
const std::string polish = "za\u017c\u00f3\u0142\u0107";  // zażółć
const std::string german = "Stra\u00dfe";                  // Straße
const std::string russian = "\u041f\u0440\u0438\u0432\u0435\u0442";  // Привет
const std::string cjk = "\u4e2d\u6587\u5b57";               // 中文字
const std::string emojiText = "a\U0001F600b";                    // a😀b
const std::string fffd = "\uFFFD";

TEST(Utf16, LengthCountsUtf16Units) {
    struct Case {
        std::string text;
        int length;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {polish, 6},
        {german, 6},
        {russian, 6},
        {cjk, 3},
        {emojiText, 4},
        {"a\xFF" "b", 3},             // a stray byte is one replacement
        {"\xE2\x82", 1},             // truncated 3-byte sequence
        {"\xF0\x9F\x98", 1},         // truncated 4-byte sequence
        {"\xC0\xAF", 2},             // overlong form: two ill-formed bytes
        {"\xED\xA0\x80", 3},         // an encoded surrogate is not UTF-8
        {"\xF4\x90\x80\x80", 4},     // above U+10FFFF
        {"\xE2\x82" "A", 2},         // the byte that breaks a sequence is read again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16::Length(c.text), c.length);
        EXPECT_EQ(static_cast<int>(Utf16::ToUtf16(c.text).size()), c.length);
    }
}

TEST(Utf16, ConversionsRoundTripAndReplaceIllFormedInput) {
    for (const std::string& text : {polish, german, russian, cjk, emojiText, std::string("plain")}) {
        EXPECT_EQ(Utf16::ToUtf8(Utf16::ToUtf16(text)), text);
    }
    EXPECT_EQ(Utf16::ToUtf16(emojiText), (std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'b'}));
    EXPECT_EQ(Utf16::ToUtf8(Utf16::ToUtf16("a\xFF" "b\xE2\x82")), "a" + fffd + "b" + fffd);
    // Lone surrogates cannot be written in UTF-8.
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{u'x', char16_t(0xD83D)}), "x" + fffd);
    EXPECT_EQ(Utf16::ToUtf8(std::u16string{char16_t(0xDE00), u'y'}), fffd + "y");
}

TEST(Utf16, SubstringCutsByUnitsAndClamps) {
    struct Case {
        std::string text;
        int start, length;
        std::string expected;
    };
    const int all = 1000;
    const Case cases[] = {
        {"hello", 1, 3, "ell"},
        {"hello", 3, 10, "lo"},       // length clamped
        {"hello", -2, 2, "he"},       // start clamped to 0
        {"hello", 9, 2, ""},          // start past the end
        {"hello", 2, -1, ""},         // negative length
        {polish, 2, 3, "\u017c\u00f3\u0142"},
        {german, 4, all, "\u00dfe"},
        {russian, 3, all, "\u0432\u0435\u0442"},
        {cjk, 1, 1, "\u6587"},
        {emojiText, 1, 2, "\U0001F600"},
        {emojiText, 0, 2, "a" + fffd},  // cut after the high surrogate
        {emojiText, 2, all, fffd + "b"},  // cut before the low surrogate
        {emojiText, 2, 0, ""},
        {"a\xFF" "b", 1, 2, fffd + "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.start) + " " + std::to_string(c.length));
        EXPECT_EQ(Utf16::Substring(c.text, c.start, c.length), c.expected);
        // The cut keeps the counted length, whatever it cuts through.
        EXPECT_EQ(Utf16::Length(Utf16::Substring(c.text, c.start, c.length)), Utf16::Length(c.expected));
    }
    EXPECT_EQ(Utf16::Substring(russian, 4), "\u0435\u0442");
    EXPECT_EQ(Utf16::Substring(emojiText, 3), "b");
}

TEST(Utf16, IndexOfGivesUnitIndices) {
    struct Case {
        std::string text, needle;
        int start, expected;
    };
    const Case cases[] = {
        {"hello", "l", 0, 2},
        {"hello", "l", 3, 3},
        {"hello", "lo", 4, -1},
        {polish, "\u00f3\u0142", 0, 3},
        {russian, "\u0432\u0435\u0442", 0, 3},
        {cjk, "\u5b57", 0, 2},
        {emojiText, "b", 0, 3},
        {emojiText, "\U0001F600", 0, 1},
        {"abc", "", 0, 0},
        {"abc", "", 2, 2},
        {"abc", "", 7, 3},
        {"abc", "x", 0, -1},
        {"abc", "c", 5, -1},
        {"abc", "a", -4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.needle);
        EXPECT_EQ(Utf16::IndexOf(c.text, c.needle, c.start), c.expected);
    }
}

TEST(Utf16, CharAtReadsUnitsAndReportsOutOfRange) {
    EXPECT_EQ(Utf16::CharAt(polish, 2), char16_t(0x17C));
    EXPECT_EQ(Utf16::CharAt(emojiText, 1), char16_t(0xD83D));
    EXPECT_EQ(Utf16::CharAt(emojiText, 2), char16_t(0xDE00));
    EXPECT_EQ(Utf16::CharAt(emojiText, 3), u'b');
    LogCapture log;
    EXPECT_EQ(Utf16::CharAt(emojiText, 4), u'\0');
    EXPECT_EQ(Utf16::CharAt("abc", -1), u'\0');
    EXPECT_EQ(log.count(), 2u);
}

TEST(Utf16, CaseMappingOfCoveredScripts) {
    struct Case {
        std::string lower, upper;
    };
    const Case cases[] = {
        {"za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144", "ZA\u017b\u00d3\u0141\u0106 G\u0118\u015aL\u0104 JA\u0179\u0143"},
        {"\u00e4\u00f6\u00fc\u00e9\u00e8\u00e7\u00f8\u00e5", "\u00c4\u00d6\u00dc\u00c9\u00c8\u00c7\u00d8\u00c5"},
        {"\u043f\u0440\u0438\u0432\u0435\u0442 \u0451\u0436 \u0457\u0491", "\u041f\u0420\u0418\u0412\u0415\u0422 \u0401\u0416 \u0407\u0490"},
        {"\u03b1\u03b2\u03b3 \u03ac\u03ce", "\u0391\u0392\u0393 \u0386\u038f"},
        {"\u4e2d\U0001F600 123", "\u4e2d\U0001F600 123"},  // outside the coverage: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(Utf16::ToUpper(c.lower), c.upper);
        EXPECT_EQ(Utf16::ToLower(c.upper), c.lower);
    }
    // One-way and missing mappings.
    EXPECT_EQ(Utf16::ToUpper("stra\u00dfe"), "STRA\u00dfE");       // ß has no one-unit capital
    EXPECT_EQ(Utf16::ToUpper("\u03c2"), "\u03a3");                 // final sigma
    EXPECT_EQ(Utf16::ToLower("\u03a3"), "\u03c3");
    EXPECT_EQ(Utf16::ToUpper("\u00ff"), "\u0178");                 // ÿ is paired in Latin Extended-A
    EXPECT_EQ(Utf16::ToUpper("\u00b5"), "\u039c");                 // micro sign to capital mu
    EXPECT_EQ(Utf16::ToUpper("\u0131"), "\u0131");                 // dotless i never becomes 'I'
    EXPECT_EQ(Utf16::ToLower("\u0130"), "\u0130");                 // nor dotted İ 'i'
    EXPECT_EQ(Utf16::ToUpper("\u017f"), "\u017f");                 // long s stays
    EXPECT_EQ(Utf16::ToUpper("a\xFF"), "A" + fffd);
}

TEST(Utf16, CaseMappingPairsAreConsistent) {
    // Every letter's counterpart maps back to it, except the variants that share their
    // counterpart with another letter and only map one way.
    for (int c = 0; c <= 0xFFFF; ++c) {
        const auto ch = static_cast<char16_t>(c);
        const char16_t lower = Utf16::ToLower(ch);
        if (lower != ch && ch != 0x3F4) {  // capital theta symbol, lower case shared with U+0398
            EXPECT_EQ(Utf16::ToUpper(lower), ch) << std::hex << c;
        }
        const char16_t upper = Utf16::ToUpper(ch);
        if (upper != ch && Utf16::ToLower(upper) != ch) {
            const std::u16string oneWay = u"\u00b5\u03c2\u03d0\u03d1\u03d5\u03d6\u03f0\u03f1\u03f5";
            EXPECT_NE(oneWay.find(ch), std::u16string::npos) << std::hex << c;
        }
    }
}

TEST(Utf16, CharacterClasses) {
    for (const char16_t c : {u' ', u'\t', u'\n', u'\r', u'\v', u'\f', char16_t(0x85), char16_t(0xA0),
                             char16_t(0x1680), char16_t(0x2000), char16_t(0x200A), char16_t(0x2028),
                             char16_t(0x2029), char16_t(0x202F), char16_t(0x205F), char16_t(0x3000)}) {
        EXPECT_TRUE(Utf16::IsWhiteSpace(c)) << std::hex << int(c);
    }
    for (const char16_t c : {u'a', u'_', char16_t(0x1C), char16_t(0x200B), char16_t(0xFEFF), u'\0'}) {
        EXPECT_FALSE(Utf16::IsWhiteSpace(c)) << std::hex << int(c);
    }
    for (const char16_t c : {u'a', u'Z', u'0', u'9', u'\u00e9', u'\u00aa', u'\u0142', u'\u017f', u'\u03a9',
                             u'\u03c9', u'\u0436', u'\u04ff'}) {
        EXPECT_TRUE(Utf16::IsLetterOrDigit(c)) << std::hex << int(c);
    }
    for (const char16_t c : {u' ', u'_', u'-', u'\u00d7', u'\u00f7', u'\u00b2', u'\u0387', u'\u03f6',
                             u'\u0482', u'\u0483', u'\u4e2d', char16_t(0xD83D)}) {
        EXPECT_FALSE(Utf16::IsLetterOrDigit(c)) << std::hex << int(c);
    }
}

}  // namespace
