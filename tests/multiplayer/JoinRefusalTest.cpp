// The host's refusal of a joining player over a real session on 127.0.0.1: the library
// asks on the session's socket thread while the game thread keeps changing the match's
// teams, so the refusal must read only the copy the match publishes (the thread
// sanitizer build runs this test to show that nothing else is read across threads).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "multiplayer/JoinRefusalSnapshot.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerTeam.h"
#include "net/SessionDestroyCause.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "support/LocalMatchSessions.h"

namespace {

using Cause = Velmora::SessionDestroyCause;

constexpr uint32_t hostClan = 7, teamBClan = 8, otherClan = 9;

TEST(JoinRefusal, AClansOnlyMatchWithBothTeamClansFixedRefusesAThirdClanWhileItsTeamsChange) {
    Engine::Get().ResetForTests();
    auto snapshot = std::make_shared<JoinRefusalSnapshot>();
    LocalMatchSessions net;
    ASSERT_TRUE(net.Host(47100 + ::getpid() % 1000, MultiplayerSession::JoinRefusalCallback(snapshot)));
    auto* lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
    lobby->session = net.host;
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    game->SetJoinRefusalSnapshot(snapshot);
    MultiplayerGameConfig config;
    config.clansOnlyGame = true;
    config.playersCount = 4;
    config.localPlayerClanId = hostClan;
    game->Init(config, false);
    // A second clan holds team B.
    auto other = std::make_shared<MultiplayerPlayer>();
    other->networkNum = 40;
    other->clanId = teamBClan;
    other->team = TeamB;
    game->players.push_back(other);
    game->UpdateClansOnlyGameTeamClansId();

    int refusedCode = -1;
    net.facade->destroyedSession.Add([&refusedCode](Velmora::NetSession*, Cause cause, int32_t param) {
        if (cause == Cause::JoinSessionFailedCustomRefuse) refusedCode = param;
    });
    // The game thread keeps rewriting the teams while the host answers.
    auto runUntil = [&](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end && !done()) {
            game->UpdateClansOnlyGameTeamClansId();
            Engine::Get().RunFrame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    ASSERT_TRUE(net.Join(501, otherClan));
    runUntil([&] { return refusedCode >= 0; });
    EXPECT_EQ(refusedCode, int(JoinCustomRefuse::ClansOnlyGameFull));
    EXPECT_EQ(net.host->GetPlayersCount(), 1);

    // Team B's clan leaves: the third clan may take it.
    game->players.pop_back();
    game->UpdateClansOnlyGameTeamClansId();
    ASSERT_TRUE(net.Join(502, otherClan, 1));
    runUntil([&] { return net.client->IsConnected(); });
    EXPECT_TRUE(net.client->IsConnected());

    // With the match gone every clan may join again.
    Object::Destroy(game->gameObject());
    Engine::Get().RunFrame(0.02f);
    EXPECT_TRUE(snapshot->CanPlayerJoinClansOnlyGame(otherClan));
    lobby->session = nullptr;
    net.Shutdown();
    Engine::Get().ResetForTests();
}

}  // namespace
