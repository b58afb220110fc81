// What each peer of a match sends: 2 (1v1) and 4 (2v2) game processes on 127.0.0.1, each
// with its own engine, facade, session and match object, start a PvP match as players do
// (the host creates the session, the others join, all pick a ship and are ready, the host
// starts); then every ship stands on a ring round the origin, bow north, and fires both
// broadsides whenever they are loaded, for --seconds S of real time (default 20), with the
// frames paced at 60 per second of real time so that the match's send cadence holds. Each
// peer reports the match packet payload it sent (counted once per receiver; the session
// library's headers, acknowledgements and resends are not included) per second.
//   bench_match [--seconds S]
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/GameProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
// The time step given to each frame; the peer loop sleeps in steps of 16667 microseconds to match
// it in real time.
constexpr float frameSeconds = 1.0f / 60;
constexpr int startTimeoutSeconds = 60;
// Two ships stand 50 apart across the ring; of four, neighbours are about 35.4 apart.
constexpr float ringRadius = 25;

int FreeUdpPort() { return GameProcess::FreeUdpPort(); }

void Write(int out, const std::string& line) { GameProcess::Report(out, line); }

// Finds this process's ship: the first multiplayer ship that is not a client copy, or null while
// there is none. The pointer does not own the ship, so the frame loop asks again each frame.
Ship* OwnShip() {
    for (const auto& s : ShipsManager::GetAllShips())
        if (s && s->isMultiplayer && !s->IsMultiplayerClient()) return s.get();
    return nullptr;
}

// One peer: `index` 0 hosts on `port`, the others join it. Reports "bytes B seconds T".
[[noreturn]] void RunPeer(int out, int index, int players, int port, int seconds, const std::filesystem::path& dir) {
    // Each peer works in a directory of its own, set before the preferences are reset and the
    // player is initialised, so that the processes do not share saved state.
    std::filesystem::create_directories(dir);
    Paths::SetDataDir(dir);
    Prefs::Reset();
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    Log::SetEchoToStderr(false);
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    QorNetOwner::Install();
    // Each failing step has its own exit code, 6 to 11. _exit also skips the exit handlers and
    // static destructors inherited through fork.
    if (!Velmora::QorNet::CreateInstance(true)) ::_exit(6);
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    Player::Init();

    std::shared_ptr<Velmora::NetSession> session;
    if (index == 0) {
        Velmora::NetCreateSessionParams params;
        params.gamePort = port;
        params.openUPnP = params.getPublicAddress = params.registerOnMasterServer = false;
        params.broadcastSessionOnLAN = false;
        params.localPlayerName = "host";
        params.sessionInfo.maxPlayersCount = static_cast<uint8_t>(players);
        session = facade->CreateSession(params);
        if (!session) ::_exit(7);
        Write(out, "key " + std::to_string(session->GetSessionInfo().sessionKey));
    } else {
        // A joining peer blocks here until the parent sends the key. One byte of the zeroed buffer
        // is never filled, so atoi always finds a terminated string; it stops at the newline.
        char line[64] = {0};
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) ::_exit(8);
        Velmora::NetSessionInfo info;
        info.hostAddress = Velmora::NetAddress("127.0.0.1", port, "", 0);
        info.sessionKey = static_cast<int16_t>(std::atoi(line));
        // All peers share one address, so each joiner needs a port of its own.
        Velmora::NetJoinSessionParams params(info, FreeUdpPort());
        params.openUPnP = params.getPublicAddress = false;
        params.localPlayerName = "peer" + std::to_string(index);
        session = facade->JoinSession(params);
        if (!session) ::_exit(9);
    }

    MultiplayerGame* game = nullptr;
    bool ready = false, placed = false;
    Clock::time_point started{}, next = Clock::now();
    uint64_t bytesAtStart = 0;
    // With the default 20 seconds a peer gives up after 80, counted from the end of its session
    // set-up.
    const auto giveUp = Clock::now() + std::chrono::seconds(startTimeoutSeconds + seconds);
    while (Clock::now() < giveUp) {
        if (!game && (index == 0 || session->IsConnected())) {
            auto* lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
            lobby->session = session;
            game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
            MultiplayerGameConfig config;
            config.localPlayerName = index == 0 ? "host" : "peer" + std::to_string(index);
            config.playersCount = players;
            config.onlyLANSession = true;
            config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
            game->Init(config, false);
        }
        Engine::Get().RunFrame(frameSeconds);
        // Read again after every frame, because the frame may have replaced or destroyed the match
        // object.
        game = MultiplayerGame::instance.get();
        // The local player and a non-negative server number may take some frames to appear. The
        // ready flag makes the ship choice happen once.
        if (game && !ready && game->GetLocalPlayer() && game->serverPlayerNum >= 0) {
            const auto ships = Player::GetShipsManifestsAvailableForMultiplayer();
            if (ships.empty()) ::_exit(10);
            game->SetLocalPlayerSelectedShip(ships[0]->typeID, 0, ships[0]->uid, ships[0]->GetSaveString());
            game->SetLocalPlayerReady(true);
            ready = true;
        }
        // Only the host starts the match. The player count is checked as well, since everyone
        // present being ready does not mean that everyone has joined; the two level flags keep
        // StartGame from being called again during and after loading.
        if (index == 0 && game && !game->round.loadingLevel && !game->round.levelLoaded &&
            game->players.size() == size_t(players) && game->AreAllPlayersReady())
            game->StartGame();
        if (game && game->IsGameStarted()) {
            // A default time point means not started yet. The byte count taken here leaves lobby
            // and loading traffic out of the result.
            if (started == Clock::time_point{}) {
                started = Clock::now();
                bytesAtStart = game->sentPayloadBytes;
            }
            Ship* own = OwnShip();
            if (own && !placed) {
                // Spreads the ships evenly by player number: number 1 of 4 gets a quarter turn, so
                // x is about 0 and z is 25. The height stays as it was.
                const float a = 6.2831853f * float(game->LocalPlayerNum()) / float(players);
                const Vector3 at{ringRadius * std::cos(a), own->transform()->position().y, ringRadius * std::sin(a)};
                own->transform()->SetPosition(at);
                own->transform()->SetRotation(Quaternion::identity);
                // The body gets the same position as the transform, so that the two agree when
                // physics next runs.
                if (auto* body = own->GetComponent<Rigidbody>()) body->SetPosition(at);
                own->Stop();
                placed = true;
            }
            if (own && own->IsAlive()) {
                own->Fire(0);
                own->Fire(1);
            }
            // The true elapsed time is reported, since the check runs once a frame and can
            // overshoot the requested length.
            const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
            if (elapsed >= seconds) {
                Write(out, "bytes " + std::to_string(game->sentPayloadBytes - bytesAtStart) + " seconds " +
                               std::to_string(elapsed));
                ::_exit(0);
            }
        }
        // The deadline advances from the previous one, not from now. After a slow frame the sleeps
        // return at once until the loop has caught up, which keeps the average at 60 frames per
        // second.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    Write(out, "timeout");
    ::_exit(11);
}

// The parent's side of one child: out is read for its reports, in is written to reach its standard
// input.
struct Peer {
    pid_t pid = -1;
    int out = -1, in = -1;
};

// Reads single bytes, so that nothing after the newline is taken from a later call. Polling in
// slices of 100 ms lets the deadline be checked; on timeout or a closed pipe the text so far is
// returned, possibly empty.
std::string ReadLine(int fd, int timeoutMs) {
    std::string line;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char c;
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return line;
}

// One match of `players` peers; prints each peer's bytes per second.
bool RunMatch(int players, int seconds) {
    // Chosen before the first fork, so that every peer knows the host's port.
    const int port = FreeUdpPort();
    const auto base = std::filesystem::temp_directory_path() / ("galeborn-bench-match-" + std::to_string(::getpid()));
    std::vector<Peer> peers(static_cast<size_t>(players), Peer{});
    std::string sessionKey;
    for (int i = 0; i < players; ++i) {
        int outPipe[2], inPipe[2];
        if (::pipe(outPipe) != 0 || ::pipe(inPipe) != 0) return false;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(outPipe[0]);
            ::close(inPipe[1]);
            ::dup2(inPipe[0], STDIN_FILENO);
            // RunPeer never returns, so a child cannot go on with the parent's loop and fork peers
            // itself.
            RunPeer(outPipe[1], i, players, port, seconds, base / std::to_string(i));
        }
        ::close(outPipe[1]);
        ::close(inPipe[0]);
        peers[size_t(i)] = {pid, outPipe[0], inPipe[1]};
        if (i == 0) {
            // The host's session key goes to every joining peer as it starts.
            const std::string line = ReadLine(peers[0].out, 10000);
            // Tests for the prefix: "key 1234" passes on "1234" and a newline, while an empty line
            // from a host that exited fails the match.
            if (line.rfind("key ", 0) != 0) return false;
            sessionKey = line.substr(4) + "\n";
        } else if (::write(peers[size_t(i)].in, sessionKey.data(), sessionKey.size()) < 0) {
            return false;
        }
    }
    bool ok = true;
    for (int i = 0; i < players; ++i) {
        // Waits 10 seconds longer than a peer's own limit (90 against 80 by default), so that its
        // timeout line can still arrive. Reports of later peers wait in their pipes meanwhile.
        const std::string line = ReadLine(peers[size_t(i)].out, (startTimeoutSeconds + seconds + 10) * 1000);
        unsigned long long bytes = 0;
        double secs = 0;
        // A timeout line or an empty one does not yield both numbers; the test on secs protects
        // the division below.
        if (std::sscanf(line.c_str(), "bytes %llu seconds %lf", &bytes, &secs) == 2 && secs > 0) {
            std::printf("players=%d peer=%d%s bytes=%llu seconds=%.1f bytes_per_second=%.0f\n", players, i,
                        i == 0 ? " (host)" : "", bytes, secs, double(bytes) / secs);
        } else {
            std::printf("players=%d peer=%d failed: %s\n", players, i, line.c_str());
            ok = false;
        }
    }
    // Killing first means waitpid cannot hang on a peer that still runs, and waiting for all of
    // them means none is left writing when the directories are removed.
    for (Peer& p : peers) {
        ::kill(p.pid, SIGKILL);
        ::waitpid(p.pid, nullptr, 0);
        ::close(p.out);
        if (p.in >= 0) ::close(p.in);
    }
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            // Text that is not a number gives 0 from atoi and so runs for 1 second.
            seconds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_match [--seconds S]\n");
            return 2;
        }
    }
    // Output is flushed before each match forks, so that no child inherits a copy of pending text.
    std::fflush(stdout);
    bool ok = RunMatch(2, seconds);
    std::fflush(stdout);
    // RunMatch stands first in the condition, so the match of four runs even when the match of two
    // failed.
    ok = RunMatch(4, seconds) && ok;
    return ok ? 0 : 1;
}
