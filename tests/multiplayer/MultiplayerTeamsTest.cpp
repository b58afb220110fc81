// Players, teams and parties of a match: the host's record exchange, balanced teams and
// clan teams, the parties handed out, the ready rule, what the host keeps once the match
// loads, and the enemy test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetHooks.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/log/Log.h"
#include "support/LocalMatchSessions.h"
#include "support/LogCapture.h"

namespace {

// The fixture tests call one MultiplayerGame directly, with no session set up: Players() writes
// numbers, teams and the local role straight into its fields, and Teams() and Parties() read the
// results back in list order. Team value 0 is TeamA and 1 is TeamB. Resets on both sides of a test
// keep one match from leaking into the next. The last test does without the fixture and joins a
// client to a host in the same process, where the record and the registration take effect while
// frames run.
class MultiplayerTeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        // Players() appends and numbers from 1, so the list has to be empty for index 0 to be
        // player 1. Tests that call it twice clear the list themselves for the same reason.
        game->players.clear();
    }
    void TearDown() override { TestResets::RunAll(); }

    // Players numbered 1, 2, ... with these teams; the local one (number `local`) hosts
    // when `host`.
    void Players(const std::vector<int>& teams, int local = 1, bool host = true) {
        for (size_t i = 0; i < teams.size(); ++i) {
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = int(i) + 1;
            p->team = teams[i];
            game->players.push_back(p);
        }
        game->localPlayerNum = local;
        // A hosting local player is its own server; for a client, player 1 is taken as the host.
        game->serverPlayerNum = host ? local : 1;
        game->isServer = host;
    }
    std::vector<int> Teams() const {
        std::vector<int> t;
        for (const auto& p : game->players) t.push_back(p->team);
        return t;
    }
    std::vector<int> Parties() const {
        std::vector<int> t;
        for (const auto& p : game->players) t.push_back(p->party);
        return t;
    }

    MultiplayerGame* game = nullptr;
};

TEST_F(MultiplayerTeamsTest, BalancingMovesPlayersFromTheEndOfTheListUntilTheCountsDifferByOne) {
    struct Row {
        const char* name;
        std::vector<int> before;
        int except;  // network number, 0 = none
        bool handled;
        std::vector<int> after;
    };
    // In the first row the counts are 3 and 0, and moving the last player gives 2 and 1, which
    // ends the balancing. With player 3 excepted the search goes on to player 2. Four against none
    // needs two moves, since 3 and 1 still differ by two.
    const Row rows[] = {
        {"three against none", {0, 0, 0}, 0, true, {0, 0, 1}},
        {"the last one excepted", {0, 0, 0}, 3, true, {0, 1, 0}},
        {"one apart is balanced", {0, 0, 1}, 0, false, {0, 0, 1}},
        {"four against none", {0, 0, 0, 0}, 1, true, {0, 0, 1, 1}},
        {"team B heavy", {1, 1, 1, 0, 1}, 0, true, {1, 1, 1, 0, 0}},
    };
    for (const Row& r : rows) {
        game->players.clear();
        Players(r.before);
        auto except = game->FindPlayer(r.except);
        // The return value tells whether anyone was moved: the row that starts at 2 and 1 expects
        // false and an unchanged list.
        EXPECT_EQ(game->BalanceTeamsCount(except.get(), false), r.handled) << r.name;
        EXPECT_EQ(Teams(), r.after) << r.name;
    }
}

TEST_F(MultiplayerTeamsTest, ANewPlayerOnTheHostIsInsertedInOrderAndBalanced) {
    Players({0, 0});
    // Leaves a gap in the numbering, so that player 3 belongs between the two existing entries and
    // not at the end.
    game->FindPlayer(2)->networkNum = 5;  // numbers 1 and 5
    // The new record asks for team 0, which would make three against none, so adding it also has
    // to trigger the balancing. The last argument, 99, ends up in initHoldRand.
    game->SetPlayerInfo(3, 3, "Cid", 0, "", 0, "", 17, 0, "", false, 99);
    ASSERT_EQ(game->players.size(), 3u);
    EXPECT_EQ(game->players[1]->networkNum, 3);
    EXPECT_EQ(game->players[1]->initHoldRand, 99u);
    EXPECT_EQ(game->CountPlayersInTeam(TeamA), 2);
    EXPECT_EQ(game->CountPlayersInTeam(TeamB), 1);
    // The records were sent with parties settled: team A from the first party, team B from the last.
    EXPECT_EQ(game->FindPlayer(1)->party, 17);
    // Either of the two players after the host may have been the one moved to team B, so the party
    // is read from whichever is there now.
    const int partyB = game->players[2]->team == TeamB ? game->players[2]->party : game->players[1]->party;
    EXPECT_EQ(partyB, 51);
}

TEST_F(MultiplayerTeamsTest, PartiesGoUpForTeamAAndDownForTeamB) {
    Players({0, 1, 0, 1});
    game->UpdateParties();
    // Team A's players get 17 and 18 in list order, team B's get 51 and then 50.
    EXPECT_EQ(Parties(), (std::vector<int>{17, 51, 18, 50}));
    game->players.clear();
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypePvE;
    Players({0, 0, 0, 0, 0, 0, 0});
    LogCapture log;
    game->UpdateParties();
    // Against the computer there are six parties to give, 17 to 20 and then 46 and 47. The seventh
    // player falls back to 17, which player 1 already has, and one error is logged.
    EXPECT_EQ(Parties(), (std::vector<int>{17, 18, 19, 20, 46, 47, 17}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "too many players");
}

TEST_F(MultiplayerTeamsTest, InAClansOnlyGameTheHostsClanSailsWithTheHost) {
    game->gameConfig.clansOnlyGame = true;
    Players({1, 1, 0, 1});
    // The host is player 1, of clan 7 in team B. Player 3 shares that clan and is pulled over to
    // B, while player 4 of clan 9 is sent to A. The result of three against one stands: here the
    // clan decides and not the head count.
    const uint32_t clans[] = {7, 7, 7, 9};
    for (size_t i = 0; i < 4; ++i) game->players[i]->clanId = clans[i];
    EXPECT_TRUE(game->BalanceTeamsCount(nullptr, false));
    EXPECT_EQ(Teams(), (std::vector<int>{1, 1, 1, 0}));
    game->UpdateClansOnlyGameTeamClansId();
    EXPECT_EQ(game->clansOnlyGameTeamAClanId, 9u);
    EXPECT_EQ(game->clansOnlyGameTeamBClanId, 7u);
    EXPECT_TRUE(game->CanPlayerJoinClansOnlyGame(0, 9));
    // Clan 8 is neither team's clan, so it is refused where clan 9 was accepted.
    EXPECT_FALSE(game->CanPlayerJoinClansOnlyGame(0, 8));
    // A client of a clans-only game keeps its team.
    game->isServer = false;
    game->localPlayerNum = 2;
    game->SetLocalPlayerTeam(TeamA);
    EXPECT_EQ(game->FindPlayer(2)->team, TeamB);
}

TEST_F(MultiplayerTeamsTest, AClientAloneInItsTeamCannotSwitchButTheHostCan) {
    Players({0, 1, 0}, 2, false);
    // Player 2 is the only one in team B, and leaving would empty it, so the call changes nothing.
    game->SetLocalPlayerTeam(TeamA);
    EXPECT_EQ(game->FindPlayer(2)->team, TeamB);
    game->players.clear();
    Players({1, 0, 0}, 1, true);
    game->SetLocalPlayerTeam(TeamA);
    // The host's move makes it three against none, and the balancing then sends one of the others
    // to B. The host itself must keep the team it chose.
    EXPECT_EQ(game->CountPlayersInTeam(TeamA), 2) << "the host moved, then the teams were rebalanced";
    EXPECT_EQ(game->FindPlayer(1)->team, TeamA);
}

TEST_F(MultiplayerTeamsTest, AClientsTeamRequestWaitsForTheHost) {
    Players({0, 0, 1}, 2, false);
    // On a client the call only files a request; the team field waits for the host's answer, and
    // none comes in this test. A value of -1 means that no request is pending.
    game->SetPlayerTeam(2, TeamB);
    EXPECT_EQ(game->FindPlayer(2)->team, TeamA);
    EXPECT_EQ(game->FindPlayer(2)->requestChangeTeam, -1) << "sent with the record, then cleared";
    game->SetPlayerTeam(3, TeamA);
    EXPECT_EQ(game->FindPlayer(3)->requestChangeTeam, -1) << "a client sets no other player's team";
}

TEST_F(MultiplayerTeamsTest, SelectedShipsThatDoNotReadAreSkipped) {
    Players({0, 0}, 2, false);
    // The record line carries its captains as "id|level|experience|" and stays whole.
    game->SetPlayerInfo(1, 1, "Host", 0, "", 0, "", 17, 0, "653|0|5|s,a,1|1|0|,b;1|2|3;x|0|1|s;7|1|-1|", true, 5);
    const auto& ships = game->FindPlayer(1)->selectedShips;
    ASSERT_EQ(ships.size(), 2u);
    EXPECT_EQ(ships[0].id, 653);
    EXPECT_EQ(ships[0].uid, 5);
    EXPECT_EQ(ships[0].save, "s,a,1|1|0|,b");
    EXPECT_EQ(ships[1].id, 7);
    EXPECT_EQ(ships[1].save, "");
}

TEST_F(MultiplayerTeamsTest, APlayerWithoutAShipCannotBeReady) {
    Players({0});
    game->SetLocalPlayerReady(true);
    EXPECT_FALSE(game->IsLocalPlayerReady());
    // The ship info object is put in place before a ship is selected; the same ready call that was
    // refused above is then accepted.
    game->gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    game->SetLocalPlayerSelectedShip(653, 0, 5, "s,line");
    game->SetLocalPlayerReady(true);
    EXPECT_TRUE(game->IsLocalPlayerReady());
    EXPECT_EQ(game->GetLocalPlayerSelectedShipsCount(), 1);
    EXPECT_EQ(game->gameConfig.localPlayerShip->uid, 5);
}

// A client's record may not move its party, team or account once the host settled them.
TEST_F(MultiplayerTeamsTest, OnceTheMatchLoadsTheHostKeepsPartyTeamAndAccount) {
    Players({0, 1});
    game->UpdateParties();
    game->FindPlayer(2)->accountUID = 0;
    game->round.loadingLevel = true;
    // The record claims party 17, team 0 and account 4242, while the host holds party 51, team B
    // and account 0. With loadingLevel set those three stay as they were, but the name and the
    // ready flag are still taken over.
    game->SetPlayerInfo(2, 2, "Bea", 0, "", 4242, "", 17, 0, "", true, 1);
    const auto bea = game->FindPlayer(2);
    EXPECT_EQ(bea->party, 51);
    EXPECT_EQ(bea->team, TeamB);
    EXPECT_EQ(bea->accountUID, 0u) << "the account is the one seen at the join (none without a session)";
    EXPECT_TRUE(bea->isReady);
    EXPECT_EQ(bea->name, "Bea");
}

TEST_F(MultiplayerTeamsTest, EnemiesDependOnTheGameType) {
    Players({0, 1, 0});
    game->UpdateParties();  // 17 A, 51 B, 18 A
    struct Row {
        eMultiGameType type;
        int a, b;
        bool enemies;
    };
    // Parties 19 and 2 belong to none of the three players. Players against players needs parties
    // of opposite teams, so 17 and 19 are no enemies. Against the computer, 17 and 2 are enemies
    // but the players 17 and 51 are not, and 19 is no player's party to begin with. In a race two
    // different players' parties are enemies even within one team.
    const Row rows[] = {
        {eMultiGameType::eMultiGameTypePvP, 17, 51, true},  {eMultiGameType::eMultiGameTypePvP, 17, 18, false},
        {eMultiGameType::eMultiGameTypePvP, 17, 19, false}, {eMultiGameType::eMultiGameTypePvE, 17, 2, true},
        {eMultiGameType::eMultiGameTypePvE, 17, 51, false}, {eMultiGameType::eMultiGameTypePvE, 19, 2, false},
        {eMultiGameType::eMultiGameTypeRacing, 17, 18, true}, {eMultiGameType::eMultiGameTypeRacing, 18, 18, false},
    };
    for (const Row& r : rows) {
        game->gameConfig.gameType = r.type;
        EXPECT_EQ(game->ArePartiesEnemies(r.a, r.b), r.enemies) << int(r.type) << " " << r.a << " " << r.b;
    }
    game->gameConfig.gameType = eMultiGameType::eMultiGameTypeNone;
    LogCapture log;
    // Without a game type the answer is false even for parties of opposite teams, and one error is
    // logged.
    EXPECT_FALSE(game->ArePartiesEnemies(17, 51));
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace

namespace {

// Over a real session on 127.0.0.1: a client that claims another account in its record
// keeps, on the host, the account it joined the session with.
TEST(MultiplayerTeamsSession, TheHostKeepsTheJoinsAccountAndNeverLogsTheMasterServerKey) {
    Engine::Get().ResetForTests();
    LocalMatchSessions net;
    // Taking the port from the process id, within 46100 to 47099, makes it unlikely that test
    // processes running side by side pick the same one.
    ASSERT_TRUE(net.Host(46100 + ::getpid() % 1000));
    auto hostSession = net.host;
    auto* lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
    // The lobby gets its session before the match component is added, since isServer is checked
    // right after that with no frame in between.
    lobby->session = hostSession;
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    ASSERT_TRUE(game->isServer);

    ASSERT_TRUE(net.Join(555));
    auto client = net.client;
    bool sent = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Host and client share this process, so the wait itself has to run the frames; a plain sleep
    // would not bring the record in.
    while (std::chrono::steady_clock::now() < end && game->players.size() < 2) {
        // The record carries the client's own player number, which can be read only once the local
        // player exists. The flag keeps it to one sending.
        if (!sent && client->IsConnected() && client->GetLocalPlayer()) {
            MultiplayerPackets::SetPlayerInfo record;
            record.networkNum = client->GetLocalPlayer()->GetPlayerID();
            record.name = "Bea";
            // Differs on purpose from the 555 used for the join, so the check below can tell which
            // of the two the host kept.
            record.accountUID = 999;
            Velmora::NetByteStream payload;
            MultiplayerPackets::Write(payload, record);
            client->SendR(Velmora::SendTarget::Server, int16_t(NetMessage::SetPlayerInfo), payload);
            sent = true;
        }
        Engine::Get().RunFrame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(game->players.size(), 2u);
    EXPECT_EQ(game->players[1]->name, "Bea");
    EXPECT_EQ(game->players[1]->accountUID, 555u);

    // The master server's registration: the match takes the id and the key, and logs the
    // id only (the key proves the session to the score service).
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&lines](Log::Level, std::string_view line) { lines.emplace_back(line); });
    hostSession->OnRegisteredSessionInMasterServer(7, 271828);
    const auto registered = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < registered && game->masterServerSessionID == 0) {
        Engine::Get().RunFrame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The sink writes to the local vector by reference, so it has to be removed before that vector
    // goes away.
    Log::RemoveSink(sink);
    EXPECT_EQ(game->masterServerSessionID, 7u);
    EXPECT_EQ(game->masterServerSessionKey, 271828u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "masterServerSessionID=7"), lines.end());
    // Searches for the key's digits inside each captured line, so a key embedded in a longer
    // message would be found too.
    for (const std::string& l : lines) EXPECT_EQ(l.find("271828"), std::string::npos) << l;

    // Drops the test's own copies of both sessions before the helper shuts them down.
    hostSession = client = nullptr;
    net.Shutdown();
    Engine::Get().ResetForTests();
}

}  // namespace
