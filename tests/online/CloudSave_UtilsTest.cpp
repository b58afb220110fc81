// The reply readers, digests and text checks of the online service protocol.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "online/CloudSave_Config.h"
#include "online/CloudSave_Utils.h"
#include "platform/core/TestResets.h"

namespace {

TEST(CloudSave_UtilsTest, GetUrlWithSecureProtocol) {
    struct Case { const char* url; const char* secure; } cases[] = {
        {"https://h/p", "https://h/p"},
        {"HTTPS://h/p", "HTTPS://h/p"},
        {"http://h/p", "https://h/p"},
        {"HTTP://h/p", "https://h/p"},
        {"h/p", "https://h/p"},
        {"ftp://h/p", "https://ftp://h/p"},
        {"", "https://"},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudSave_Utils::GetUrlWithSecureProtocol(c.url), c.secure) << c.url;
}

// The key ends at the first # and the rest, further # signs included, is the extra part: tKey#a#b
// gives tKey and a#b. Both outputs start as "old" to show that a reply without the marker empties
// them.
TEST(CloudSave_UtilsTest, ParseErrorCode) {
    struct Case { const char* reply; bool found; const char* key; const char* ext; } cases[] = {
        {"x<ERROR=tBadMail#12>y", true, "tBadMail", "12"},
        {"<ERROR=tBadMail>", true, "tBadMail", ""},
        {"<ERROR=tKey#a#b>", true, "tKey", "a#b"},
        {"<ERROR=tKey", true, "<ERROR=tKey", ""},            // no ">": the whole reply is the key
        {"<ERROR=tKey#7", true, "<ERROR=tKey", "7"},
        {"tCloudSomething", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string key = "old", ext = "old";
        EXPECT_EQ(CloudSave_Utils::ParseErrorCode(c.reply, key, ext), c.found) << c.reply;
        EXPECT_EQ(key, c.key) << c.reply;
        EXPECT_EQ(ext, c.ext) << c.reply;
    }
}

// The tag is passed with its opening bracket and equals sign, and the value runs up to the next
// closing bracket. The first match wins; an unclosed tag counts as not found and empties the
// value.
TEST(CloudSave_UtilsTest, ValueTags) {
    struct Case { const char* reply; const char* tag; bool found; const char* value; } cases[] = {
        {"<A=1><ACCOUNT_ID=42>", "<ACCOUNT_ID=", true, "42"},   // the second of two in a row
        {"<ACCOUNT_ID=1><ACCOUNT_ID=2>", "<ACCOUNT_ID=", true, "1"},
        {"<ACCOUNT_ID=>", "<ACCOUNT_ID=", true, ""},
        {"<OTHER=1>", "<ACCOUNT_ID=", false, ""},
        {"<ACCOUNT_ID=42", "<ACCOUNT_ID=", false, ""},
    };
    for (const Case& c : cases) {
        std::string value = "old";
        EXPECT_EQ(CloudSave_Utils::GetValueOfTag(c.reply, c.tag, value), c.found) << c.reply;
        EXPECT_EQ(value, c.value) << c.reply;
    }
    struct IntCase { const char* reply; bool found; int value; } ints[] = {
        {"<N=-17>", true, -17}, {"<N=2147483647>", true, 2147483647}, {"<N=2147483648>", false, 0},
        {"<N=12x>", false, 0},  {"<N=>", false, 0},                   {"<M=1>", false, 0},
    };
    // The whole value must be a number that fits in an int: 2147483647 passes, while one more,
    // trailing letters or nothing at all fail. A failure writes 0 over the 99, so callers need the
    // return value to tell it from a real 0.
    for (const IntCase& c : ints) {
        int value = 99;
        EXPECT_EQ(CloudSave_Utils::GetIntValueOfTag(c.reply, "<N=", value), c.found) << c.reply;
        EXPECT_EQ(value, c.value) << c.reply;
    }
}

TEST(CloudSave_UtilsTest, Blocks) {
    std::string value = "old";
    // An empty block is still found; the return value separates it from a missing one, which also
    // leaves an empty string.
    EXPECT_TRUE(CloudSave_Utils::GetValueInsideTag("<B></B>", "B", value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(CloudSave_Utils::GetValueInsideTag("x<B>a<T=1>b</B><B>c</B>", "B", value));
    EXPECT_EQ(value, "a<T=1>b");
    EXPECT_FALSE(CloudSave_Utils::GetValueInsideTag("</B>x<B>y", "B", value));  // closing tag only before
    EXPECT_EQ(value, "");
    // Blocks come back in order, empty ones included. The text between them is passed over and the
    // last block, never closed, is dropped.
    EXPECT_EQ(CloudSave_Utils::GetValuesInsideTags("<B>a</B><B></B>-<B>c</B><B>d", "B"),
              (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(CloudSave_Utils::GetValuesInsideTags("no blocks", "B").empty());
}

TEST(CloudSave_UtilsTest, ParseKeysAssignedValues) {
    // Spaces around keys and values are trimmed and empty parts skipped. The first equals sign
    // splits, so b keeps x=y; a part without one becomes a key with an empty value, and the later
    // a replaces the earlier.
    const auto map = CloudSave_Utils::ParseKeysAssignedValues(" a = 1 ,flag,, b=x=y , a=2,  ", ',');
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"a", "2"}, {"b", "x=y"}, {"flag", ""}}));
    EXPECT_TRUE(CloudSave_Utils::ParseKeysAssignedValues("", ',').empty());
}

// This is a rough shape check: one @ and, after it, a dot that is not the last character. An empty
// name before the @ or two dots in a row still pass.
TEST(CloudSave_UtilsTest, TestValidEmailFormat) {
    struct Case { const char* mail; bool valid; } cases[] = {
        {"sam@harbour.org", true}, {"@harbour.org", true},  {"sam@a..b", true},
        {"sam@harbour", false},    {"sam@harbour.", false}, {"a@b@c.d", false},
        {"sam.harbour.org", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudSave_Utils::TestValidEmailFormat(c.mail), c.valid) << c.mail;
}

TEST(CloudSave_UtilsTest, DigestsAndBase64) {
    TestResets::RunAll();
    // MD5_encryptWithSalt takes just the text, so the settings with the salt are put in place
    // before the digests are compared.
    CloudSave_Config::UseSettings("http://127.0.0.1/Game/Server.php", "token", "TestSaltTestSaltTestSaltTestSalt");
    EXPECT_EQ(CloudSave_Utils::MD5_encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CloudSave_Utils::MD5_encrypt("\xc5\xbc"), "0b13d37b6802e408ae241616eb7d9549");  // UTF-8 bytes
    EXPECT_EQ(CloudSave_Utils::MD5_encryptWithSalt("abc"), "7392a43e622dc0775b0d9c1359aa2b89");
    // With true the result is the plain MD5 digest of the text; without it the text comes back
    // unchanged.
    EXPECT_EQ(CloudSave_Utils::AES_encrypt("abc", true), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CloudSave_Utils::AES_encrypt("abc"), "abc");
    EXPECT_EQ(CloudSave_Utils::EncodeBase64("Sam \xc5\xbc"), "U2FtIMW8");
    std::string decoded;
    EXPECT_TRUE(CloudSave_Utils::DecodeBase64("U2FtIMW8", decoded));
    EXPECT_EQ(decoded, "Sam \xc5\xbc");
    // A refused text must also clear what the previous call decoded.
    EXPECT_FALSE(CloudSave_Utils::DecodeBase64("not base64!", decoded));
    EXPECT_EQ(decoded, "");
    TestResets::RunAll();
}

TEST(CloudSave_UtilsTest, GenRandomString) {
    EXPECT_EQ(CloudSave_Utils::GenRandomString(0), "");
    EXPECT_EQ(CloudSave_Utils::GenRandomString(-3), "");
    const std::string text = CloudSave_Utils::GenRandomString(400);
    ASSERT_EQ(text.size(), 400u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    // With 36 equally likely characters, 400 draws would miss the 9 about once in 78,000 runs, so
    // a failure here points to the range of the draw rather than to chance.
    EXPECT_NE(text.find('9'), std::string::npos);  // the last letter of the alphabet is drawn too
}

}  // namespace
