// LAN discovery. The beacon parser on its own: which beacons reach the game (game id,
// LAN protocol version, the game's filter, a host address that is not the sender's) and
// what the time-out reports. Then real beacons between two network namespaces joined by a
// veth pair that the test makes and removes: a hosted session is found within the beacon's
// first second and joined through the address it announced; a full session stays silent.
// Without the rights to make namespaces those tests say so and are skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NetLogCapture.h"
#include "NetMasterTestSupport.h"
#include "NetNamespaceSupport.h"
#include "NetSocketTestSupport.h"
#include "net/NetByteStream.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetEndPoint.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetLANDiscoveryParams.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/NetworkSessionLANDiscovery.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;
using NetSocketTest::FreePort;
using Clock = std::chrono::steady_clock;
using NetNamespaceTest::NamespaceChild;
using NetNamespaceTest::NamespacePair;

std::vector<uint8_t> Beacon(const std::string& gameID, int32_t version, const NetAddress& host) {
    NetSessionInfo info;
    info.hostAddress = host;
    info.sessionKey = 321;
    NetByteStream out;
    out.Write(gameID, version);
    out.Write(info);
    return out.CloneData();
}

class NetLANBeaconTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        NetConfig::gameID = "Galeborn2";
        NetConfig::gameProtocolVersionOnLAN = 7;
        facade = std::make_unique<QorNet>();
        QorNet::instance = facade.get();
        facade->lanDiscoveryFound.Add([this](const NetSessionInfo& info) { found.push_back(info); });
        facade->lanDiscoveryTimeout.Add([this](int32_t version, bool filtered) {
            timeouts.push_back(std::to_string(version) + " " + std::to_string(filtered));
        });
        params.lanBroadcastPort1 = FreePort();
        params.lanBroadcastPort2 = FreePort();
        params.discoveryTimeoutMs = 100;
    }
    void TearDown() override {
        QorNet::instance = nullptr;
        facade.reset();
    }
    // Steps the search until it ends, as the facade's frames do.
    void RunToEnd(QorNet::NetworkSessionLANDiscovery& search) {
        NetSocketTest::WaitFor([&] { return !search.Step(); }, 1000);
        facade->StepGameThreadActions();
    }

    NetMasterTest::MasterConfigRestore restore;
    NetLogCapture log;
    std::unique_ptr<QorNet> facade;
    NetLANDiscoveryParams params;
    std::vector<NetSessionInfo> found;
    std::vector<std::string> timeouts;
};

TEST_F(NetLANBeaconTest, OnlyBeaconsOfThisGameVersionAndSenderReachTheGame) {
    const int32_t own = NetConfig::GetProtocolVersionOnLAN();
    struct Row {
        const char* name;
        std::vector<uint8_t> beacon;
        const char* sender;
        bool rejectAll;
        const char* foundHost;  // the host address the game gets; empty: nothing found
        const char* timeout;
    };
    const Row rows[] = {
        {"a host on the LAN", Beacon("Galeborn2", own, NetAddress("10.0.0.5", 19738, "203.0.113.7", 40000)),
         "10.0.0.5", false, "10.0.0.5:19738", "0 0"},
        {"a host with a public address of its own",
         Beacon("Galeborn2", own, NetAddress("", 0, "10.0.0.5", 19738)), "10.0.0.5", false, "10.0.0.5:19738", "0 0"},
        {"a beacon naming someone else", Beacon("Galeborn2", own, NetAddress("10.9.9.9", 80, "", 0)), "10.0.0.5",
         false, "", "0 0"},
        {"another game", Beacon("Default", own, NetAddress("10.0.0.5", 19738, "", 0)), "10.0.0.5", false, "", "0 0"},
        {"a newer version", Beacon("Galeborn2", own + 0x10000, NetAddress("10.0.0.5", 1, "", 0)), "10.0.0.5", false,
         "", "1 0"},
        {"an older version", Beacon("Galeborn2", own - 1, NetAddress("10.0.0.5", 1, "", 0)), "10.0.0.5", false, "",
         "-1 0"},
        {"rejected by the filter", Beacon("Galeborn2", own, NetAddress("10.0.0.5", 19738, "", 0)), "10.0.0.5", true,
         "", "0 1"},
        {"garbage", {1, 2, 3}, "10.0.0.5", false, "", "0 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        found.clear();
        timeouts.clear();
        QorNet::NetworkSessionLANDiscovery search(*facade);
        QorNet::LANFilterCallback filter;
        if (row.rejectAll) filter = [](const NetSessionInfo&, const std::shared_ptr<void>&) { return false; };
        search.StartDiscovery(params, filter, nullptr);
        search.ParseReceivedData(1, row.beacon, NetEndPoint(row.sender, 20740));
        RunToEnd(search);
        if (*row.foundHost) {
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].hostAddress.ToString(), row.foundHost);
            EXPECT_EQ(found[0].sessionKey, 321);
        } else {
            EXPECT_TRUE(found.empty());
        }
        EXPECT_EQ(timeouts, std::vector<std::string>{row.timeout});
    }
}

TEST_F(NetLANBeaconTest, AStoppedSearchEndsWithoutItsTimeOutAndClosesItsSockets) {
    const int before = NetMasterTest::OpenDescriptors();
    facade->DiscoverSessionOnLAN(params);
    EXPECT_GT(NetMasterTest::OpenDescriptors(), before);
    facade->StopSessionOnLANDiscovery();
    facade->Update();
    EXPECT_EQ(NetMasterTest::OpenDescriptors(), before);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    facade->Update();
    EXPECT_TRUE(timeouts.empty());
}

// ---- Two network namespaces ----

int64_t Ms(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// A host of a session of `maxPlayers`, announced on the LAN; reports its private address
// and every join. Runs until killed.
void HostBody(uint8_t maxPlayers, const std::function<void(const std::string&)>& report) {
    NetConfig::debugLevel = DebugLevel::None;
    NetConfig::gameID = "Galeborn2";
    VelmoraInitialize::Initialize();
    QorNet facade;
    QorNet::instance = &facade;
    facade.playerJoined.Add([&](NetSession*, int16_t id) { report("joined " + std::to_string(id)); });
    NetCreateSessionParams params;
    params.openUPnP = false;
    params.getPublicAddress = false;
    params.registerOnMasterServer = false;
    params.broadcastSessionOnLAN = true;
    params.sessionInfo.maxPlayersCount = maxPlayers;
    report("private " + NetUdpSocket::GetPrivateIP());
    auto session = facade.CreateSession(params);
    report(session ? "hosting" : "failed");
    while (true) {
        facade.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Searches for `searchMs`, reports each beacon found ("found <ms> <host address>"), joins
// the first one and reports that too; then the time-out.
void SearchBody(int searchMs, const std::function<void(const std::string&)>& report, bool broadcastPortTaken = false) {
    NetConfig::debugLevel = DebugLevel::None;
    // Someone else holds the broadcast port: only the multicast group is left.
    std::unique_ptr<NetSocketTest::RawPeer> squatter;
    if (broadcastPortTaken) {
        squatter = std::make_unique<NetSocketTest::RawPeer>("0.0.0.0", NetConfig::defaultSessionLanBroadcastPort1);
        if (!squatter->Bound()) report("the broadcast port could not be taken");
    }
    NetConfig::gameID = "Galeborn2";
    VelmoraInitialize::Initialize();
    QorNet facade;
    QorNet::instance = &facade;
    const auto start = Clock::now();
    std::shared_ptr<NetSession> joining;
    bool ended = false;
    facade.lanDiscoveryFound.Add([&](const NetSessionInfo& info) {
        report("found " + std::to_string(Ms(start)) + " " + info.hostAddress.ToString() + " " +
               std::to_string(info.playersCount) + "/" + std::to_string(info.maxPlayersCount));
        if (joining) return;
        NetJoinSessionParams join(info);
        join.openUPnP = false;
        join.getPublicAddress = false;
        joining = facade.JoinSession(join);
    });
    facade.joinSessionCompleted.Add([&](NetSession*) { report("joinCompleted"); });
    facade.lanDiscoveryTimeout.Add([&](int32_t version, bool filtered) {
        report("timeout " + std::to_string(version) + " " + std::to_string(filtered));
        ended = true;
    });
    NetLANDiscoveryParams params;
    params.discoveryTimeoutMs = searchMs;
    facade.DiscoverSessionOnLAN(params);
    const auto end = start + std::chrono::milliseconds(searchMs + 3000);
    while (Clock::now() < end) {
        facade.Update();
        if (ended) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    facade.Destroy();
    report("done");
}

// The lines of the searcher until it is done.
std::vector<std::string> SearcherLines(NamespaceChild& searcher, int ms) {
    std::vector<std::string> lines;
    while (auto line = searcher.Line(ms)) {
        if (*line == "done") break;
        lines.push_back(*line);
    }
    return lines;
}

// The namespaces, and a host in the first one.
class NetLANNamespaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pair.ready) GTEST_SKIP() << pair.reason;
    }
    // Starts a host of maxPlayers; false when it did not start. skip is set when the
    // namespace's private address is not its interface's (the host name resolves to
    // an address of the machine outside it), which the tests cannot get round.
    bool StartHost(uint8_t maxPlayers, std::optional<std::string>& skip) {
        host = std::make_unique<NamespaceChild>(pair.names[0],
                                                [maxPlayers](const auto& report) { HostBody(maxPlayers, report); });
        auto privateLine = host->Line(3000);
        if (!privateLine) return false;
        if (*privateLine != "private " + pair.address[0])
            skip = "the device's private address inside the namespace is not its interface's (" + *privateLine + ")";
        return host->Line(3000) == std::optional<std::string>("hosting");
    }

    NamespacePair pair;
    std::unique_ptr<NamespaceChild> host;
};

TEST_F(NetLANNamespaceTest, AHostedSessionIsFoundWithinItsFirstBeaconsAndJoined) {
    std::optional<std::string> skip;
    ASSERT_TRUE(StartHost(4, skip));
    if (skip) GTEST_SKIP() << *skip;
    NamespaceChild searcher(pair.names[1], [](const auto& report) { SearchBody(2500, report); });
    const auto lines = SearcherLines(searcher, 6000);
    ASSERT_FALSE(lines.empty());
    // The first broadcast leaves 750 ms after the host's start, the first multicast after
    // 1000 ms, and the searcher started a little after the host.
    const std::string first = lines.front();
    ASSERT_EQ(first.rfind("found ", 0), 0u) << first;
    EXPECT_LT(std::stoi(first.substr(6)), 1500) << first;
    EXPECT_NE(first.find(" " + pair.address[0] + ":"), std::string::npos) << "announced where it is: " << first;
    EXPECT_EQ(first.substr(first.size() - 4), " 1/4") << first;
    const auto joinedAt = std::find(lines.begin(), lines.end(), "joinCompleted");
    ASSERT_NE(joinedAt, lines.end());
    EXPECT_EQ(host->Line(2000), std::optional<std::string>("joined 2"));
    // Each beacon is written afresh: the ones after the join count the new player.
    EXPECT_TRUE(std::any_of(joinedAt, lines.end(), [](const std::string& line) {
        return line.size() > 4 && line.substr(line.size() - 4) == " 2/4";
    }));
}

TEST_F(NetLANNamespaceTest, AFullSessionIsSilent) {
    std::optional<std::string> skip;
    ASSERT_TRUE(StartHost(1, skip));
    NamespaceChild searcher(pair.names[1], [](const auto& report) { SearchBody(2000, report); });
    EXPECT_EQ(SearcherLines(searcher, 6000), std::vector<std::string>{"timeout 0 0"});
}

TEST_F(NetLANNamespaceTest, TheSearchGoesOnOnTheMulticastGroupWhenTheBroadcastPortIsTaken) {
    std::optional<std::string> skip;
    ASSERT_TRUE(StartHost(4, skip));
    if (skip) GTEST_SKIP() << *skip;
    NamespaceChild searcher(pair.names[1], [](const auto& report) { SearchBody(2500, report, true); });
    const auto lines = SearcherLines(searcher, 6000);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("found ", 0), 0u) << lines.front();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "joinCompleted"), lines.end());
}

}  // namespace
