// The service's replies read as top-level items (text inside values cannot pass for a
// marker or a tag), in one pass with the answers of the reader before it on every reply,
// and the transport against the local online service over HTTPS.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CloudServiceFixture.h"
#include "online/CloudSave_Reply.h"
#include "support/CloudReplyReference.h"
#include "online/CloudSave_Utils.h"
#include "online/WWWwrapper.h"

namespace {

TEST(CloudSave_ReplyTest, ReadsWellFormedRepliesAsTheRawSearchDoes) {
    const std::string reply =
        "<LOGIN_OK><MIN_SAVE_DELAY=5><ACCOUNT_ID=42><CLAN_TAG=>"
        "<SAVE_DATA>1;a,b|c&d=e;</SAVE_DATA><DATA_MD5>abc</DATA_MD5><G>x</G><G></G><G>y</G>";
    const CloudSave_Reply parsed(reply);
    EXPECT_TRUE(parsed.HasMarker("<LOGIN_OK>"));
    EXPECT_TRUE(parsed.HasMarker("<SAVE_DATA>"));  // a block is its own marker
    EXPECT_FALSE(parsed.HasMarker("<SAVE_OK>"));
    for (const char* tag : {"<MIN_SAVE_DELAY=", "<ACCOUNT_ID=", "<CLAN_TAG=", "<NONE="}) {
        std::string raw, safe;
        EXPECT_EQ(parsed.GetValueOfTag(tag, safe), CloudSave_Utils::GetValueOfTag(reply, tag, raw)) << tag;
        EXPECT_EQ(safe, raw) << tag;
    }
    for (const char* block : {"SAVE_DATA", "DATA_MD5", "G", "NONE"}) {
        std::string raw, safe;
        EXPECT_EQ(parsed.GetValueInsideTag(block, safe), CloudSave_Utils::GetValueInsideTag(reply, block, raw));
        EXPECT_EQ(safe, raw) << block;
        EXPECT_EQ(parsed.GetValuesInsideTags(block), CloudSave_Utils::GetValuesInsideTags(reply, block)) << block;
    }
    int id = 0;
    EXPECT_TRUE(parsed.GetIntValueOfTag("<ACCOUNT_ID=", id));
    EXPECT_EQ(id, 42);
}

TEST(CloudSave_ReplyTest, PlantedMarkersAndTagsAreNotRead) {
    struct Case {
        const char* name;
        const char* reply;
        const char* marker;
        const char* tag;  // a tag start that must not be found
    } cases[] = {
        {"marker in a tag value", "<ERROR=tBad#x<LOGIN_OK>", "<LOGIN_OK>", "<ACCOUNT_ID="},
        {"tag in a tag value", "<LOGIN_OK><CLAN_TAG=x<ACCOUNT_ID=7>", "<SAVE_OK>", "<ACCOUNT_ID="},
        {"marker in the save", "<SAVE_DATA>ship<SAVE_OK>name</SAVE_DATA>", "<SAVE_OK>", "<ACCOUNT_ID="},
        {"tag in a block", "<LOGIN_OK><ADD_PLAYER_GIFTS>note=<ACCOUNT_ID=9></ADD_PLAYER_GIFTS>", "<OK>",
         "<ACCOUNT_ID="},
        {"marker after plain text", "Error: <b>tCloudErrorX</b>", "<LOGIN_OK>", "<ACCOUNT_ID="},
    };
    for (const Case& c : cases) {
        const CloudSave_Reply parsed(c.reply);
        EXPECT_FALSE(parsed.HasMarker(c.marker)) << c.name;
        std::string value;
        EXPECT_FALSE(parsed.GetValueOfTag(c.tag, value)) << c.name;
        EXPECT_EQ(value, "") << c.name;
    }
    // The real marker after a "<" of plain text is still found.
    EXPECT_TRUE(CloudSave_Reply("1 < 2 <OK>").HasMarker("<OK>"));
    // A reply with the marker and an error tag is a success.
    EXPECT_TRUE(CloudSave_Reply("<ERROR=tX><OK>").HasMarker("<OK>"));
}

// Well-formed and ill-formed replies: the one-pass reader answers every question as the
// reader that searched the rest of the text for each block's end.
TEST(CloudSave_ReplyTest, AnswersAsTheSearchingReaderOnEveryReply) {
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"a login", "<LOGIN_OK><ACCOUNT_ID=42><SAVE_DATA>1;x;</SAVE_DATA><DATA_MD5>ab</DATA_MD5>"},
        {"repeated blocks", "<G>x</G><G></G><G>y</G>tail"},
        {"nested blocks of one name", "<A><A>in</A>out</A><A>z</A>"},
        {"a block inside another", "<A>1<B>2</B>3</A><B>4</B>"},
        {"an unclosed block", "<A>no end<B>b</B>"},
        {"a block closed before it opens", "</A><A>x"},
        {"a closing tag alone", "</OK><OK>"},
        {"an unclosed tag", "<OK><ID=5"},
        {"a tag that holds a block", "<T=<A>x</A>><A>y</A>"},
        {"a closing tag cut into", "<A>x</A</A>"},
        {"a closing tag inside a name", "<A>x<//A></A>"},
        {"plain text brackets", "1 < 2 > 0 <> </> <=x> <OK>"},
        {"names of every character kind", "<a_1Z>v</a_1Z><_>w</_><9=8>"},
        {"a reply that ends in a tag", "<A>x</"},
        {"empty", ""},
        {"only brackets", "<<<</</>>>"},
        {"a closing tag before and after", "</A><A></A></A><A>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cloudreply::FirstDifference(c.reply), "") << c.name << ": " << c.reply;
}

// 512 KiB of tags that are never closed, of one name and of many: the searching reader
// takes some half a minute on each; one pass takes milliseconds.
TEST(CloudSave_ReplyTest, UnclosedTagsAreReadInTimeLinearInTheReply) {
    constexpr std::size_t replyBytes = std::size_t{512} << 10;
    std::string oneName, manyNames;
    while (oneName.size() < replyBytes) oneName += "<BLOCK>";
    for (int i = 0; manyNames.size() < replyBytes; ++i) manyNames += "<B" + std::to_string(i) + ">";
    for (const std::string* reply : {&oneName, &manyNames}) {
        const auto start = std::chrono::steady_clock::now();
        const CloudSave_Reply parsed(*reply + "<LOGIN_OK>");
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(parsed.HasMarker("<LOGIN_OK>"));
        EXPECT_LT(took, std::chrono::seconds(2)) << reply->size() << " bytes";
    }
}

class WWWwrapperTest : public CloudServiceFixture {};

TEST_F(WWWwrapperTest, PostsTheFormInOrderAndReadsTheReply) {
    const Http::Pairs form = {{"Action", "Register"}, {"Hash", hashCode}, {"Mail", "a b+c@x.org"},
                              {"Password", CloudSave_Utils::MD5_encrypt("pass")}, {"Newsletter", "1"}};
    WWWwrapper www(CloudSave_Utils::GetUrlWithSecureProtocol(service->endpoint()), form, {});
    ASSERT_TRUE(Pump([&] { return www.isDone(); }));
    EXPECT_FALSE(www.error().has_value()) << *www.error();
    EXPECT_TRUE(CloudSave_Reply(www.text()).HasMarker("<LOGIN_OK>")) << www.text();
    EXPECT_EQ(service->LastFields(), form);  // names, values and order as sent
    www.Dispose();
    EXPECT_TRUE(www.isDone());
}

TEST_F(WWWwrapperTest, FailuresAreErrors) {
    service->SetMode(CloudService::Mode::HttpError);
    WWWwrapper status(CloudSave_Utils::GetUrlWithSecureProtocol(service->endpoint()), Http::Pairs{}, {});
    // Plain http to the https service, and a closed port: transport failures.
    WWWwrapper plain(service->endpoint(), Http::Pairs{}, {});
    WWWwrapper closed("https://127.0.0.1:1/Game/Server.php", Http::Pairs{}, {});
    ASSERT_TRUE(Pump([&] { return status.isDone() && plain.isDone() && closed.isDone(); }));
    ASSERT_TRUE(status.error().has_value());
    EXPECT_NE(status.error()->find("500"), std::string::npos);
    EXPECT_TRUE(plain.error().has_value());
    EXPECT_TRUE(closed.error().has_value());
}

TEST(WWWwrapperTextTest, EscapeURL) {
    EXPECT_EQ(WWWwrapper::EscapeURL("a b/ż~"), "a%20b%2F%C5%BC~");
}

}  // namespace
