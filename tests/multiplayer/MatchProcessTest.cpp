// A match between four game processes on 127.0.0.1, each with its own engine, facade,
// session and match object, as players run it: the host creates the session, three clients
// join, the host settles teams and parties, everyone picks a ship and is ready, the host
// starts, every process loads the sea scene with the host's seeds, and a client that dies
// while loading is dropped so that the others start. Each peer is a forked child that
// reports its match log lines on a pipe.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/GameProcess.h"
#include "support/PlayerFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int clientsCount = 3;
constexpr int victimClient = 2;  // the second client dies while loading
constexpr int runSeconds = 60;

int FreeUdpPort() { return GameProcess::FreeUdpPort(); }

void Report(int out, const std::string& line) { GameProcess::Report(out, line); }

// The body of one game process: `client` 0 hosts on `port`, others join the host's port.
[[noreturn]] void RunGame(int out, int client, int port, int hostPort, const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    Paths::SetDataDir(dataDir);
    Prefs::Reset();
    Log::SetEchoToStderr(false);
    // The match log lines go to the test; the victim hangs in its load.
    bool hang = false;
    Log::AddSink([out, client, &hang](Log::Level level, std::string_view line) {
        for (const char* prefix : {"LoadLevel ", "Level loaded, players:", "Match started, players:", "Set gameStarted",
                                   "Player spawnShip "})
            if (line.rfind(prefix, 0) == 0) {
                std::string flat(line);
                std::replace(flat.begin(), flat.end(), '\n', '|');
                Report(out, flat);
            }
        if (level == Log::Level::Error && line.find("MultiplayerGame") != std::string_view::npos)
            Report(out, "error " + std::string(line));
        if (client == victimClient && line.rfind("LoadLevel ", 0) == 0) hang = true;
    });
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    Velmora::NetConfig::timeoutConnectedPlayerTimeMs = 3000;
    QorNetOwner::Install();
    if (!Velmora::QorNet::CreateInstance(true)) ::_exit(6);
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    Player::Init();

    const std::string name = client == 0 ? "host" : "client" + std::to_string(client);
    std::shared_ptr<Velmora::NetSession> session;
    if (client == 0) {
        Velmora::NetCreateSessionParams params;
        params.gamePort = port;
        params.openUPnP = params.getPublicAddress = params.registerOnMasterServer = false;
        params.broadcastSessionOnLAN = false;
        params.localPlayerName = name;
        params.sessionInfo.maxPlayersCount = 4;
        session = facade->CreateSession(params);
        if (!session) ::_exit(7);
        Report(out, "hosting " + std::to_string(session->GetSessionInfo().hostAddress.privatePort) + " " +
                        std::to_string(session->GetSessionInfo().sessionKey));
    } else {
        Velmora::NetSessionInfo info;
        info.hostAddress = Velmora::NetAddress("127.0.0.1", hostPort & 0xFFFF, "", 0);
        info.sessionKey = static_cast<int16_t>(hostPort >> 16);
        Velmora::NetJoinSessionParams params(info, port);
        params.openUPnP = params.getPublicAddress = false;
        params.localPlayerName = name;
        session = facade->JoinSession(params);
        if (!session) ::_exit(8);
    }

    MultiplayerGame* game = nullptr;
    bool ready = false;
    const auto end = Clock::now() + std::chrono::seconds(runSeconds);
    while (Clock::now() < end) {
        if (!game && (client == 0 || session->IsConnected())) {
            auto* lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
            lobby->session = session;
            auto* made = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
            MultiplayerGameConfig config;
            config.localPlayerName = name;
            config.playersCount = 4;
            config.onlyLANSession = true;
            config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
            made->Init(config, false);
            game = made;
        }
        Engine::Get().RunFrame(1.0f / 60);
        if (hang) {
            for (;;) ::pause();  // killed here by the test
        }
        if (game && MultiplayerGame::instance && !ready && game->GetLocalPlayer() && game->serverPlayerNum >= 0) {
            const auto ships = Player::GetShipsManifestsAvailableForMultiplayer();
            if (ships.empty()) ::_exit(9);
            game->SetLocalPlayerSelectedShip(ships[0]->typeID, 0, ships[0]->uid, ships[0]->GetSaveString());
            game->SetLocalPlayerReady(true);
            ready = true;
        }
        if (client == 0 && game && MultiplayerGame::instance && !game->round.loadingLevel && !game->round.levelLoaded &&
            game->players.size() == size_t(clientsCount + 1) && game->AreAllPlayersReady())
            game->StartGame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::_exit(0);
}

class MatchProcessTest : public PlayerFixture {};

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(MatchProcessTest, FourProcessesStartTheSameMatchAndDropAClientThatDiesWhileLoading) {
    const int hostPort = FreeUdpPort();
    auto host = std::make_unique<GameProcess>([&](int out) -> int { RunGame(out, 0, hostPort, 0, dir_ / "host"); });
    std::istringstream hosting(host->WaitFor("hosting ", 10000));
    std::string word;
    int port = 0, key = 0;
    hosting >> word >> port >> key;
    ASSERT_GT(port, 0) << "the host made no session";
    std::vector<std::unique_ptr<GameProcess>> clients;
    for (int c = 1; c <= clientsCount; ++c)
        clients.push_back(std::make_unique<GameProcess>([&, c](int out) -> int {
            RunGame(out, c, FreeUdpPort(), (key << 16) | port, dir_ / ("c" + std::to_string(c)));
        }));

    // Everyone loads the sea scene with the host's seeds.
    const std::string seeds = host->WaitFor("LoadLevel ", 30000);
    ASSERT_FALSE(seeds.empty()) << "the host did not start";
    EXPECT_EQ(seeds.rfind("LoadLevel sea rand=", 0), 0u) << seeds;
    for (auto& c : clients) EXPECT_EQ(c->WaitFor("LoadLevel ", 10000), seeds);
    clients[victimClient - 1]->Kill();

    // The host balanced the teams and parties before the start: two in each team, the
    // parties of team A from netPlayer1 up, of team B from netPlayer10 down.
    const std::string loaded = host->WaitFor("Level loaded, players:", 20000);
    EXPECT_EQ(Count(loaded, "team=TeamA"), 2) << loaded;
    EXPECT_EQ(Count(loaded, "team=TeamB"), 2) << loaded;
    for (const char* party : {"party=17", "party=18", "party=51", "party=50"}) EXPECT_EQ(Count(loaded, party), 1) << loaded;

    // The others drop the dead client and start with the same three players.
    std::vector<GameProcess*> survivors{host.get()};
    for (int c = 1; c <= clientsCount; ++c)
        if (c != victimClient) survivors.push_back(clients[size_t(c - 1)].get());
    std::vector<std::string> started;
    for (GameProcess* p : survivors) {
        started.push_back(p->WaitFor("Match started, players:", 20000));
        EXPECT_FALSE(p->WaitFor("Set gameStarted", 0).empty());
    }
    ASSERT_FALSE(started[0].empty()) << "the host did not start its match";
    EXPECT_EQ(Count(started[0], "netNum="), 3) << started[0];
    EXPECT_EQ(Count(started[0], "name=client" + std::to_string(victimClient)), 0) << started[0];
    for (const std::string& s : started) EXPECT_EQ(s, started[0]);
    for (GameProcess* p : survivors) {
        // The sea scene's start set out the process's own ship for the match.
        EXPECT_FALSE(p->WaitFor("Player spawnShip ", 5000).empty());
        for (const std::string& l : p->Lines()) EXPECT_EQ(l.rfind("error ", 0), std::string::npos) << l;
    }
}

}  // namespace
