// Quick play on the local network between two game processes, as players run it: each
// loads the lobby scene and asks for a 1v1 match; the first finds no session within the
// discovery time and hosts, the second finds its beacon and joins, both are made ready and
// the host starts the match 1 s later, so both load the sea scene with the same seeds.
// Then the two ships meet (each process's helmsman brings its own ship to the meeting
// point, beam to beam) and fire broadsides, the guest's slower, until one side has no
// ship; each process shows its result with the reward and the damage totals, which must
// match across the two. Each test runs in a network namespace of its own, whose one
// broadcast interface carries the beacons, so the host is joined on its address there.
#include <gtest/gtest.h>

#include <functional>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "frame/LoadingLevel.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/eMultiGameType.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/VelmoraInitialize.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/DateTime.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/GameProcess.h"
#include "support/GameProcessLog.h"
#include "support/LanQuickPlay.h"
#include "support/PlayerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
// Bounds for a loaded machine (the frames run as fast as they can, so a busy machine makes
// the matches slower in wall time); unloaded, each match ends within about ten seconds.
constexpr int runSeconds = 240;
// The meeting point of the two ships (beam to beam, bows north) and the guest's slower fire.
constexpr float hostX = 0, guestX = 45;
constexpr float guestFireEverySeconds = 12;

struct LobbyRun {
    std::string name;
    std::filesystem::path dataDir;
    int lanPort1 = 0, lanPort2 = 0;
    // Minutes of the match's time limit (0 none); with a limit nobody fires and the device
    // clock, which the limit runs on, goes `clockSpeed` times faster.
    int timeLimit = 0;
    // A player-versus-computer match: both players keep beside the AI ship and fire at it.
    bool pve = false;
};

constexpr double clockSpeed = 20;

// The ship this process simulates.
Ship* OwnShip() {
    for (const auto& s : ShipsManager::GetAllShips())
        if (s && s->isMultiplayer && !s->IsMultiplayerClient()) return s.get();
    return nullptr;
}

// The computer's ship of a PvE match still afloat, or none.
Ship* AIShip() {
    for (const auto& s : ShipsManager::GetAllShips())
        if (s && s->isMultiplayer && s->IsMultiplayerAI() && s->IsAlive()) return s.get();
    return nullptr;
}

// The helmsman: the ship to the meeting point, bow north, sails down.
void Helm(Ship& ship, float x, float z = 0) {
    const Vector3 at{x, ship.transform()->position().y, z};
    ship.transform()->SetPosition(at);
    ship.transform()->SetRotation(Quaternion::identity);
    if (auto* body = ship.GetComponent<Rigidbody>()) {
        body->SetPosition(at);
        body->SetVelocity(Vector3());
    }
    ship.Stop();
}

// The body of one game process: the lobby scene, then quick play on the local network.
int RunLobby(int out, const LobbyRun& run) {
    ReportGameLog(out, run.dataDir, {"Net: created session", "Net: Session received Event_joinSessionCompleted",
                                   "Net: info ", "LoadLevel ", "Match started, players:", "MultiplayerGame Set",
                                   "MultiplayerGame reward "},
                  {"Net", "Game"});
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetConfig::defaultSessionGamePort = GameProcess::FreeUdpPort();
    Velmora::NetConfig::defaultSessionLanBroadcastPort1 = run.lanPort1;
    Velmora::NetConfig::defaultSessionLanBroadcastPort2 = run.lanPort2;
    QorNetOwner::Install();
    Player::Init();
    CloudSave_UserSession::logged_player_name = run.name;
    LoadingLevel::LoadLevel(LoadingLevel::levelMultiplayer, false);
    if (run.timeLimit > 0) DateTime::SetNowOverride(DateTime::Now());

    bool asked = false, placed = false;
    int lobbyFrames = 0;
    float lastGuestShot = -guestFireEverySeconds;
    MultiplayerConfig::addDebugAmmo = true;
    if (run.pve) {
        // Stronger hits on the computer's ships, and one of them for two players.
        MultiplayerConfig::testStrongAIHit = true;
        MultiplayerConfig::aiEnemiesPvECount = {1, 2, 2, 2, 2};
    }
    const auto end = Clock::now() + std::chrono::seconds(runSeconds);
    while (Clock::now() < end) {
        Engine::Get().RunFrame(1.0f / 60);
        if (run.timeLimit > 0) DateTime::AdvanceNowOverride(clockSpeed / 60);
        MultiplayerSession* lobby = MultiplayerSession::instance.get();
        // The lobby's scene start runs before its first update.
        if (lobby && !asked && ++lobbyFrames > 1) {
            if (lobby->GetCurrentUIState() != MultiplayerSession::UIState::startScreen) return 9;
            MultiplayerGameConfig config;
            if (!LanQuickPlayConfig(run.name, 2, config)) return 8;
            config.timeLimit = run.timeLimit;
            if (run.pve) config.gameType = eMultiGameType::eMultiGameTypePvE;
            lobby->isCurrQuickStartGameMode = true;
            lobby->StartGame(config);
            asked = true;
        }
        MultiplayerGame* game = MultiplayerGame::instance.get();
        Ship* own = OwnShip();
        if (run.pve && game && game->IsGameStarted() && own && own->IsAlive() &&
            !game->IsLocalPlayerVictoryDefeatOrDraw()) {
            // The helmsman keeps abeam of the AI ship, the host to its west, the guest east.
            if (Ship* ai = AIShip()) {
                const float side = game->IsServer() ? -guestX : guestX;
                Helm(*own, ai->transform()->position().x + side, ai->transform()->position().z);
                own->Fire(game->IsServer() ? 0 : 1);
            }
        } else if (run.timeLimit == 0 && !run.pve && game && game->IsGameStarted() && own && own->IsAlive() &&
                   !game->IsLocalPlayerVictoryDefeatOrDraw()) {
            if (!placed) {
                Helm(*own, game->IsServer() ? hostX : guestX);
                placed = true;
            }
            // The side that faces the other ship: the host's starboard, the guest's port.
            const int side = game->IsServer() ? 0 : 1;
            if (game->IsServer() || Time::time() - lastGuestShot >= guestFireEverySeconds) {
                if (game->IsClient() && own->CanFire(side)) lastGuestShot = Time::time();
                own->Fire(side);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

class LobbyProcessTest : public PlayerFixture {};

// The numbers of a reward line.
struct Totals {
    int damageGold = -1, victoryGold = -1;
    float dealt = -1, received = -1;
};

Totals ReadTotals(const std::string& line) {
    Totals t;
    auto value = [&](const std::string& key) {
        const size_t at = line.find(key + "=");
        return at == std::string::npos ? std::string("-1") : line.substr(at + key.size() + 1, line.find(' ', at) - at - key.size() - 1);
    };
    t.damageGold = std::stoi(value("damageGold"));
    t.victoryGold = std::stoi(value("victoryGold"));
    t.dealt = std::stof(value("dealt"));
    t.received = std::stof(value("received"));
    return t;
}

TEST_F(LobbyProcessTest, QuickPlayOnTheLocalNetworkHostsOrJoinsAndTheMatchIsFoughtToItsEnd) {
    LobbyRun first{"Hosting", dir_ / "first", GameProcess::FreeUdpPort(), GameProcess::FreeUdpPort()};
    LobbyRun second{"Joining", dir_ / "second", first.lanPort1, first.lanPort2};
    GameProcess host([&](int out) { return RunLobby(out, first); });
    ASSERT_FALSE(host.WaitFor("Net: created session", 15000).empty()) << "alone, quick play did not host";
    GameProcess guest([&](int out) { return RunLobby(out, second); });
    EXPECT_FALSE(guest.WaitFor("Net: Session received Event_joinSessionCompleted", 15000).empty());
    EXPECT_TRUE(guest.WaitFor("Net: created session", 0).empty()) << "the second player hosted too";

    const std::string seeds = host.WaitFor("LoadLevel ", 20000);
    ASSERT_FALSE(seeds.empty()) << "the host did not start the quick-play match";
    EXPECT_EQ(guest.WaitFor("LoadLevel ", 10000), seeds);
    const std::string started = host.WaitFor("Match started, players:", 20000);
    EXPECT_NE(started.find("name=Joining"), std::string::npos) << started;
    EXPECT_EQ(guest.WaitFor("Match started, players:", 10000), started);

    // The fight: the host's broadsides sink the guest's ship; 3 s later the host decides.
    const std::string hostResult = host.WaitFor("MultiplayerGame reward ", 180000);
    const std::string guestResult = guest.WaitFor("MultiplayerGame reward ", 10000);
    ASSERT_FALSE(hostResult.empty()) << "the match did not end";
    ASSERT_FALSE(guestResult.empty());
    EXPECT_FALSE(host.WaitFor("MultiplayerGame SetPlayerVictory playerNum=", 0).empty());
    EXPECT_FALSE(guest.WaitFor("MultiplayerGame SetPlayerDefeat playerNum=", 0).empty());
    // Victory gold: 100 per defeated opponent shared by the one winner; damage gold half a
    // coin per point dealt, capped at 500.
    const Totals won = ReadTotals(hostResult), lost = ReadTotals(guestResult);
    EXPECT_EQ(won.victoryGold, 100) << hostResult;
    EXPECT_EQ(lost.victoryGold, 0) << guestResult;
    EXPECT_GT(won.dealt, 0) << hostResult;
    EXPECT_NEAR(won.dealt, lost.received, 0.01) << "the host dealt what the guest received";
    EXPECT_NEAR(lost.dealt, won.received, 0.01) << "and the other way round";
    EXPECT_EQ(won.damageGold, std::min(500, int(won.dealt * 0.5f))) << hostResult;
    for (GameProcess* p : {&host, &guest})
        for (const std::string& l : p->Lines()) EXPECT_EQ(l.rfind("error ", 0), std::string::npos) << l;
}

// Hosts the first run, lets the second join, and waits for both reward lines; the check
// then reads the two players' lines.
void PlayMatchToItsEnd(const LobbyRun& first, const LobbyRun& second, const char* endedBy,
                       const std::function<void(GameProcess& host, GameProcess& guest, const Totals& hostTotals,
                                                const Totals& guestTotals)>& check) {
    GameProcess host([&](int out) { return RunLobby(out, first); });
    ASSERT_FALSE(host.WaitFor("Net: created session", 15000).empty());
    GameProcess guest([&](int out) { return RunLobby(out, second); });
    ASSERT_FALSE(host.WaitFor("Match started, players:", 60000).empty());
    const std::string hostResult = host.WaitFor("MultiplayerGame reward ", 180000);
    const std::string guestResult = guest.WaitFor("MultiplayerGame reward ", 10000);
    ASSERT_FALSE(hostResult.empty()) << endedBy << " did not end the match";
    ASSERT_FALSE(guestResult.empty());
    check(host, guest, ReadTotals(hostResult), ReadTotals(guestResult));
}

TEST_F(LobbyProcessTest, ATimeLimitedMatchInWhichNobodySinksEndsInADrawForBoth) {
    // One minute on the device clock, which here runs 20 times faster.
    LobbyRun first{"Hosting", dir_ / "first", GameProcess::FreeUdpPort(), GameProcess::FreeUdpPort(), 1};
    LobbyRun second{"Joining", dir_ / "second", first.lanPort1, first.lanPort2, 1};
    PlayMatchToItsEnd(first, second, "the time limit", [](GameProcess& host, GameProcess& guest, const Totals& hostTotals,
                                                          const Totals& guestTotals) {
        for (GameProcess* p : {&host, &guest}) {
            EXPECT_FALSE(p->WaitFor("MultiplayerGame SetPlayerDraw playerNum=1", 5000).empty());
            EXPECT_FALSE(p->WaitFor("MultiplayerGame SetPlayerDraw playerNum=2", 5000).empty());
            EXPECT_TRUE(p->WaitFor("MultiplayerGame SetPlayerVictory", 0).empty());
        }
        EXPECT_EQ(hostTotals.victoryGold, 0);
        EXPECT_EQ(guestTotals.victoryGold, 0);
    });
}

TEST_F(LobbyProcessTest, APvEMatchIsWonByBothPlayersOnceTheAIShipSinks) {
    LobbyRun first{"Hosting", dir_ / "first", GameProcess::FreeUdpPort(), GameProcess::FreeUdpPort(), 0, true};
    LobbyRun second{"Joining", dir_ / "second", first.lanPort1, first.lanPort2, 0, true};
    PlayMatchToItsEnd(first, second, "the AI ship's sinking", [](GameProcess& host, GameProcess& guest,
                                                                const Totals& hostTotals, const Totals& guestTotals) {
        // Both win: 2 players against the configured 2.
        for (GameProcess* p : {&host, &guest}) {
            EXPECT_FALSE(p->WaitFor("MultiplayerGame SetPlayerVictory playerNum=1 wonPlayersCnt=2 defeatedPlayersCnt=2", 5000).empty());
            EXPECT_FALSE(p->WaitFor("MultiplayerGame SetPlayerVictory playerNum=2 wonPlayersCnt=2 defeatedPlayersCnt=2", 5000).empty());
        }
        EXPECT_EQ(hostTotals.victoryGold, 100);
        // Both fire as soon as they are loaded; on a busy machine either may land every hit
        // (the AI ship takes strong hits), so only their sum is sure to be above nothing.
        EXPECT_GT(hostTotals.dealt + guestTotals.dealt, 0);
    });
}

}  // namespace
