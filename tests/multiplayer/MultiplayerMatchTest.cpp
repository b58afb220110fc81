// The match settings and the networking settings they give the library, the recent
// opponents kept in the preferences, the shared random sequences, the start of a match on
// one peer, a peer's ship record read defensively, and the one graceful shutdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/log/Log.h"
#include "platform/text/DateTime.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"

namespace {

using Velmora::NetConfig;

// The inverse of 214013 modulo 2^32 (by the extended Euclidean algorithm).
constexpr uint32_t inverseMultiplier = 0xB9B33155u;

// Replaces the whole configuration, so keys given by an earlier call in the same test are gone. A
// test that needs several keys must put them in one text, one "Key = value" per line.
void UseConfig(const std::string& text) {
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(text));
    GameConfig::isInitialized = true;
}

// Info lines of the platform log while alive.
struct InfoLines {
    // The sink captures this, so the object has to stay where it was built. A copy would also
    // remove the same sink when it dies, while the original still relies on it.
    InfoLines() {
        id = Log::AddSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Info) lines.emplace_back(line);
        });
    }
    // Removing the sink in the destructor body ends the logging before lines is destroyed. Without
    // it, the next info line would be appended to a dead vector.
    ~InfoLines() { Log::RemoveSink(id); }
    // Counts whole lines only; a line that merely contains the text is not counted.
    int Count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
    std::vector<std::string> lines;
    int id = 0;
};

class MultiplayerMatchTest : public ::testing::Test {
protected:
    // Gives each test a preferences file of its own and a clock that stands still at 18:30:00. The
    // process id in the name keeps test processes running side by side apart, and a file left by
    // an earlier process with the same id is deleted before it is opened. The ages of stored
    // opponents in the tests below are measured from this fixed time.
    void SetUp() override {
        TestResets::RunAll();
        path = std::filesystem::temp_directory_path() / ("galeborn-match-" + std::to_string(::getpid()) + ".sqlite");
        std::filesystem::remove(path);
        auto store = std::make_unique<PrefsStore>(path);
        // A failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
        DateTime::SetNowOverride(DateTime(2026, 5, 1, 18, 30, 0));
    }
    // The order matters: the engine's objects go first, while the fixed clock and the test's
    // preferences are still in place. The file is deleted last, after Prefs has been reset.
    void TearDown() override {
        Engine::Get().ResetForTests();
        DateTime::SetNowOverride(std::nullopt);
        TestResets::RunAll();
        Prefs::Reset();
        std::filesystem::remove(path);
    }

    // Builds a match without any network by filling the player list by hand. Players get a number
    // and nothing else, so a test must set accounts, addresses and ready flags itself. The
    // component belongs to the engine; the returned pointer must not be used after
    // Engine::ResetForTests.
    MultiplayerGame* Match(int local, const std::vector<int>& others) {
        auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();
        // The loop runs once and puts the local player at the front of the list, with the others
        // behind in the order given.
        for (int num : std::vector<int>{local}) {
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = num;
            game->players.push_back(p);
        }
        for (int num : others) {
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = num;
            game->players.push_back(p);
        }
        game->localPlayerNum = local;
        return game;
    }

    std::filesystem::path path;
};

TEST_F(MultiplayerMatchTest, TheServerKeyGivesTheMasterAndChatServers) {
    // The "keep" values are markers: if one is still there after the setup, the setup did not
    // write that setting.
    NetConfig::masterIPReplyHost = "keep";
    NetConfig::chatHost = "keep";
    NetConfig::chatRoomPorts.clear();
    NetConfig::chatRoomNames.clear();
    UseConfig("MultiplayerServer = a.example:1;b.example:2;c.example\nApplicationVersion = 1.2.3");
    MultiplayerConfig::SetupVelmoraConfig();
    EXPECT_EQ(NetConfig::masterIPReplyHost, "keep") << "three parts change no server";
    // The game id and the LAN timeout are set even when the server key has too few parts to be
    // used.
    EXPECT_EQ(NetConfig::gameID, "Galeborn2");
    EXPECT_EQ(NetConfig::defaultLanDiscoveryTimeoutMs, 5000);

    // Four parts are enough. The first gives the reply host, the second the second reply port, the
    // third the host and port of the sessions server, and the fourth the chat server.
    UseConfig("MultiplayerServer = a.example:1;b.example:2;c.example:3;chat.example");
    MultiplayerConfig::SetupVelmoraConfig();
    EXPECT_EQ(NetConfig::masterIPReplyHost, "a.example");
    EXPECT_EQ(NetConfig::masterIPReplySecondPort, 2);
    EXPECT_EQ(NetConfig::masterSessionsHost, "c.example");
    EXPECT_EQ(NetConfig::masterSessionsPort, 3);
    EXPECT_EQ(NetConfig::chatHost, "keep") << "a chat part without ':' changes no chat setting";

    // The chat part is a host, a colon, then port and room name in turn. 5000,Alpha,5001,Beta,x
    // gives two rooms, and the trailing x adds neither a port nor a name, so both lists stay the
    // same length. The position key really is spelled "Psition" here; that is the spelling under
    // which the value 900 is found.
    UseConfig("MultiplayerServer = a:1;b:2;c:3;chat.example:5000,Alpha,5001,Beta,x\n"
              "MultiplayerHitCannonsChance = 12\nMultiplayerPsitionPacketDelayedJumpTime = 900");
    MultiplayerConfig::SetupVelmoraConfig();
    EXPECT_EQ(NetConfig::chatHost, "chat.example");
    EXPECT_EQ(NetConfig::chatRoomPorts, (std::vector<int32_t>{5000, 5001}));
    EXPECT_EQ(NetConfig::chatRoomNames, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(MultiplayerConfig::hitCannonsChance, 12);
    EXPECT_EQ(MultiplayerConfig::positionPacketDelayedJumpTime, 900);
}

TEST_F(MultiplayerMatchTest, ALowFairnessRatingGivesAnInternetVersionOfItsOwn) {
    GameConfig::applicationVersion = "1.2.3";
    UseConfig("MultiplayerUseFairnessRating = 1\nMultiplayerFairnessRatingLowLimit = 3");
    // A rating of 10 lies above the limit of 3, so internet and LAN get the same number. For 1.2.3
    // that is 1000 + 200 + 30 = 1230.
    PlayerWrite(Player::netFairnessRatingVal) = 10;
    MultiplayerConfig::SetupVelmoraProtocolVersion();
    EXPECT_EQ(NetConfig::gameProtocolVersion, 1230);
    EXPECT_EQ(NetConfig::gameProtocolVersionOnLAN, 1230);
    // The limit itself already counts as low. The internet version then gets the bit 0x4000: 1230
    // + 16384 = 17614. The LAN version stays at 1230, so a low rating does not separate players on
    // a local network.
    PlayerWrite(Player::netFairnessRatingVal) = 3;
    MultiplayerConfig::SetupVelmoraProtocolVersion();
    EXPECT_EQ(NetConfig::gameProtocolVersion, 17614);
    EXPECT_EQ(NetConfig::gameProtocolVersionOnLAN, 1230);
    GameConfig::applicationVersion = "16.5";  // 16500 has 0x4000 set
    MultiplayerConfig::SetupVelmoraProtocolVersion();
    // Setting the bit would leave 16500 unchanged, and players with a low rating would share the
    // version of all others. One is added instead, which keeps the two numbers different.
    EXPECT_EQ(NetConfig::gameProtocolVersion, 16501);
    PlayerWrite(Player::netFairnessRatingVal) = 0;
}

TEST_F(MultiplayerMatchTest, NamesClansCountsAndConfigCopies) {
    EXPECT_EQ(MultiplayerConfig::AddClanToName("Anne", ""), "Anne");
    EXPECT_EQ(MultiplayerConfig::AddClanToName("Anne", "SEA"), "Anne[SEA]");
    EXPECT_EQ(MultiplayerConfig::GetPlayersCount(eMultiGameType::eMultiGameTypeNone).back(), 6);
    EXPECT_EQ(MultiplayerConfig::GetPlayersCount(eMultiGameType::eMultiGameTypePvP).back(), 10);
    MultiplayerGameConfig config;
    config.map = 4;
    MultiplayerGameConfig copy;
    copy.Copy(config);
    EXPECT_EQ(copy.map, 4);
    EXPECT_EQ(copy.localPlayerShip, nullptr);
    config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    config.localPlayerShip->uid = 9;
    // Copying again over a used config replaces its missing ship with a new object. The ship is
    // cloned, not shared, so a later change to one config's ship does not reach the other; a
    // missing ship stays missing, as the first copy shows.
    copy.Copy(config);
    ASSERT_NE(copy.localPlayerShip, nullptr);
    EXPECT_NE(copy.localPlayerShip, config.localPlayerShip);
    EXPECT_EQ(copy.localPlayerShip->uid, 9);
}

TEST_F(MultiplayerMatchTest, RecentOpponentsWithinTheWindowAreReadBack) {
    Prefs::SetString("RecentPlayersLeaderboard",
                     "11=2026-05-01T18:01:00;12=2026-05-01T17:59:00;noequals;x=2026-05-01T18:20:00;13=bad;11=2026-05-01T18:10:00");
    // With a window of 30 minutes the limit is 18:00. The entry of 17:59 is 31 minutes old and
    // drops out, and so do the one without '=' and the one whose time cannot be read. Account 11
    // appears twice because duplicates are not merged.
    const auto list = MultiplayerGame::ReadRecentPlayersList("RecentPlayersLeaderboard", 30 * 60);
    ASSERT_EQ(list.size(), 3u);  // 29 minutes ago, the uid that is no number, 20 minutes ago
    EXPECT_EQ(list[0].uid, 11u);
    EXPECT_EQ(list[1].uid, 0u);
    EXPECT_EQ(list[2].uid, 11u);
    // Saving writes the entries in list order and does not filter them by age. The entry read from
    // "x" goes out as 0, since only the number was kept.
    MultiplayerGame::SaveRecentPlayersList("K", list);
    EXPECT_EQ(Prefs::GetString("K"), "11=2026-05-01T18:01:00;0=2026-05-01T18:20:00;11=2026-05-01T18:10:00");
    EXPECT_TRUE(MultiplayerGame::ReadRecentPlayersList("none", 60).empty());
}

TEST_F(MultiplayerMatchTest, AnOpponentMetRecentlyWithholdsThePointsOfThatKind) {
    UseConfig("MultiplayerNoLeaderboardPointsForRecentPlayerTimeMin = 60\n"
              "MultiplayerNoTournamentPointsForRecentPlayerTimeMin = 30");
    struct Row {
        const char* name;
        const char* stored;
        bool leaderboard, tournament;
    };
    // Seen from 18:30 the leaderboard window of 60 minutes reaches back to 17:30 and the
    // tournament window of 30 minutes to 18:00. A meeting at 17:31 therefore withholds only the
    // leaderboard points, and one at 18:01 withholds both.
    const Row rows[] = {
        {"met 59 minutes ago", "77=2026-05-01T17:31:00", true, false},
        {"met 61 minutes ago", "77=2026-05-01T17:29:00", false, false},
        {"met 29 minutes ago", "77=2026-05-01T18:01:00", true, true},
        {"another account", "78=2026-05-01T18:29:00", false, false},
    };
    for (const Row& r : rows) {
        Engine::Get().ResetForTests();
        // Both keys get the same text, so a difference between the two flags can come only from
        // the two windows.
        Prefs::SetString("RecentPlayersLeaderboard", r.stored);
        Prefs::SetString("RecentPlayersTournament", r.stored);
        MultiplayerGame* game = Match(1, {2, 3});
        game->FindPlayer(2)->accountUID = 77;  // player 3 has no account
        // The list of starters is filled by hand because the match is never started in this test.
        game->allPlayersOnStart = game->players;
        game->StartCheckPlayingWithRecentPlayersOrTheSameIP();
        EXPECT_EQ(game->round.notSendMissionScorePoints, r.leaderboard) << r.name;
        EXPECT_EQ(game->round.notSendMissionTournamentPoints, r.tournament) << r.name;
        // The opponent is stored again with the current time; entries past the window go.
        const std::string lb = Prefs::GetString("RecentPlayersLeaderboard");
        // Account 77 must be stored with the current time in every row, also in the last one,
        // where only account 78 was known before.
        EXPECT_NE(lb.find("77=2026-05-01T18:30:00"), std::string::npos) << r.name << ": " << lb;
        EXPECT_EQ(lb.find("=2026-05-01T17:29:00"), std::string::npos) << r.name;
    }
}

TEST_F(MultiplayerMatchTest, TheSameAddressWithholdsPointsOnlyWhenTheLocalOneIsKnown) {
    UseConfig("MultiplayerNoLeaderboardPointsForTheSameIP = 1\nMultiplayerNoTournamentPointsForTheSameIP = 1");
    MultiplayerGame* game = Match(1, {2});
    game->allPlayersOnStart = game->players;
    game->StartCheckPlayingWithRecentPlayersOrTheSameIP();
    EXPECT_FALSE(game->round.notSendMissionScorePoints) << "two empty addresses do not match";
    // Both players get one address on the same match object. The first call has left the flag
    // false, so it is the second call that raises it.
    game->GetLocalPlayer()->publicIP = game->FindPlayer(2)->publicIP = "203.0.113.5";
    game->StartCheckPlayingWithRecentPlayersOrTheSameIP();
    EXPECT_TRUE(game->round.notSendMissionScorePoints);
    EXPECT_TRUE(game->round.notSendMissionTournamentPoints);
}

TEST_F(MultiplayerMatchTest, TheSharedSequencesFollowTheGeneratorFromTheSeeds) {
    MultiplayerGame* game = Match(1, {2});
    game->round.holdRand = 7;
    game->round.holdReefRand = 7;
    // x1 = 7 * 214013 + 2531011 = 4029102; (x1 >> 16) & 0x7FFF = 61.
    EXPECT_EQ(game->Rand(), 61);
    // The reef sequence still gives its first draw although Rand has already moved on, which shows
    // that the two states are separate. If they shared one, the draws of one use would shift those
    // of the other.
    EXPECT_EQ(game->ReefRand(), 61);
    // x2 = 4029102 * 214013 + 2531011 mod 2^32 = 3289278137 (0xC40E66B9); draw 0x440E = 17422.
    EXPECT_EQ(game->Rand(), 17422);
    EXPECT_EQ(game->Rand(9), 0) << "an unknown player";
    game->FindPlayer(2)->holdRand = 7;
    // Each player carries a state of its own, so the same seed 7 gives 61 again while the round's
    // state is already two steps further.
    EXPECT_EQ(game->Rand(2), 61);
    // A state whose next step lands on 0x7FFF0000 draws 32767: (0x7FFF0000 - 2531011) times
    // the inverse of 214013 modulo 2^32.
    game->round.holdReefRand = uint32_t((0x7FFF0000u - 2531011u) * inverseMultiplier);
    // 32767 / 32767 is exactly 1, so the upper end belongs to the range. Code that scales this
    // value to an index must allow for it.
    EXPECT_EQ(game->ReefRand0_1(), 1.0f);
}

TEST_F(MultiplayerMatchTest, APeerStartsOnceEveryOtherPlayerReportedLoading) {
    UseConfig("MultiplayerUseFairnessRating = 1\nMultiplayerFairnessRatingMinVal = 0");
    PlayerWrite(Player::netFairnessRatingVal) = 10;
    MultiplayerGame* game = Match(3, {1, 5});
    game->round.levelLoaded = true;
    game->gameConfig.onlyLANSession = true;
    // Thirty frames of 0.05 s are 1.5 s of game time, three times what the successful start below
    // is given. The missing reports hold the match back, not a lack of time.
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_FALSE(game->round.gameStarted) << "nobody else has reported";
    // One report out of two is not enough; player 5 is still missing.
    game->FindPlayer(1)->round.startingLevel = 2;
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_FALSE(game->round.gameStarted);
    game->FindPlayer(5)->round.startingLevel = 1;  // loaded and waiting is enough
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_TRUE(game->round.gameStarted);
    ASSERT_EQ(game->allPlayersOnStart.size(), 3u);
    EXPECT_EQ(Player::netFairnessRatingVal, 10) << "a LAN-only match leaves the rating alone";

    MultiplayerGame* online = nullptr;
    // The pointer game must not be used after this reset. The second match is not marked as LAN
    // only, which is the difference the rating check below depends on.
    Engine::Get().ResetForTests();
    online = Match(1, {2});
    online->round.levelLoaded = true;
    online->FindPlayer(2)->round.startingLevel = 1;
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_TRUE(online->round.gameStarted);
    // Starting an online match takes one point from the rating, 10 to 9, still above the
    // configured minimum of 0.
    EXPECT_EQ(Player::netFairnessRatingVal, 9);
    PlayerWrite(Player::netFairnessRatingVal) = 0;
}

// StartGame needs two things, the host role and a ready flag from everyone. The first two calls
// each lack exactly one of them. The successful call comes last because loadingLevel, once set,
// would hide a wrong start.
TEST_F(MultiplayerMatchTest, OnlyTheHostStartsAndOnlyWhenAllAreReady) {
    MultiplayerGame* game = Match(1, {2});
    game->isServer = true;
    game->GetLocalPlayer()->isReady = true;
    game->StartGame();
    EXPECT_FALSE(game->round.loadingLevel) << "player 2 is not ready";
    game->FindPlayer(2)->isReady = true;
    game->isServer = false;
    game->StartGame();
    EXPECT_FALSE(game->round.loadingLevel) << "a client does not start";
    game->isServer = true;
    game->StartGame();
    EXPECT_TRUE(game->round.loadingLevel);
    EXPECT_TRUE(game->AreAllPlayersReady());
}

TEST_F(MultiplayerMatchTest, APeersShipRecordIsClampedToItsTypeAndLosesItsPurchase) {
    ShipData::ResetForTests();
    MakeSmallShipCatalogue();
    AddShipType(ShipData::inst->gameObject(), 653, eShipType::brig, 300, 200, 120, 800, {8, 8, 2, 2}, {}, {});
    // The ship type has to be added before this call, which prepares the data for the whole
    // catalogue.
    ShipData::inst->InitiateData();
    Manifest source;
    source.Init(eManifest::ship, 653, 17);
    // The values outside the range are written into the record text itself, so the limits have to
    // be applied when the peer's text is read. The hull must come back as the maximum for its type
    // and the crew of -5 as 0.
    source.hull = 99999;
    source.crew = -5;
    source.inAppPurchaseInfo = "c2t1X3NoaXA=";
    MultiplayerShipInfo info;
    info.id = 653;
    info.save = source.GetSaveString();
    auto m = info.LoadPeerManifest();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetHull(), ShipData::GetHull(*m));
    EXPECT_EQ(m->GetCrew(), 0);
    EXPECT_TRUE(m->inAppPurchaseInfo.empty());
    {
        LogCapture log;
        info.id = 654;
        EXPECT_EQ(info.LoadPeerManifest(), nullptr) << "another type than announced";
        // The right id is put back so that the next refusal is caused by the text alone.
        info.id = 653;
        info.save = "s,garbage";
        EXPECT_EQ(info.LoadPeerManifest(), nullptr);
        info.save = "";
        EXPECT_EQ(info.LoadPeerManifest(), nullptr);
    }
    ShipData::ResetForTests();
}

TEST_F(MultiplayerMatchTest, ShuttingDownTwiceStartsOneGracefulShutdown) {
    Velmora::VelmoraInitialize::Initialize();
    QorNetOwner::Install();
    ASSERT_TRUE(Velmora::QorNet::CreateInstance(true));
    // The pointer is kept for comparison. It is used further down only if the instance is still
    // the same object, because the shutdown may already have destroyed it.
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    MultiplayerGame* game = Match(1, {});
    Engine::Get().RunFrame(0.02f);
    InfoLines info;
    MultiplayerGame::ShutdownNetwork();  // ends the match object, whose end shuts down
    EXPECT_FALSE(MultiplayerGame::instance);
    (void)game;
    Engine::Get().RunFrame(0.02f);
    MultiplayerGame::ShutdownNetwork();
    MultiplayerGame::ShutdownNetwork();
    // ShutdownNetwork was called three times, and the match object's end leads there as well, yet
    // the line may appear only once.
    EXPECT_EQ(info.Count("MultiplayerGame.ShutdownNetwork"), 1);
    if (Velmora::QorNet::instance.load() == facade) {
        EXPECT_TRUE(facade->IsAnyDestroying());
    }
    // Gives the shutdown up to ten frames to finish and stops early once the instance is gone.
    // DestroyInstance then covers the case where it is still there.
    for (int i = 0; i < 10 && Velmora::QorNet::instance.load(); ++i) Engine::Get().RunFrame(0.02f);
    Velmora::QorNet::DestroyInstance();
    Velmora::NetHooks::ResetForTests();
}

}  // namespace
