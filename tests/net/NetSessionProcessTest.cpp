// Sessions between separate processes on 127.0.0.1, each peer with its own facade and
// socket thread, as players run them: four join and a fifth is refused, a graceful leave,
// a peer stopped with SIGSTOP is timed out, and a killed host hands over to the announced
// next host. Each peer is a forked child that reports its events as text lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "NetSocketTestSupport.h"
#include "support/PipeLines.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetHooks.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

int FreePort() {
    NetSocketTest::RawPeer probe;
    return probe.Port();
}

// The body of a peer process: hosts (hostPort 0) or joins, reports every facade event on
// `out` ("E name args"), and takes one-letter commands on `in`: 'm' enable host
// migration, 'l' leave gracefully, 'q' quit.
// The library's own log lines (notices and errors) go to `logFd`, which the test shows when
// an expectation fails.
[[noreturn]] void RunPeer(int in, int out, int logFd, int port, int hostPort, int16_t hostKey, uint8_t maxPlayers) {
    NetConfig::debugLevel = DebugLevel::Notice;
    NetConfig::debugInternalLog = true;
    const auto logStart = Clock::now();
    NetHooks::writeLog = NetHooks::writeErrorLog = [logFd, logStart](const std::string& line) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - logStart).count();
        const std::string text = std::to_string(ms) + " " + line + "\n";
        if (::write(logFd, text.data(), text.size()) < 0) return;
    };
    VelmoraInitialize::Initialize();
    NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    QorNet facade;
    QorNet::instance = &facade;
    const auto start = Clock::now();
    auto leaveAt = start;
    auto report = [out](const std::string& line) {
        const std::string text = line + "\n";
        if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(5);
    };
    facade.joinSessionCompleted.Add([&](NetSession* s) {
        report("E joined " + std::to_string(s->GetLocalPlayer()->GetPlayerID()));
    });
    facade.playerJoined.Add([&](NetSession*, int16_t id) { report("E playerJoined " + std::to_string(id)); });
    facade.playerDisconnected.Add([&](NetSession*, int16_t id, SessionDestroyCause cause) {
        report("E playerDisconnected " + std::to_string(id) + " " + std::to_string(static_cast<int>(cause)));
    });
    facade.hostMigrated.Add([&](NetSession*, int16_t id) { report("E hostMigrated " + std::to_string(id)); });
    facade.destroyedSession.Add([&](NetSession*, SessionDestroyCause cause, int32_t param) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - leaveAt).count();
        report("E destroyed " + std::to_string(static_cast<int>(cause)) + " " + std::to_string(param) + " " +
               std::to_string(ms));
    });
    facade.failedRegisterSessionInMasterServer.Add([&](NetSession*) { report("E failedRegister"); });
    std::shared_ptr<NetSession> session;
    if (hostPort == 0) {
        NetCreateSessionParams params;
        params.gamePort = port;
        params.openUPnP = false;
        params.broadcastSessionOnLAN = false;
        params.localPlayerName = "host";
        params.sessionInfo.maxPlayersCount = maxPlayers;
        session = facade.CreateSession(params);
        if (!session) ::_exit(6);
        const NetSessionInfo info = session->GetSessionInfo();
        report("E hosting " + std::to_string(info.hostAddress.privatePort) + " " + std::to_string(info.sessionKey));
    } else {
        NetSessionInfo info;
        info.hostAddress = NetAddress("127.0.0.1", hostPort, "", 0);
        info.sessionKey = hostKey;
        NetJoinSessionParams params(info, port);
        params.openUPnP = false;
        params.localPlayerName = "client" + std::to_string(port);
        session = facade.JoinSession(params);
        if (!session) ::_exit(7);
    }
    int16_t reportedNext = 0;
    for (;;) {
        pollfd ready{in, POLLIN, 0};
        if (::poll(&ready, 1, 0) > 0) {
            char command = 0;
            if (::read(in, &command, 1) != 1 || command == 'q') break;
            if (command == 'm') session->EnableHostMigration();
            if (command == 'l') {
                leaveAt = Clock::now();
                session->GracefulDestroy();
            }
        }
        facade.Update();
        if (!session->IsAnyDestroying() && session->GetNextMigratingHostID() != reportedNext) {
            reportedNext = session->GetNextMigratingHostID();
            report("E next " + std::to_string(reportedNext));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    session->Destroy();
    facade.Destroy();
    QorNet::instance = nullptr;
    ::_exit(0);
}

// One peer process seen from the test: its event lines and its command pipe.
class Peer {
public:
    Peer(int port, int hostPort = 0, int16_t hostKey = 0, uint8_t maxPlayers = 4) {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        logFile = std::tmpfile();
        if (!logFile) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            RunPeer(toChild[0], fromChild[1], ::fileno(logFile), port, hostPort, hostKey, maxPlayers);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        commands = toChild[1];
        events = fromChild[0];
        reader.SetFd(events);
    }
    ~Peer() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (commands >= 0) ::close(commands);
        if (events >= 0) ::close(events);
        if (logFile) std::fclose(logFile);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool Started() const { return pid > 0; }
    void Command(char c) { ASSERT_EQ(::write(commands, &c, 1), 1); }
    void Signal(int sig) { ::kill(pid, sig); }

    // Waits up to timeoutMs for an event line that begins with `prefix`; its text, or empty.
    std::string WaitFor(const std::string& prefix, int timeoutMs) { return reader.WaitFor(prefix, timeoutMs); }
    bool Saw(const std::string& line) {
        reader.Drain();
        for (const auto& l : reader.Lines())
            if (l == line) return true;
        return false;
    }
    // The last line that begins with `prefix`, or empty.
    std::string Last(const std::string& prefix) {
        reader.Drain();
        const auto& lines = reader.Lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind(prefix, 0) == 0) return *it;
        return "";
    }
    // Every event line seen so far and the library's log, for failure messages.
    std::string Log() {
        reader.Drain();
        std::string all;
        for (const auto& l : reader.Lines()) all += "\n  " + l;
        all += "\n  -- its log:\n";
        char buffer[4096];
        off_t at = 0;
        for (ssize_t n; logFile && (n = ::pread(::fileno(logFile), buffer, sizeof buffer, at)) > 0; at += n)
            all.append(buffer, static_cast<size_t>(n));
        return all;
    }

private:
    pid_t pid = -1;
    int commands = -1;
    int events = -1;
    std::FILE* logFile = nullptr;
    PipeLines reader;
};

// The host's port and key from its "E hosting PORT KEY" line.
std::pair<int, int16_t> Hosting(Peer& host) {
    std::istringstream line(host.WaitFor("E hosting ", 5000));
    std::string e, word;
    int port = 0, key = 0;
    line >> e >> word >> port >> key;
    return {port, static_cast<int16_t>(key)};
}

// A host and clients joined one after the other; ids 2, 3, ... in joining order.
struct Session {
    explicit Session(int clients) : host(std::make_unique<Peer>(FreePort())) {
        std::tie(port, key) = Hosting(*host);
        for (int i = 0; i < clients; ++i) {
            this->clients.push_back(std::make_unique<Peer>(FreePort(), port, key));
            joined.push_back(this->clients.back()->WaitFor("E joined ", 5000));
        }
    }
    std::unique_ptr<Peer> host;
    std::vector<std::unique_ptr<Peer>> clients;
    std::vector<std::string> joined;
    int port = 0;
    int16_t key = 0;
};

TEST(NetSessionProcessTest, FourJoinAFifthIsRefusedAndAGracefulLeaveEndsInTime) {
    Session s(3);
    ASSERT_GT(s.port, 0) << "the host started without address servers";
    EXPECT_EQ(s.joined, (std::vector<std::string>{"E joined 2", "E joined 3", "E joined 4"}));
    EXPECT_EQ(s.host->WaitFor("E failedRegister", 2000), "E failedRegister")
        << "no address server: registration fails, the session goes on";
    // The host may report the last join after the client has reported its own.
    EXPECT_NE(s.host->WaitFor("E playerJoined 4", 3000), "");
    for (const char* id : {"E playerJoined 2", "E playerJoined 3", "E playerJoined 4"})
        EXPECT_TRUE(s.host->Saw(id)) << id;
    EXPECT_NE(s.clients[0]->WaitFor("E playerJoined 4", 3000), "") << "the first client hears of the last";

    Peer fifth(FreePort(), s.port, s.key);
    const std::string refused = fifth.WaitFor("E destroyed ", 5000);
    EXPECT_EQ(refused.rfind("E destroyed 3 0 ", 0), 0u) << "refused with RefuseJoinHostMaxPlayers: " << refused;

    // The third client leaves: everyone removes it with GracefulDestroyCalled, and its own
    // session ends within the graceful limit.
    s.clients[1]->Command('l');
    const std::string left = s.clients[1]->WaitFor("E destroyed ", 3000);
    ASSERT_EQ(left.rfind("E destroyed 1 0 ", 0), 0u) << left;
    EXPECT_LE(std::stoi(left.substr(std::string("E destroyed 1 0 ").size())), 1500);
    EXPECT_NE(s.host->WaitFor("E playerDisconnected 3 1", 3000), "");
    EXPECT_NE(s.clients[0]->WaitFor("E playerDisconnected 3 1", 3000), "");
    EXPECT_NE(s.clients[2]->WaitFor("E playerDisconnected 3 1", 3000), "");
}

TEST(NetSessionProcessTest, AStoppedClientIsRemovedAfterSevenSeconds) {
    Session s(3);
    ASSERT_EQ(s.joined.size(), 3u);
    ASSERT_EQ(s.joined[2], "E joined 4");
    const auto stopped = Clock::now();
    s.clients[2]->Signal(SIGSTOP);
    EXPECT_NE(s.host->WaitFor("E playerDisconnected 4 6", 10000), "");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - stopped).count();
    EXPECT_GE(ms, 6900);
    EXPECT_LE(ms, 9000);
    EXPECT_NE(s.clients[0]->WaitFor("E playerDisconnected 4 6", 2000), "");
    EXPECT_NE(s.clients[1]->WaitFor("E playerDisconnected 4 6", 2000), "");
    s.clients[2]->Signal(SIGCONT);
}

TEST(NetSessionProcessTest, AKilledHostHandsOverToTheAnnouncedClient) {
    Session s(2);
    ASSERT_EQ(s.joined, (std::vector<std::string>{"E joined 2", "E joined 3"}));
    s.host->Command('m');
    // Once both clients reach each other directly, the host announces the lowest id. Until
    // then it may announce another, or none, as the clients report their direct routes; the
    // host is killed only after both clients have held the final choice for a while, so that
    // no later announcement is still on its way.
    const auto settled = [&] {
        return s.clients[0]->Last("E next ") == "E next 2" && s.clients[1]->Last("E next ") == "E next 2";
    };
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    auto heldSince = Clock::now();
    while (Clock::now() < giveUp && (!settled() || Clock::now() - heldSince < std::chrono::milliseconds(1000))) {
        if (!settled()) heldSince = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(settled()) << "the host announces client 2 to both; the first saw:" << s.clients[0]->Log()
                           << "\nthe second saw:" << s.clients[1]->Log();
    s.host->Signal(SIGKILL);
    // The host is given up after the connected-player time-out (7 s); the bounds leave
    // room for peers that the thread sanitizer and a loaded machine slow down, and still
    // catch a hand-over that never comes.
    EXPECT_NE(s.clients[0]->WaitFor("E hostMigrated 2", 20000), "")
        << "the announced client takes over; it saw:" << s.clients[0]->Log();
    EXPECT_NE(s.clients[1]->WaitFor("E hostMigrated 2", 5000), "")
        << "the other client follows; it saw:" << s.clients[1]->Log();
    EXPECT_TRUE(s.clients[1]->Saw("E playerDisconnected 1 6"));
    EXPECT_FALSE(s.clients[1]->Saw("E destroyed 6 0 0"));
}

}  // namespace
