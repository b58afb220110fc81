/*
 * Checks the UTF-8 string helpers for comparing, trimming, splitting, joining, replacing and log
 * escaping. Tables of cases run in loops, with the current text or case name attached so that a
 * failure points to its row, and odd inputs follow one by one. Many inputs are Polish, Cyrillic or
 * Greek, because a helper that worked byte by byte could pass on ASCII and still break there. The
 * tests share no state and can run in any order.
 */
#include "platform/text/StringUtil.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

using Fields = std::vector<std::string>;

TEST(StringUtil, CompareOrdinalIgnoreCase) {
    struct Case {
        std::string a, b;
        int expected;
    };
    const Case cases[] = {
        {"abc", "ABC", 0},
        {"", "", 0},
        {"abc", "abd", -1},
        {"b", "A", 1},
        {"ab", "abc", -1},
        {"", "a", -1},
        {"_", "a", 1},  // compared upper-cased: '_' (5F) after 'A' (41)
        {"Za\u017c\u00f3\u0142\u0107", "ZA\u017b\u00d3\u0141\u0106", 0},
        {"\u043f\u0440\u0438\u0432\u0435\u0442", "\u041f\u0420\u0418\u0412\u0415\u0422", 0},
        {"\u03c3\u03bf\u03c6\u03cc\u03c2", "\u03a3\u039f\u03a6\u038c\u03a3", 0},  // final sigma folds too
        {"\u00e9", "z", 1},            // É (C9) after Z
        {"abc\u00e9", "ABC\u00c9x", -1},
        {"\u0131", "I", 1},            // no Turkish folding
        {"a\U0001F600", "a\uFFFF", -1},  // UTF-16 order: surrogates before U+FFFF
        {"\xFF", "\xFE", 0},           // both read as U+FFFD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(StringUtil::CompareOrdinalIgnoreCase(c.a, c.b), c.expected);
        // Swapping the arguments must exactly negate the result, so callers get -1, 0 or 1 and not
        // a raw difference: "ab" against "abc" gives -1, and "abc" against "ab" gives 1.
        EXPECT_EQ(StringUtil::CompareOrdinalIgnoreCase(c.b, c.a), -c.expected);
        // Equality has to agree with a zero comparison, or a lookup and a sort over the same names
        // would disagree.
        EXPECT_EQ(StringUtil::EqualsIgnoreCase(c.a, c.b), c.expected == 0);
    }
}

TEST(StringUtil, PrefixSuffixAndContainsAreOrdinal) {
    EXPECT_TRUE(StringUtil::StartsWith("tShip_Name", "tShip_"));
    EXPECT_FALSE(StringUtil::StartsWith("tShip_Name", "tship_"));
    EXPECT_TRUE(StringUtil::StartsWith("abc", ""));
    EXPECT_FALSE(StringUtil::StartsWith("ab", "abc"));
    EXPECT_TRUE(StringUtil::EndsWith("save.dat", ".dat"));
    // A part longer than the text is a plain false, so the length has to be checked before the
    // tail is compared.
    EXPECT_FALSE(StringUtil::EndsWith("dat", "save.dat"));
    EXPECT_TRUE(StringUtil::Contains("\u017c\u00f3\u0142w", "\u00f3\u0142"));
    EXPECT_FALSE(StringUtil::Contains("abc", "C"));
}

// Prefixes and suffixes are measured in UTF-16 units, so a non-ASCII character that is
// two bytes in UTF-8 and one unit in UTF-16 counts once; case folds across scripts.
TEST(StringUtil, PrefixSuffixIgnoringCase) {
    struct Case {
        const char* text;
        const char* part;
        bool startsWith, endsWith;
    };
    const Case cases[] = {
        {.text = "HTTPS://host", .part = "https://", .startsWith = true, .endsWith = false},
        {.text = "tShip_Name", .part = "TSHIP_", .startsWith = true, .endsWith = false},
        {.text = "\u00c9cole", .part = "\u00e9c", .startsWith = true, .endsWith = false},
        {.text = "ma\u00cfs", .part = "\u00efS", .startsWith = false, .endsWith = true},
        {.text = "file.TXT", .part = ".txt", .startsWith = false, .endsWith = true},
        {.text = "ab", .part = "abc", .startsWith = false, .endsWith = false},
        {.text = "abc", .part = "", .startsWith = true, .endsWith = true},
        // "é" is one unit: the first unit of "éa" is not "e".
        {.text = "\u00e9a", .part = "e", .startsWith = false, .endsWith = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.part);
        EXPECT_EQ(StringUtil::StartsWithIgnoreCase(c.text, c.part), c.startsWith);
        EXPECT_EQ(StringUtil::EndsWithIgnoreCase(c.text, c.part), c.endsWith);
    }
}

TEST(StringUtil, TrimWhiteSpaceAndCharacterSets) {
    struct Case {
        std::string text, both, start, end;
    };
    // The columns hold the text, then the result of trimming both ends, the start only and the end
    // only. White space here is the Unicode kind: U+00A0, U+2003, U+2028 and U+3000 go as well as
    // tabs and line breaks, while blanks inside the text stay.
    const Case cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"\t\r\n x\u00a0", "x", "x\u00a0", "\t\r\n x"},
        {"\u3000\u2003\u017c\u2028", "\u017c", "\u017c\u2028", "\u3000\u2003\u017c"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\u200bx", "\u200bx", "\u200bx", "\u200bx"},  // zero width space is not white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::Trim(c.text), c.both);
        EXPECT_EQ(StringUtil::TrimStart(c.text), c.start);
        EXPECT_EQ(StringUtil::TrimEnd(c.text), c.end);
    }
    EXPECT_EQ(StringUtil::Trim("xxhixx", "x"), "hi");
    // The second argument is a set of characters, in no particular order, and not a string to
    // match. The set must be read as characters, not bytes: the two inverted marks are C2 A1 and
    // C2 BF in UTF-8 and share their first byte.
    EXPECT_EQ(StringUtil::Trim("\u00a1\u00bfhola?!", "\u00a1!\u00bf?"), "hola");
    EXPECT_EQ(StringUtil::TrimEnd("a;b;;", ";"), "a;b");
    EXPECT_EQ(StringUtil::TrimStart("00120", "0"), "120");
    EXPECT_EQ(StringUtil::Trim(";;;", ";"), "");
    // An empty set trims nothing; it does not fall back to white space.
    EXPECT_EQ(StringUtil::Trim(" a ", ""), " a ");
}

TEST(StringUtil, SplitKeepsEmptyFields) {
    struct Case {
        std::string text;
        Fields fields;
    };
    // The number of fields is the number of separators plus one, so "1,2,3," gives four fields
    // with an empty last one, and an empty text gives one empty field, not none.
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {"", {""}},
        {",", {"", ""}},
        {"abc", {"abc"}},
        {"1,2,3,", {"1", "2", "3", ""}},
        {"\u017c,\u00f3", {"\u017c", "\u00f3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringUtil::Split(c.text, ','), c.fields);
    }
    // A string separator is also a set: the text is cut at either character, so ";," need not
    // occur as a pair.
    EXPECT_EQ(StringUtil::Split("a;b,c;", ";,"), (Fields{"a", "b", "c", ""}));
    EXPECT_EQ(StringUtil::Split("x\u2013y\u2013", "\u2013"), (Fields{"x", "y", ""}));  // non-ASCII separator
    // With no separator to look for, the whole text comes back as one field.
    EXPECT_EQ(StringUtil::Split("a,b", ""), (Fields{"a,b"}));

    LogCapture log;
    // C3 is the first byte of both letters here (C3 A9 and C3 A8), not a character by itself.
    // Cutting at it would leave ill-formed pieces, so the text stays whole and one log entry
    // reports the call.
    EXPECT_EQ(StringUtil::Split("\u00e9,\u00e8", '\xC3'), (Fields{"\u00e9,\u00e8"}));
    EXPECT_EQ(log.count(), 1u);
}

TEST(StringUtil, JoinReplaceAndBom) {
    EXPECT_EQ(StringUtil::Join(Fields{"a", "", "b"}, ", "), "a, , b");
    EXPECT_EQ(StringUtil::Join(Fields{}, ","), "");
    EXPECT_EQ(StringUtil::Join(Fields{"one"}, ","), "one");
    // Split and Join are inverse.
    EXPECT_EQ(StringUtil::Join(StringUtil::Split(";a;;b;", ';'), ";"), ";a;;b;");

    EXPECT_EQ(StringUtil::Replace("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(StringUtil::Replace("aaa", "aa", "b"), "ba");  // left to right, no overlap
    // An empty search text matches nowhere, so the text is returned unchanged.
    EXPECT_EQ(StringUtil::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(StringUtil::Replace("abc", "abc", ""), "");
    EXPECT_EQ(StringUtil::Replace("1,5|2,25", ",", "."), "1.5|2.25");
    EXPECT_EQ(StringUtil::Replace("\u017c\u00f3\u0142\u017c", "\u017c", "z"), "z\u00f3\u0142z");

    EXPECT_EQ(StringUtil::RemoveBom("\xEF\xBB\xBFkey=1"), "key=1");
    EXPECT_EQ(StringUtil::RemoveBom("key=1"), "key=1");
    // Two of the mark's three bytes are not a mark and must stay.
    EXPECT_EQ(StringUtil::RemoveBom("\xEF\xBB"), "\xEF\xBB");
    EXPECT_EQ(StringUtil::RemoveBom("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF");  // only one
}

TEST(StringUtil, EscapedShowsEveryByteALogLineCannotHold) {
    struct Case {
        const char* name;
        std::string text, shown;
    };
    // Well-formed printable text passes unchanged; other bytes become \x and two lower-case hex
    // digits. The backslash is escaped too, so a typed \x41 shows as \x5cx41 and cannot be
    // mistaken for an escaped byte. The explicit length 6 keeps the NUL and the "c" after it,
    // which a plain literal would lose.
    const Case cases[] = {
        {"plain text", "click Main/Start", "click Main/Start"},
        {"well-formed UTF-8", "\u00e9\u4e2d\U0001F600", "\u00e9\u4e2d\U0001F600"},
        {"a real U+FFFD", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"line breaks and NUL", std::string("a\nb\r\0c", 6), "a\\x0ab\\x0d\\x00c"},
        {"escape and DEL", "\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {"backslash", "a\\x41", "a\\x5cx41"},
        {"a C1 control", "\xC2\x85", "\\xc2\\x85"},
        {"stray bytes", "\xff\xfe" "ok", "\\xff\\xfeok"},
        {"a cut sequence", "\xE2\x82", "\\xe2\\x82"},
        {"an overlong form", "\xC0\xAF", "\\xc0\\xaf"},
        {"a surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringUtil::Escaped(c.text), c.shown) << c.name;
}

}  // namespace
