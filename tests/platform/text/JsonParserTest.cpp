/*
 * Compares JsonParser with nlohmann's parser, which serves as the reference, so most cases need
 * only an input text and no expected result. ReadsAsNlohmannDoes parses each text three times:
 * with nlohmann, with JsonParser into a nlohmann value and with JsonParser into a JsonTree.
 * SameTree then walks the results side by side. Hand-picked texts, random splices and the
 * project's own JSON files all go through that one check. Separate tests cover what the reference
 * cannot show, namely the depth bound and the reading interface of JsonTree.
 */
#include "platform/text/JsonParser.h"
#include "platform/text/JsonTree.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {
using nlohmann::json;
using Outcome = JsonParser::Outcome;

// Same kinds of value all the way down (nlohmann's == takes 1 and 1.0 and 1u for equal),
// floats bit for bit.
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& at = "$") {
    // Signed, unsigned and floating numbers are different types in nlohmann, so this is the check
    // that tells 1 from 1.0.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name() << " ("
                                             << a.dump() << " vs " << b.dump() << ")";
    if (a.is_number_float()) {
        // Comparing the bits also tells -0.0 from 0.0, which == does not.
        if (std::bit_cast<std::uint64_t>(a.get<double>()) != std::bit_cast<std::uint64_t>(b.get<double>()))
            return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    } else if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member counts differ";
        // The size check above keeps ib from running past its end. nlohmann's default objects
        // iterate in key order, so equal objects line up member by member.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return ::testing::AssertionFailure() << at << ": keys " << ia.key() << " vs " << ib.key();
            // The path grows on the way down, so a failure deep inside names its place, such as
            // "$.a[0]". The first difference ends the walk.
            if (auto r = SameTree(*ia, *ib, at + "." + ia.key()); !r) return r;
        }
    } else if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = SameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
    } else if (a != b) {
        // What remains is null, booleans, strings and integers; their types already match, so ==
        // is exact here.
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    }
    return ::testing::AssertionSuccess();
}

// Our parser against nlohmann's on one text, into nlohmann's values and into our compact
// tree: each accepts it with the same tree, or each refuses it for the same reason.
::testing::AssertionResult ReadsAsNlohmannDoes(const std::string& text) {
    // The last argument turns exceptions off: a malformed text gives a discarded value, which is
    // tested below.
    const json expected = json::parse(text, nullptr, false);
    json got;
    // The fixed and random texts in the tests below nest far less than 1000 levels, so depth
    // cannot be why one of them is refused.
    const Outcome outcome = JsonParser::Parse(text, 1000, got);
    JsonTree tree;
    const Outcome treeOutcome = JsonParser::Parse(text, 1000, tree);
    if (treeOutcome != outcome) return ::testing::AssertionFailure() << "the tree's outcome differs";
    if (expected.is_discarded()) {
        if (outcome == Outcome::Parsed) return ::testing::AssertionFailure() << "accepted what nlohmann refuses: " << got.dump();
        // A refusal must leave null in both outputs, so that a caller who ignores the outcome does
        // not see half a document.
        if (!got.is_null() || !tree.root().is_null()) return ::testing::AssertionFailure() << "a refused text left a value";
        return ::testing::AssertionSuccess();
    }
    if (outcome != Outcome::Parsed) return ::testing::AssertionFailure() << "refused what nlohmann reads: " << expected.dump();
    if (auto r = SameTree(got, expected); !r) return r;
    // Converting the tree back lets the same walk compare it. The other starting path shows in a
    // failure message that the tree was wrong and not the nlohmann value.
    return SameTree(tree.root().ToNlohmann(), expected, "tree $");
}

TEST(JsonParser, AcceptsAndRefusesWhatNlohmannDoesWithTheSameValues) {
    using namespace std::string_literals;
    // Texts with a NUL byte carry the s suffix, which keeps their full length; without it "\0"
    // would become an empty string and the rest would be cut at the NUL. The number rows sit on
    // both sides of the limits: 18446744073709551615 is the largest unsigned 64-bit integer, and
    // the next number no longer fits. A new row needs just the text, since nlohmann supplies the
    // answer.
    const std::string cases[] = {
        // structure
        "", " ", "{}", "[]", " [ 1 , 2 ] ", "[1,]", "[1 2]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}", "{\"a\":}",
        "[", "{", "{\"a\":", "[1]x", "1 2", "{}}", "[[]]]", "{\"a\":1,\"a\":[2]}", "{\"b\":1,\"a\":{\"c\":null}}",
        "\t\r\n{\n}\n", "\f{}", "[1,,2]", "[,1]",
        // literals
        "null", "true", "false", "tru", "nul", "falsey", "True", "[true,false,null]",
        // numbers: kinds, bounds and grammar
        "0", "-0", "7", "-7", "-", "+1", "01", "-01", "00", "1.", ".5", "1.5", "-0.0", "1e", "1e+", "1E-2", "1e5",
        "2.5E+3", "0e0", "1.0e-0", "18446744073709551615", "18446744073709551616", "9223372036854775807",
        "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "123456789012345678901234567890",
        "-123456789012345678901234567890", "1e400", "-1e400", "1e-400", "-1e-400", "4.9e-324", "2e-324",
        "2.2250738585072011e-308", "1.7976931348623157e308", "1.7976931348623159e308", "0.1", "3.14159265358979323846",
        "0." + std::string(400, '0') + "1", "1" + std::string(400, '0'), "[1e2,-2E-2,0.5]",
        // strings: escapes, surrogates, control characters
        "\"\"", "\"abc\"", "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\x\"", "\"\\u00e9\"", "\"\\u00E9\"", "\"\\u0000\"",
        "\"\\ud83d\\ude00\"", "\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"\\ud83dx\"", "\"\\uD800\\uDBFF\"",
        "\"\\u12\"", "\"\\u12g4\"", "\"tab\there\"", "\"line\nbreak\"", "\"\x7f\"", "\"\x1f\"", "\"unterminated",
        "\"a\\", "\"a\0b\""s,
        // UTF-8: well-formed ranges and each kind of ill-formed sequence
        "\"\xc3\xa9\"", "\"\xe2\x82\xac\"", "\"\xf0\x9f\x98\x80\"", "\"\xf4\x8f\xbf\xbf\"", "\"\xc0\xaf\"", "\"\xc1\xbf\"",
        "\"\xe0\x80\xaf\"", "\"\xe0\xa0\x80\"", "\"\xed\x9f\xbf\"", "\"\xed\xa0\x80\"", "\"\xf0\x8f\xbf\xbf\"",
        "\"\xf4\x90\x80\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xff\"", "\"\x80\"", "\"\xc3\"", "\"\xe2\x82\"", "\"\xc3\x28\"",
        "{\"\xc3\xa9\":1}", "\xc3\xa9",
        // byte-order mark and NUL bytes
        "\xef\xbb\xbf{}", "\xef\xbb\xbf", "\xef\xbb{}", "\xef{}", " \xef\xbb\xbf{}", "\0"s, "{}\0junk"s, "[1\0]"s, "tr\0e"s,
    };
    for (const std::string& text : cases) {
        // PrintToString escapes control characters and broken UTF-8, so a failing text can be read
        // in the log.
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_TRUE(ReadsAsNlohmannDoes(text));
    }
}

TEST(JsonParser, NestingPastTheBoundIsTooDeepAndTheBoundItselfIsRead) {
    json out;
    EXPECT_EQ(JsonParser::Parse("[[1]]", 2, out), Outcome::Parsed);
    EXPECT_EQ(out, json::parse("[[1]]"));
    EXPECT_EQ(JsonParser::Parse("[[[1]]]", 2, out), Outcome::TooDeep);
    // The output still held [[1]] from the first call, so null here proves that the failed parse
    // cleared it.
    EXPECT_TRUE(out.is_null());
    // Objects and arrays count alike: the outer object, the array and the inner object make three
    // levels.
    EXPECT_EQ(JsonParser::Parse("{\"a\":[{}]}", 2, out), Outcome::TooDeep);
    // A bare number opens no level, so it passes even with a bound of 0, whereas an empty array
    // already needs 1.
    EXPECT_EQ(JsonParser::Parse("7", 0, out), Outcome::Parsed);
    EXPECT_EQ(JsonParser::Parse("[]", 0, out), Outcome::TooDeep);
    // Brackets in strings are text; a malformed shallow text is not too deep.
    EXPECT_EQ(JsonParser::Parse("[\"[[[[\"]", 1, out), Outcome::Parsed);
    EXPECT_EQ(JsonParser::Parse("[1,]", 1, out), Outcome::Malformed);
    // A hostile depth is refused when the bound is passed, long before the stack is at risk.
    const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    // Refusal is due at the 129th opening bracket, with almost a million still unread.
    EXPECT_EQ(JsonParser::Parse(deep, 128, out), Outcome::TooDeep);
    JsonTree tree;
    EXPECT_EQ(JsonParser::Parse(deep, 128, tree), Outcome::TooDeep);
    EXPECT_EQ(JsonParser::Parse("[[[1]]]", 2, tree), Outcome::TooDeep);
    EXPECT_EQ(JsonParser::Parse("[[1]]", 2, tree), Outcome::Parsed);
}

// What the builders read of a tree: members by key (sorted, the last repeated key kept, as
// nlohmann keeps them), numbers converted as nlohmann converts them, strings with and
// without escapes, values that stay put when the tree moves, and wrong kinds refused.
TEST(JsonTree, ReadsMembersNumbersAndStringsAsNlohmannDoes) {
    std::string text = R"({"z":1,"b":"plain","a":"esc\u00e9\n","b":"again","n":-3,"u":7,"f":2.75,"t":true,"l":[1,2.5]})";
    // An object large enough to be searched by halves.
    text.insert(1, R"("k9":9,"k8":8,"k7":7,"k6":6,"k5":5,"k4":4,"k3":3,"k2":2,"k1":1,)");
    JsonTree tree;
    ASSERT_EQ(JsonParser::Parse(text, 8, tree), Outcome::Parsed);
    // Everything below reads from the moved tree; the reference must be taken from it and not from
    // the old object.
    JsonTree moved = std::move(tree);
    const JsonValue& root = moved.root();
    std::vector<std::string> keys;
    for (const JsonMember& m : root.members()) keys.emplace_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "f", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "l",
                                              "n", "t", "u", "z"}));
    EXPECT_EQ(root.find("b")->string(), "again");
    EXPECT_EQ(root.find("a")->get<std::string>(), "esc\u00e9\n");
    EXPECT_EQ(root.find("k7")->get<int>(), 7);
    EXPECT_EQ(root.find("missing"), nullptr);
    // Looking up a key in an array gives nullptr and does not throw, unlike get with a wrong kind
    // further down.
    EXPECT_EQ(root.find("l")->find("x"), nullptr);
    const json reference = json::parse(text);
    for (const char* key : {"n", "u", "f", "t"}) {
        SCOPED_TRACE(key);
        const JsonValue& v = *root.find(key);
        // "t" is a boolean, so it is compared through dump alone.
        if (!v.is_boolean()) {
            // The conversions are meant to cross kinds: 2.75 becomes 2 as an int, and -3 becomes
            // 4294967293 as a 32-bit unsigned.
            EXPECT_EQ(v.get<int>(), reference[key].get<int>());
            EXPECT_EQ(v.get<unsigned>(), reference[key].get<unsigned>());
            EXPECT_EQ(v.get<float>(), reference[key].get<float>());
        }
        EXPECT_EQ(v.dump(), reference[key].dump());
    }
    EXPECT_TRUE(root.find("u")->is_number_integer() && root.find("n")->is_number_integer());
    EXPECT_FALSE(root.find("f")->is_number_integer());
    ASSERT_EQ(root.find("l")->size(), 2u);
    EXPECT_EQ((*root.find("l"))[1].get<double>(), 2.5);
    EXPECT_THROW(root.find("b")->get<float>(), JsonValue::WrongKind);
    EXPECT_THROW(root.find("n")->get<std::string>(), JsonValue::WrongKind);
    EXPECT_EQ(JsonTree::FromNlohmann(reference).root().dump(), reference.dump());
}

// Texts made of JSON's own pieces, spliced at random: most are broken in some small way,
// which is where two readers part.
TEST(JsonParser, RandomSplicesOfJsonPiecesReadAsNlohmannDoes) {
    // Several pieces are halves that count only together: "\xc3" and "\xa9" form one valid
    // character, while "\xed", "\xa0" and "\x80" form an encoded surrogate, which UTF-8 forbids.
    const char* pieces[] = {"{", "}", "[", "]", ",", ":", " ", "\"k\"", "\"", "\\", "\\u00", "d8", "3d", "\\ude00", "0",
                            "-", "1", ".", "e", "E", "+", "9", "true", "nul", "l", "\xc3", "\xa9", "\xed", "\xa0",
                            "\x80", "\t", "\n", "x", "\xef\xbb\xbf", "18446744073709551615", "1e308", "0"};
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(42);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), length(1, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
        // Every second text is wrapped in brackets, so that pieces are also tried as array
        // elements and not just at the top level.
        if (i % 2) text = "[" + text + "]";
        SCOPED_TRACE(::testing::PrintToString(text));
        ASSERT_TRUE(ReadsAsNlohmannDoes(text));
    }
}

TEST(JsonParser, EveryJsonFileOfTheContentReadsAsNlohmannDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GALEBORN_ASSETS_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as stored, with no newline translation on platforms that do
        // it.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        EXPECT_TRUE(ReadsAsNlohmannDoes(text.str()));
        ++files;
    }
    // Without this check a directory holding no JSON files would let the test pass without
    // comparing anything.
    EXPECT_GT(files, 100);
}

}  // namespace
