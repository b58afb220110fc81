// The multiplayer web services against the local online service: the match reports and
// scores reach it in the fields and order it expects and come back on the leaderboard,
// repeated reads are answered from the cache of the same account only, the parsers read
// fixture replies as the service writes them, and the failures are reported as failures
// (an error reply, a report whose marker never came even after the resend, a service that
// does not answer in time); a cancelled request calls nothing.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <optional>
#include <string>
#include <vector>

#include "CloudScreensFixture.h"
#include "frame/MainMenu.h"
#include "frame/Platform.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using Session = CloudSave_UserSession;

// MD5 in lowercase hexadecimal, computed here with OpenSSL.
std::string Md5Hex(const std::string& text) {
    // The buffer has room for the longest digest OpenSSL knows; EVP_Digest stores the real size in
    // length (16 bytes for MD5), and the loop below goes by that.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, the high half first, so 0x4f becomes "4f" and an MD5 comes out
    // as 32 characters.
    for (unsigned i = 0; i < length; ++i) out += {hex[digest[i] >> 4], hex[digest[i] & 15]};
    return out;
}

// Each test starts with one registered account in the session. The helpers turn the callback calls
// into plain ones: they start a request, play frames until the callback has stored its result, and
// give nullopt if it never does.
class MultiplayerWWWTest : public CloudScreensFixture {
protected:
    // The base set-up has to come first, because LogIn registers the account through that fixture.
    void SetUp() override {
        CloudScreensFixture::SetUp();
        LogIn("sam@harbour.org");
    }
    // Registers the account and then writes the mail and password straight into the static
    // session, so a second call simply switches accounts. A failed ASSERT leaves only this helper,
    // not the test that called it.
    void LogIn(const std::string& mail) {
        ASSERT_TRUE(Register(mail, "Tide-42"));
        Session::logged_email = mail;
        Session::logged_password = "Tide-42";
    }
    // Plays frames until no request object is left.
    bool Settle() {
        // A request object is named "MultiplayerWWW_" plus its action. A request kind that is not
        // in this list is not waited for, so a new action has to be added here too.
        return RunFramesUntil([] {
            for (const char* name : {"MultiplayerWWW_Multi_GetPlayerScore", "MultiplayerWWW_Multi_AddPlayerScore",
                                     "MultiplayerWWW_Multi_StartingGame", "MultiplayerWWW_Multi_GetScoreLeaderboard",
                                     "MultiplayerWWW_Multi_GetTournamentInfo", "MultiplayerWWW_Multi_GetPlayerMessages",
                                     "MultiplayerWWW_Multi_GetClanInfo", "MultiplayerWWW_Multi_GetScoreClanLeaderboard"})
                if (GameObject::Find(name)) return false;
            return true;
        });
    }
    // Keeps the order in which the fields were sent, so comparing the result with With() checks
    // the order as well as the presence of each field.
    static std::vector<std::string> Keys(const CloudService::Fields& fields) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : fields) keys.push_back(k);
        return keys;
    }
    // Gives the first value under the key. The "(absent)" text keeps a missing field apart from
    // one that was sent empty.
    static std::string Sent(const CloudService::Fields& fields, const std::string& key) {
        for (const auto& [k, v] : fields)
            if (k == key) return v;
        return "(absent)";
    }
    // Three lists with the same indexing: 0 is the total, 1 to 8 are the tiers and 9 is the
    // tournament.
    struct Score {
        std::vector<int32_t> games, points, positions;
    };
    // No error callback is passed, so a failed read shows up as nullopt once the wait runs out,
    // not as an error code.
    std::optional<Score> GetScore() {
        std::optional<Score> got;
        MultiplayerWWW::GetPlayerScore([&](auto g, auto p, auto pos) { got = Score{g, p, pos}; });
        if (!RunFramesUntil([&] { return got.has_value(); })) return std::nullopt;
        return got;
    }
    struct Board {
        std::string kind;
        std::vector<LeaderboardScore> rows;
    };
    // Asks for period 0 and drops the two period limits. Tests that need another period or the
    // limits call GetScoreLeaderboard themselves.
    std::optional<Board> GetBoard(const std::string& type) {
        std::optional<Board> got;
        MultiplayerWWW::GetScoreLeaderboard(type, 0, true, [&](std::string k, auto rows, int32_t, int32_t) {
            got = Board{k, rows};
        });
        if (!RunFramesUntil([&] { return got.has_value(); })) return std::nullopt;
        return got;
    }
};

// The fields that open each request checked here, in sending order; the fields of the single
// action follow them.
const std::vector<std::string> commonFields = {"Action", "Hash", "GameName", "GameVersion", "SID", "Mail", "Password"};

// Puts an action's own fields behind the common ones: With({"Type", "IncludePlayerScore"}) gives
// nine names, seven common and two own.
std::vector<std::string> With(std::vector<std::string> own) {
    std::vector<std::string> all = commonFields;
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

TEST_F(MultiplayerWWWTest, AMatchReportAndAScoreReachTheServiceAndComeBackOnTheLeaderboard) {
    bool started = false, scored = false;
    MultiplayerWWW::SendStartingGame(false, {1, 7}, {3, 2}, 4242, 99, [&] { started = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return started; }));
    // Taken only after the callback has run, so these are the fields of the finished report.
    CloudService::Fields sent = service->LastFields();
    EXPECT_EQ(Keys(sent), With({"ClansOnlyGame", "PlayersIDs", "PlayersTypes", "SessionID", "SessionKey", "SessionHash"}));
    EXPECT_EQ(Sent(sent, "PlayersIDs"), "1;7");
    EXPECT_EQ(Sent(sent, "PlayersTypes"), "3;2");
    // The hashed text is the ids "1;7", the types "3;2", the session 4242 and the key 99 joined
    // without separators, then the salt. Changing the order or adding a separator gives a
    // different hash.
    EXPECT_EQ(Sent(sent, "SessionHash"), Md5Hex(std::string("1;73;2424299") + salt));

    MultiplayerWWW::SendPlayerScore(false, false, 12, false, 12, 3, 4242, 99, [&] { scored = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return scored; }));
    sent = service->LastFields();
    EXPECT_EQ(Keys(sent), With({"ClansOnlyGame", "NotSetPoints", "AddPoints", "NotSetTournamentPoints",
                                "TournamentPoints", "Type", "SessionID", "SessionKey", "SessionHash"}));
    // Here the text is 12, 3, 4242 and 99 in a row, then the salt. Only one of the two twelves
    // goes in, and none of the three flags does.
    EXPECT_EQ(Sent(sent, "SessionHash"), Md5Hex(std::string("1234242" "99") + salt));

    const std::optional<Score> score = GetScore();
    ASSERT_TRUE(score);
    // An ASSERT, because the lines below index into the lists and must not run on shorter ones.
    ASSERT_EQ(score->games.size(), 10u) << "the total, tiers 1 to 8 and the tournament";
    EXPECT_EQ(score->games[0], 1);
    EXPECT_EQ(score->points[0], 12);
    // The report was of type 3, so its 12 points count at index 3 and in the total at index 0,
    // while tier 2 stays at zero.
    EXPECT_EQ(score->points[3], 12);
    EXPECT_EQ(score->positions[0], 1);
    EXPECT_EQ(score->points[2], 0);

    const std::optional<Board> board = GetBoard("0");
    ASSERT_TRUE(board);
    EXPECT_EQ(Keys(service->LastFields()), With({"Type", "IncludePlayerScore"})) << "the all-time board sends no period";
    // The caller's "0" travels as "TOTAL", yet the callback gets the caller's own "0" back as the
    // kind.
    EXPECT_EQ(Sent(service->LastFields(), "Type"), "TOTAL");
    EXPECT_EQ(board->kind, "0");
    ASSERT_EQ(board->rows.size(), 1u);
    EXPECT_EQ(board->rows[0].account_id, static_cast<uint32_t>(Session::logged_account_id));
    EXPECT_EQ(board->rows[0].points, 12);
    EXPECT_EQ(board->rows[0].position, 1);
    EXPECT_EQ(board->rows[0].playerName, "sam");
}

TEST_F(MultiplayerWWWTest, RepeatedReadsComeFromTheCacheOfTheSameAccountOnly) {
    ASSERT_TRUE(GetScore());
    // A cached answer still reaches the callback, so GetScore succeeds both times; only the
    // service's request count tells a cached read from a sent one.
    const int afterFirst = service->RequestCount();
    ASSERT_TRUE(GetScore());
    EXPECT_EQ(service->RequestCount(), afterFirst) << "answered from the cache";

    // Two equal reads started in one frame both go out: an entry is stored on a reply.
    ASSERT_TRUE(GetBoard("3"));
    // Drops the board stored by the read above, leaving the cache without any leaderboard reply
    // before the two equal reads start.
    MultiplayerWWW::ResetCachedReplies("Multi_GetScoreLeaderboard");
    int replies = 0;
    const int before = service->RequestCount();
    for (int i = 0; i < 2; ++i)
        MultiplayerWWW::GetScoreLeaderboard("3", 1, true, [&](auto, auto, auto, auto) { ++replies; });
    // Waits for both replies, as stopping at the first could leave the count or the cache half
    // done.
    ASSERT_TRUE(RunFramesUntil([&] { return replies == 2; }));
    EXPECT_EQ(service->RequestCount(), before + 2);
    // After the reset the cache holds only the reply for period 1. A cache that ignored the period
    // would answer this period 0 read from it, and the count would stay at before + 2.
    ASSERT_TRUE(GetBoard("3"));
    EXPECT_EQ(service->RequestCount(), before + 3) << "another past period is another question";

    // Only the session's account changes here; the action and its arguments stay the same as in
    // sam's cached read.
    LogIn("ann@harbour.org");
    const int other = service->RequestCount();
    ASSERT_TRUE(GetScore());
    EXPECT_EQ(service->RequestCount(), other + 1) << "another account's reply is never used";

    bool scored = false;
    MultiplayerWWW::SendPlayerScore(false, false, 5, false, 5, 1, 1, 1, [&] { scored = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return scored; }));
    // Counted after the report has finished, so the one extra request below can only be the new
    // read.
    const int afterScore = service->RequestCount();
    const std::optional<Score> score = GetScore();
    EXPECT_EQ(service->RequestCount(), afterScore + 1) << "a score report clears the cache";
    ASSERT_TRUE(score);
    // Ann's earlier reply, without these points, was in the cache. Reading 5 in tier 1 shows that
    // the fresh reply was used.
    EXPECT_EQ(score->points[1], 5);
}

TEST_F(MultiplayerWWWTest, TheParsersReadTheServicesBlocks) {
    // Key names are read in any letter case and after a space. GAMES_0 and GAMES_10 lie outside
    // tiers 1 to 8 and are ignored, "x" counts as 0, and the tournament value lands at index 9.
    service->SetFixedReply("Multi_GetPlayerScore",
                           "<SCORE_PLAYER>games_total=4, POINTS_TOTAL=30,GAMES_0=99,GAMES_10=99,GAMES_2=x,"
                           "POINTS_TOURNAMENT=7,POSITION_5=3</SCORE_PLAYER>");
    const std::optional<Score> score = GetScore();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->games, (std::vector<int32_t>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(score->points[0], 30);
    EXPECT_EQ(score->points[9], 7);
    EXPECT_EQ(score->positions[5], 3);

    // A board without the local row gets it at the end, position 0; a row without id goes.
    Session::logged_player_name = "Sam";
    // The clan id and tag serve two checks: the tag must show in the name of the added local row,
    // and the removal message further down must find a clan to clear.
    Session::logged_clan_id = 5;
    Session::logged_clan_tag = "GUL";
    service->SetFixedReply("Multi_GetScoreLeaderboard",
                           "<LEADERBOARD4><SCORE_PLAYER>ACCOUNT_ID=77,NAME=" + CloudSave_Utils::EncodeBase64("Ann") +
                               ",POINTS=50,POSITION=1</SCORE_PLAYER><SCORE_PLAYER>ACCOUNT_ID=0,POINTS=9</SCORE_PLAYER>"
                               "<SCORE_PLAYER>ACCOUNT_ID=78,POINTS=40,POSITION=2</SCORE_PLAYER>"
                               "<PAST_PERIOD_MIN=1><PAST_PERIOD_MAX=6>");
    std::optional<Board> board;
    // Starting at -1 means that limits the callback never set cannot pass for the expected 1 and
    // 6.
    int32_t min = -1, max = -1;
    MultiplayerWWW::GetScoreLeaderboard("4", 0, false, [&](std::string k, auto rows, int32_t a, int32_t b) {
        board = Board{k, rows};
        min = a;
        max = b;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return board.has_value(); }));
    EXPECT_EQ(board->kind, "4");
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 6);
    // Of the three rows in the reply, 77 and 78 stay and the one with account 0 goes; the local
    // row added behind them makes three again.
    ASSERT_EQ(board->rows.size(), 3u);
    EXPECT_EQ(board->rows[0].playerName, "Ann");
    EXPECT_EQ(board->rows[1].account_id, 78u);
    EXPECT_NE(board->rows[1].playerName, "") << "a row without a name gets the no-name text";
    EXPECT_EQ(board->rows[2].account_id, static_cast<uint32_t>(Session::logged_account_id));
    EXPECT_EQ(board->rows[2].position, 0);
    EXPECT_NE(board->rows[2].playerName.find("GUL"), std::string::npos) << board->rows[2].playerName;

    // A RESULT in other letter case is Unknown; a removal from the own clan clears it.
    service->SetFixedReply("Multi_GetClanInfo", "<RESULT>ok</RESULT><CLAN_INFO>CLAN_ID=5</CLAN_INFO>");
    std::optional<WWWReplyResult> result;
    // Unlike the key names of the score block, the RESULT word is compared with its letter case,
    // so "ok" does not count as success.
    MultiplayerWWW::GetClanInfo(5, "GUL", [&](WWWReplyResult r, std::shared_ptr<ClanInfo>) { result = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, WWWReplyResult::Unknown);
    // The parameters decode to "5;GUL" and are split at the semicolon. The 5 matches the session's
    // clan id, which is what makes this message a removal from the own clan.
    service->SetFixedReply("Multi_GetPlayerMessages",
                           "<PLAYER_MESSAGE>ID=3,TYPE=4,SENDER_ID=9,PARAMS=" + CloudSave_Utils::EncodeBase64("5;GUL") +
                               ",MESSAGE=" + CloudSave_Utils::EncodeBase64("Out.") + ",ADD_DATE=2026-12-01 10:00:00"
                               "</PLAYER_MESSAGE>");
    std::optional<std::vector<PlayerMessage>> messages;
    MultiplayerWWW::GetPlayerMessages([&](std::vector<PlayerMessage> m) { messages = m; });
    ASSERT_TRUE(RunFramesUntil([&] { return messages.has_value(); }));
    ASSERT_EQ(messages->size(), 1u);
    EXPECT_EQ((*messages)[0].parameters, (std::vector<std::string>{"5", "GUL"}));
    EXPECT_EQ((*messages)[0].message, "Out.");
    // Nobody calls a clan function here: reading the messages alone changes the session.
    EXPECT_EQ(Session::logged_clan_id, 0);
    EXPECT_EQ(Session::logged_clan_tag, "");

    // The parser is called directly, with no request and no cache involved.
    const std::shared_ptr<TournamentInfo> tournament = MultiplayerWWW::ParseTournamentInfo(
        "<TOURNAMENT>TYPE=0,ID=12,NAME=" + CloudSave_Utils::EncodeBase64("Spring Cup") +
        ",START_DATE=2026-12-01 00:00:00,END_DATE=2026-12-31 00:00:00,ISACTIVE=1</TOURNAMENT>");
    ASSERT_TRUE(tournament);
    EXPECT_EQ(tournament->tournament_id, 12);
    EXPECT_EQ(tournament->official_name, "Spring Cup");
    EXPECT_TRUE(tournament->isactive);
    // Text without a tournament block gives a null pointer, so callers have to test the result
    // before using it.
    EXPECT_FALSE(MultiplayerWWW::ParseTournamentInfo("<OK>"));
}

TEST_F(MultiplayerWWWTest, FailuresAreReportedAsFailures) {
    // An error reply is an error, not an empty board.
    service->SetMode(CloudService::Mode::ErrorReply);
    std::optional<MultiplayerWWWErrorCode> error;
    bool board = false;
    // Success and failure set different variables. The wait ends on the error, and the check on
    // board then shows that the success callback was not called as well.
    MultiplayerWWW::GetScoreLeaderboard("0", 0, true, [&](auto, auto, auto, auto) { board = true; },
                                        [&](MultiplayerWWWErrorCode e) { error = e; });
    ASSERT_TRUE(RunFramesUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, MultiplayerWWWErrorCode::ServerError);
    EXPECT_FALSE(board);
    service->SetMode(CloudService::Mode::Normal);

    // A score report whose marker never comes is sent once more, then fails.
    service->SetFixedReply("Multi_AddPlayerScore", "<BUSY>");
    // The old error has to go before each new case, or has_value() would be true at once and the
    // wait would end before the request had done anything.
    error.reset();
    bool scored = false;
    const int before = service->RequestCount();
    MultiplayerWWW::SendPlayerScore(false, false, 3, false, 3, 1, 1, 1, [&] { scored = true; },
                                    [&](MultiplayerWWWErrorCode e) { error = e; });
    ASSERT_TRUE(RunFramesUntil([&] { return error.has_value(); }));
    EXPECT_FALSE(scored);
    // The first report and its single resend make two; without a limit on resends the count would
    // run on.
    EXPECT_EQ(service->RequestCount(), before + 2) << "one resend";
    service->SetFixedReply("Multi_AddPlayerScore", "");

    // A service that does not answer in time.
    MultiplayerWWW::requestTimeout = 0.3f;
    // The reply is held back for 3000 ms, ten times the request timeout, so the error has to come
    // from the timeout and not from the reply.
    service->SetMode(CloudService::Mode::Slow, 3000);
    error.reset();
    MultiplayerWWW::GetTournamentInfo(0, true, [](auto, auto) {}, [&](MultiplayerWWWErrorCode e) { error = e; });
    ASSERT_TRUE(RunFramesUntil([&] { return error.has_value(); }, 0.02f, std::chrono::seconds(3)));
    EXPECT_EQ(*error, MultiplayerWWWErrorCode::ErrorConnectingServer);
    service->SetMode(CloudService::Mode::Normal);
    // The timeout is static and would otherwise stay at 0.3 s for the tests that run after this
    // one.
    MultiplayerWWW::requestTimeout = MultiplayerWWW::defaultRequestTimeout;

    // Without a login: an error one frame later, nothing sent.
    Session::clearUser();
    error.reset();
    // Taken after the session is cleared and compared at the end, once Settle has seen that no
    // request object is left that could still send.
    const int quiet = service->RequestCount();
    MultiplayerWWW::GetPlayerScore([](auto, auto, auto) {}, [&](MultiplayerWWWErrorCode e) { error = e; });
    ASSERT_TRUE(RunFramesUntil([&] { return error.has_value(); }));
    EXPECT_EQ(*error, MultiplayerWWWErrorCode::CloudSaveNotLoggedIn);
    EXPECT_TRUE(Settle());
    EXPECT_EQ(service->RequestCount(), quiet);
}

TEST_F(MultiplayerWWWTest, ACancelledRequestCallsNothing) {
    bool called = false;
    const int before = service->RequestCount();
    service->SetMode(CloudService::Mode::Slow, 300);  // the reply comes after the cancel
    // Both callbacks set the same flag, so a cancel reported as an error would fail the test just
    // as a late success would.
    MultiplayerWWW* request = MultiplayerWWW::GetPlayerScore([&](auto, auto, auto) { called = true; },
                                                             [&](auto) { called = true; });
    // Waits until the service has counted the request, so the cancel meets one that is already
    // under way and not one still waiting to be sent.
    ASSERT_TRUE(RunFramesUntil([&] { return service->RequestCount() > before; }));
    request->CancelRequest();
    // Goes on playing frames for 600 ms of real time, twice the delay of the reply, so that a
    // reply still being listened to would have arrived.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    RunFramesUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_FALSE(called);
    // The cancel must also remove the request's object, or it would stay in the scene.
    EXPECT_FALSE(GameObject::Find("MultiplayerWWW_Multi_GetPlayerScore"));
}

TEST_F(MultiplayerWWWTest, TheMainMenusScoreCommandsAnswerOnlyInDeveloperModeWithItsSession) {
    auto* menu = GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    // Empty contents mean that developer mode is off.
    Platform::dev_mode_contents.clear();
    menu->OnTestCmd1();
    menu->OnTestCmd2();
    EXPECT_TRUE(GameObject::FindObjectsOfType<MultiplayerWWW>().empty()) << "not outside developer mode";

    // Any contents turn developer mode on, but these name no session id or key, so the command
    // must still send nothing.
    Platform::dev_mode_contents = "SomeSwitch = 1\n";
    menu->OnTestCmd1();
    EXPECT_TRUE(GameObject::FindObjectsOfType<MultiplayerWWW>().empty()) << "no session key is built in";

    Platform::dev_mode_contents = "TestScoreSessionID = 55\nTestScoreSessionKey = 666\n";
    menu->OnTestCmd1();
    // This wait also ends at once if no request was ever made; the SessionKey check below catches
    // that case.
    ASSERT_TRUE(RunFramesUntil([&] { return GameObject::FindObjectsOfType<MultiplayerWWW>().empty(); }));
    EXPECT_EQ(Sent(service->LastFields(), "SessionKey"), "666");
    const std::optional<Score> score = GetScore();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->points[1], 1);
    Platform::dev_mode_contents.clear();
}

// The match's side: a match won online reports its point when the victory is applied; a
// match of the local network reports none.
TEST_F(MultiplayerWWWTest, AMatchWonOnlineReportsItsPointToTheServiceAndALocalNetworkMatchNone) {
    // Both kinds of match run on the same account, so the total read after the loop shows whether
    // the local one added anything.
    for (bool lan : {true, false}) {
        SCOPED_TRACE(lan ? "LAN" : "online");
        auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();
        for (int num : {1, 2}) {
            // Each player gets an own party (17 and 18) and an own team (0 and 1), so the two
            // stand against each other.
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = num;
            p->party = 16 + num;
            p->team = num - 1;
            game->players.push_back(p);
        }
        // The local player is also the server and the winner given to SetPlayerVictory below.
        game->localPlayerNum = game->serverPlayerNum = 1;
        game->gameConfig.onlyLANSession = lan;
        game->gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
        game->masterServerSessionID = 4242;
        game->masterServerSessionKey = 99;
        const int before = service->RequestCount();
        game->SetPlayerVictory(1, 1, 1);
        // Waits for requests to finish instead of for a count, since the local match is expected
        // to send none and a count would never change.
        ASSERT_TRUE(Settle());
        if (lan) {
            EXPECT_EQ(service->RequestCount(), before);
        } else {
            // An ASSERT, because without a new request LastFields would still show an older one.
            ASSERT_EQ(service->RequestCount(), before + 1);
            const CloudService::Fields sent = service->LastFields();
            EXPECT_EQ(Sent(sent, "Action"), "Multi_AddPlayerScore");
            EXPECT_EQ(Sent(sent, "AddPoints"), "1");
            EXPECT_EQ(Sent(sent, "SessionID"), "4242");
            EXPECT_EQ(Sent(sent, "SessionKey"), "99");
        }
        // Destroyed at once, so that the second pass does not meet the first match's game.
        Object::DestroyImmediate(game->gameObject());
    }
    const std::optional<Score> score = GetScore();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->points[0], 1) << "the one online victory";
}

}  // namespace
