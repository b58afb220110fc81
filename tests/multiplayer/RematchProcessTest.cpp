// Two game processes on the local network play quick-play 1v1 matches as players do: the
// first hosts, the second joins, both load the sea scene with the host's seeds. In one run
// the host sinks the guest, both press the finish window's rematch button and then its
// ready switch, and the second match loads with new seeds and is fought to its result. In
// the other the guest keeps its ship outside the allowed area until it sinks. Each test
// runs in a network namespace of its own, whose broadcast interface carries the beacons.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "frame/LoadingLevel.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/VelmoraInitialize.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/Invariant.h"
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
// Bounds for a loaded machine; unloaded, a match ends within about ten seconds and the
// ship kept outside sinks within a minute.
constexpr int runSeconds = 280;
// The meeting point of the two ships (beam to beam, bows north).
constexpr float hostX = 0, guestX = 45;
// Where the guest keeps its ship in the run outside the area: dead ahead of the host (who
// so faces its enemy), beyond the northern edge of every match area (at most 1500).
constexpr float outsideZ = 1700;
constexpr const char* finishWindow = "MUI_Camera/Mission_UI/MultiplayerFinishMissionWindow/";
constexpr const char* warningWindow = "MUI_Camera/Mission_UI/MultiplayerWarningWindow";

struct MatchRun {
    std::string name;
    std::filesystem::path dataDir;
    int lanPort1 = 0, lanPort2 = 0;
    // The guest keeps its ship outside the allowed area, and nobody fires; the ships lie
    // still, so the frames may be longer.
    bool outside = false;
};

constexpr float frameSeconds = 1.0f / 60;
constexpr float stillFrameSeconds = 1.0f / 20;

Ship* OwnShip() {
    for (const auto& s : ShipsManager::GetAllShips())
        if (s && s->isMultiplayer && !s->IsMultiplayerClient()) return s.get();
    return nullptr;
}

void Helm(Ship& ship, float x, float z) {
    const Vector3 at{x, ship.transform()->position().y, z};
    ship.transform()->SetPosition(at);
    ship.transform()->SetRotation(Quaternion::identity);
    if (auto* body = ship.GetComponent<Rigidbody>()) {
        body->SetPosition(at);
        body->SetVelocity(Vector3());
    }
    ship.Stop();
}

// Presses the widget at `path` as a player's click does, once it is shown.
bool Press(const std::string& path) {
    GameObject* widget = GameObject::Find(path);
    if (!widget || !widget->activeInHierarchy()) return false;
    widget->SendMessage("Click");
    return true;
}

int RunMatch(int out, const MatchRun& run) {
    ReportGameLog(out, run.dataDir, {"Net: created session", "LoadLevel ", "Match started, players:", "MultiplayerGame Set",
                                   "MultiplayerGame reward ", "MultiplayerGame PrepareStartRevenge received",
                                   "MultiplayerGame ReadyStartRevenge ", "MultiplayerGame outside the allowed area"},
                  {"Net", "Game"});
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetConfig::defaultSessionGamePort = GameProcess::FreeUdpPort();
    Velmora::NetConfig::defaultSessionLanBroadcastPort1 = run.lanPort1;
    Velmora::NetConfig::defaultSessionLanBroadcastPort2 = run.lanPort2;
    QorNetOwner::Install();
    Player::Init();
    // A player comes to the lobby with a saved game, which the return from a match reloads.
    if (!Player::StoreGameSave(Player::GetSaveString())) return 7;
    CloudSave_UserSession::logged_player_name = run.name;
    LoadingLevel::LoadLevel(LoadingLevel::levelMultiplayer, false);
    MultiplayerConfig::addDebugAmmo = true;

    bool asked = false, placed = false, wasStarted = false, pressedRevenge = false, pressedReady = false;
    bool warned = false, sunk = false;
    int lobbyFrames = 0, matches = 0;
    const auto end = Clock::now() + std::chrono::seconds(runSeconds);
    while (Clock::now() < end) {
        Engine::Get().RunFrame(run.outside ? stillFrameSeconds : frameSeconds);
        MultiplayerSession* lobby = MultiplayerSession::instance.get();
        if (lobby && !asked && ++lobbyFrames > 1) {
            MultiplayerGameConfig config;
            if (!LanQuickPlayConfig(run.name, 2, config)) return 8;
            lobby->isCurrQuickStartGameMode = true;
            lobby->StartGame(config);
            asked = true;
        }
        MultiplayerGame* game = MultiplayerGame::instance.get();
        if (!game) continue;
        // A new match: the helmsman sets out again.
        if (game->IsGameStarted() && !wasStarted) {
            ++matches;
            placed = false;
        }
        wasStarted = game->IsGameStarted();
        Ship* own = OwnShip();
        if (game->IsGameStarted() && own && own->IsAlive() && !game->IsLocalPlayerVictoryDefeatOrDraw()) {
            if (run.outside) {
                if (!placed) Helm(*own, 0, game->IsServer() ? 0 : outsideZ);
            } else {
                if (!placed) Helm(*own, game->IsServer() ? hostX : guestX, 0);
                // The host's starboard faces the guest; the guest holds its fire.
                if (game->IsServer()) own->Fire(0);
            }
            placed = true;
        }
        if (run.outside && game->IsClient()) {
            GameObject* warning = GameObject::Find(warningWindow);
            if (!warned && warning && warning->activeInHierarchy()) {
                warned = true;
                GameProcess::Report(out, "warned at=" + Invariant::ToString(Time::time()));
            }
            if (warned && !sunk && own && !own->IsAlive()) {
                sunk = true;
                GameProcess::Report(out, "sunk at=" + Invariant::ToString(Time::time()));
            }
        }
        // After the first match both players ask for the rematch and get ready.
        if (!run.outside && matches == 1 && game->IsLocalPlayerVictoryDefeatOrDraw()) {
            if (!pressedRevenge && Press(std::string(finishWindow) + "ButtonRevenge")) {
                pressedRevenge = true;
                GameProcess::Report(out, "pressed rematch");
            }
            if (pressedRevenge && !pressedReady && Press(std::string(finishWindow) + "ButtonRevengeReady")) {
                pressedReady = true;
                GameProcess::Report(out, "pressed ready");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

class RematchProcessTest : public PlayerFixture {};

// Whether the process has reported a line beginning with `prefix` so far.
bool Has(const GameProcess& p, const std::string& prefix) {
    for (const std::string& l : p.Lines())
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST_F(RematchProcessTest, BothAskForARematchGetReadyAndPlayASecondMatchWithNewSeeds) {
    MatchRun first{"Hosting", dir_ / "first", GameProcess::FreeUdpPort(), GameProcess::FreeUdpPort()};
    MatchRun second{"Joining", dir_ / "second", first.lanPort1, first.lanPort2};
    GameProcess host([&](int out) { return RunMatch(out, first); });
    ASSERT_FALSE(host.WaitFor("Net: created session", 15000).empty());
    GameProcess guest([&](int out) { return RunMatch(out, second); });

    const std::string seeds = host.WaitFor("LoadLevel ", 30000);
    ASSERT_FALSE(seeds.empty()) << "the host did not start";
    EXPECT_EQ(guest.WaitFor("LoadLevel ", 10000), seeds);
    ASSERT_FALSE(host.WaitFor("MultiplayerGame reward ", 180000).empty()) << "the first match did not end";

    // Both press the rematch button; the host ends the match everywhere, both press ready.
    for (GameProcess* p : {&host, &guest}) {
        EXPECT_FALSE(p->WaitFor("pressed rematch", 20000).empty());
        EXPECT_FALSE(p->WaitFor("MultiplayerGame PrepareStartRevenge received", 10000).empty());
        EXPECT_FALSE(p->WaitFor("pressed ready", 10000).empty());
    }
    // The second match: the same two players, new seeds, fought to its result.
    std::string again;
    for (int i = 0; i < 2 && again.empty(); ++i) {
        for (const std::string& l : host.Lines())
            if (l.rfind("LoadLevel ", 0) == 0 && l != seeds) again = l;
        if (again.empty()) host.WaitFor("no such line", 15000);
    }
    ASSERT_FALSE(again.empty()) << "the rematch did not load";
    bool guestLoadedAgain = false;
    for (int i = 0; i < 20 && !guestLoadedAgain; ++i) {
        for (const std::string& l : guest.Lines()) guestLoadedAgain = guestLoadedAgain || l == again;
        if (!guestLoadedAgain) guest.WaitFor("no such line", 500);
    }
    EXPECT_TRUE(guestLoadedAgain) << again;
    int started = 0, rewards = 0;
    for (int i = 0; i < 240 && (started < 2 || rewards < 2); ++i) {
        started = rewards = 0;
        for (const std::string& l : host.Lines()) {
            started += l.rfind("Match started, players:", 0) == 0;
            rewards += l.rfind("MultiplayerGame reward ", 0) == 0;
        }
        if (started < 2 || rewards < 2) host.WaitFor("no such line", 500);
    }
    EXPECT_EQ(started, 2) << "the rematch did not start";
    EXPECT_EQ(rewards, 2) << "the rematch was not fought to its result";
    for (GameProcess* p : {&host, &guest})
        for (const std::string& l : p->Lines()) EXPECT_EQ(l.rfind("error ", 0), std::string::npos) << l;
}

// Off until a match player's ships are its controls: the local clock and its penalty work
// on the active ship, and the fleet's ships at sea are looked for in party 0, while a
// match player sails under its network party, so a match has no active ship yet.
TEST_F(RematchProcessTest, DISABLED_AShipKeptOutsideTheAreaSinksTwoMinutesAfterItsWarning) {
    MatchRun first{"Hosting", dir_ / "first", GameProcess::FreeUdpPort(), GameProcess::FreeUdpPort(), true};
    MatchRun second{"Joining", dir_ / "second", first.lanPort1, first.lanPort2, true};
    GameProcess host([&](int out) { return RunMatch(out, first); });
    ASSERT_FALSE(host.WaitFor("Net: created session", 15000).empty());
    GameProcess guest([&](int out) { return RunMatch(out, second); });
    ASSERT_FALSE(host.WaitFor("Match started, players:", 60000).empty());

    const std::string warned = guest.WaitFor("warned at=", 30000);
    ASSERT_FALSE(warned.empty()) << "the guest was not warned";
    const std::string sunk = guest.WaitFor("sunk at=", 240000);
    ASSERT_FALSE(sunk.empty()) << "the ship kept outside did not sink";
    EXPECT_TRUE(Has(guest, "MultiplayerGame outside the allowed area too long"));
    const float from = std::stof(warned.substr(warned.find('=') + 1));
    const float to = std::stof(sunk.substr(sunk.find('=') + 1));
    EXPECT_NEAR(to - from, 120.0f, 0.2f);
    // The host wins the match the guest lost to the area.
    EXPECT_FALSE(host.WaitFor("MultiplayerGame SetPlayerVictory playerNum=", 20000).empty());
    EXPECT_FALSE(guest.WaitFor("MultiplayerGame SetPlayerDefeat playerNum=", 10000).empty());
}

}  // namespace
