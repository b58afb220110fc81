// Quick play on the local network between two game processes, as players run it: each
// loads the lobby scene and asks for a 1v1 match; the first finds no session within the
// discovery time and hosts, the second finds its beacon and joins, both are made ready and
// the host starts the match 1 s later, so both load the sea scene with the same seeds.
// Beacons go out on the machine's broadcast interface, so the host is joined on its
// private address there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "frame/LoadingLevel.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/VelmoraInitialize.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/GameProcess.h"
#include "support/PlayerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int runSeconds = 40;

struct LobbyRun {
    std::string name;
    std::filesystem::path dataDir;
    int lanPort1 = 0, lanPort2 = 0;
};

// The body of one game process: the lobby scene, then quick play on the local network.
int RunLobby(int out, const LobbyRun& run) {
    std::filesystem::create_directories(run.dataDir);
    Paths::SetDataDir(run.dataDir);
    Prefs::Reset();
    Log::SetEchoToStderr(false);
    Log::AddSink([out](Log::Level level, std::string_view line) {
        for (const char* prefix : {"Net: created session", "Net: Session received Event_joinSessionCompleted",
                                   "Net: info ", "LoadLevel ", "Match started, players:"})
            if (line.rfind(prefix, 0) == 0) {
                std::string flat(line);
                std::replace(flat.begin(), flat.end(), '\n', '|');
                GameProcess::Report(out, flat);
            }
        if (level == Log::Level::Error && (line.find("Net") != std::string_view::npos || line.find("Game") != std::string_view::npos))
            GameProcess::Report(out, "error " + std::string(line));
    });
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetConfig::defaultSessionGamePort = GameProcess::FreeUdpPort();
    Velmora::NetConfig::defaultSessionLanBroadcastPort1 = run.lanPort1;
    Velmora::NetConfig::defaultSessionLanBroadcastPort2 = run.lanPort2;
    QorNetOwner::Install();
    Player::Init();
    CloudSave_UserSession::logged_player_name = run.name;
    LoadingLevel::LoadLevel(LoadingLevel::levelMultiplayer, false);

    bool asked = false;
    int lobbyFrames = 0;
    const auto end = Clock::now() + std::chrono::seconds(runSeconds);
    while (Clock::now() < end) {
        Engine::Get().RunFrame(1.0f / 60);
        MultiplayerSession* lobby = MultiplayerSession::instance.get();
        // The lobby's scene start runs before its first update.
        if (lobby && !asked && ++lobbyFrames > 1) {
            if (lobby->GetCurrentUIState() != MultiplayerSession::UIState::startScreen) return 9;
            const auto ships = Player::GetShipsManifestsAvailableForMultiplayer();
            if (ships.empty()) return 8;
            MultiplayerGameConfig config;
            config.localPlayerName = run.name;
            config.playersCount = 2;
            config.onlyLANSession = true;
            config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
            config.localPlayerShip->id = ships[0]->typeID;
            config.localPlayerShip->localIndex = 0;
            config.localPlayerShip->uid = ships[0]->uid;
            config.localPlayerShip->save = ships[0]->GetSaveString();
            lobby->isCurrQuickStartGameMode = true;
            lobby->StartGame(config);
            asked = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
}

class LobbyProcessTest : public PlayerFixture {};

TEST_F(LobbyProcessTest, QuickPlayOnTheLocalNetworkHostsWhenAloneAndJoinsTheHostOtherwise) {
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
    for (GameProcess* p : {&host, &guest})
        for (const std::string& l : p->Lines()) EXPECT_EQ(l.rfind("error ", 0), std::string::npos) << l;
}

}  // namespace
