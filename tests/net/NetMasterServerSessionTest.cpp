// Sessions and the facade against the test master server on 127.0.0.1, with their socket
// threads and the facade's tasks thread running as in the game: the NAT type of each row
// of the classification from its server mode; a host that registers, is listed in pages
// with sessions of others, keeps its entry alive, updates its players count and is joined
// through the relay while the direct way to it is blocked; re-registration, the graceful
// leave, failures and other protocol versions; and the list's paging rules.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MasterServer.h"
#include "NetLogCapture.h"
#include "NetMasterTestSupport.h"
#include "NetSocketTestSupport.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetEndPoint.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetMasterQuery_GetPublicIP.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUPnP.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;
using NetSocketTest::FreePort;
using NetSocketTest::RawPeer;
using VelmoraMaster::MasterServer;
using VelmoraMaster::MasterServerOptions;
using VelmoraMaster::NatMode;

// The private address every session of a test sees; set before anything starts.
std::string privateIP = "127.0.0.1";

class NetMasterServerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        privateIP = "127.0.0.1";
        NetUdpSocket::getPrivateIPFun = [] { return privateIP; };
        NetSession::NetMasterQuery_GetPublicIP::ResetForTests();
        NetConfig::gameID = "Galeborn2";
        NetConfig::gameProtocolVersion = 3;
        // The NAT discovery before a list also looks for a gateway (UPnP); there is none
        // here, so its search is kept short.
        savedUPnPTimeout = NetConfig::upnpDiscoverTimeoutMs;
        NetConfig::upnpDiscoverTimeoutMs = 300;
        ASSERT_TRUE(QorNet::CreateInstance(false));
        facade = QorNet::instance.load();
        facade->receivedMasterServerSession.Add(
            [this](const NetSessionInfo& info) { listed.push_back(info); });
        facade->finishedReceiveMasterServerSessions.Add([this](bool failed, bool more, int32_t diff) {
            finished.push_back(std::to_string(failed) + " " + std::to_string(more) + " " + std::to_string(diff));
        });
        facade->joinSessionCompleted.Add([this](NetSession*) { ++joined; });
        facade->failedRegisterSessionInMasterServer.Add([this](NetSession*) { ++failedRegister; });
        facade->masterServerInvalidProtocolVersion.Add([this](NetSession*, int32_t diff) { versionDiffs.push_back(diff); });
    }
    void TearDown() override {
        QorNet::DestroyInstance();
        NetConfig::upnpDiscoverTimeoutMs = savedUPnPTimeout;
        NetUdpSocket::getPrivateIPFun = nullptr;
        VelmoraInitialize::Initialize();
    }
    // Runs the game thread's frame until the condition holds or ms have passed.
    bool Pump(const std::function<bool()>& condition, int ms) {
        return NetSocketTest::WaitFor(
            [&] {
                facade->Update();
                return condition();
            },
            ms);
    }
    NetCreateSessionParams HostParams(bool registerOnMaster = true) {
        NetCreateSessionParams params;
        params.gamePort = FreePort();
        params.openUPnP = false;
        params.getPublicAddress = true;
        params.registerOnMasterServer = registerOnMaster;
        params.broadcastSessionOnLAN = false;
        params.localPlayerName = "host";
        params.localPlayerAccountUID = 11;
        return params;
    }
    // The server's entry of the session with this key, if any.
    static std::optional<MasterServer::Session> EntryOf(const MasterServer& server, int16_t key) {
        for (const auto& entry : server.Sessions())
            if (entry.info.sessionKey == key) return entry;
        return std::nullopt;
    }

    NetMasterTest::MasterConfigRestore restore;
    NetLogCapture log;
    int32_t savedUPnPTimeout = 0;
    QorNet* facade = nullptr;
    std::vector<NetSessionInfo> listed;
    std::vector<std::string> finished;
    int joined = 0;
    int failedRegister = 0;
    std::vector<int32_t> versionDiffs;
};

TEST_F(NetMasterServerSessionTest, EachRowOfTheNatTableComesFromItsServerMode) {
    struct Row {
        const char* name;
        NatMode mode;
        bool secondServer;
        bool thirdExpected;
        NatType expected;
    };
    const Row rows[] = {
        {"silent server", NatMode::Silent, true, false, NatType::Open},
        {"no translation", NatMode::PublicAddress, true, false, NatType::PublicAddress},
        {"one server only", NatMode::Open, false, false, NatType::Open},
        {"other port per server", NatMode::Symmetric, true, false, NatType::Symmetric},
        {"second port, third not expected", NatMode::Open, true, false, NatType::Open},
        {"second port and third", NatMode::Open, true, true, NatType::Open},
        {"second port, third missing", NatMode::Restricted, true, true, NatType::Restricted},
        {"no second port", NatMode::PortRestricted, true, false, NatType::PortRestricted},
    };
    NetConfig::timeoutMasterServerTimeMs = 1200;
    NetConfig::timeoutMasterAfterReceivePublicIPTimeMs = 500;
    privateIP = "192.168.1.20";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MasterServerOptions options;
        options.natMode = row.mode;
        options.natIP = "198.51.100.7";
        MasterServer server(options);
        ASSERT_TRUE(server.Start());
        NetMasterTest::PointAt(server, row.secondServer);
        NetConfig::masterIPReplyThirdReplyExpected = row.thirdExpected;
        NetConfig::natDiscoveryInternalSessionPort = FreePort();
        NetSession::NetMasterQuery_GetPublicIP::ResetForTests();
        auto discovery = std::make_shared<NetSession>();
        ASSERT_TRUE(discovery->CreateNatDiscoveryInternalSession());
        ASSERT_TRUE(Pump([&] { return discovery->IsDestroyed(); }, 4000));
        EXPECT_EQ(discovery->GetNatType(), row.expected);
        NatType stored = NatType::Symmetric;
        EXPECT_TRUE(NetSession::GetPrevNatDiscovery(stored));
        EXPECT_EQ(stored, row.expected);
    }
}

TEST_F(NetMasterServerSessionTest, AHostRegistersIsListedInPagesAndIsJoinedThroughTheRelay) {
    MasterServerOptions options;
    options.pageSize = 4;
    MasterServer server(options);
    ASSERT_TRUE(server.Start());
    NetMasterTest::PointAt(server, false);
    NetConfig::keepAliveMasterServerTimeMs = 250;
    NetConfig::updateMasterChangedPlayerCountDelayTimeMs = 300;
    NetConfig::timeoutJoinToSessionTimeMs = 5000;
    for (int i = 0; i < 5; ++i) {
        NetSessionInfo other;
        other.sessionKey = static_cast<int16_t>(500 + i);
        server.AddSession("Galeborn2", NetConfig::GetProtocolVersion(), other);
    }
    auto params = HostParams();
    auto host = facade->CreateSession(params);
    ASSERT_TRUE(host);
    const int16_t key = host->GetSessionKey();
    ASSERT_TRUE(Pump([&] { return host->GetSessionInfo().masterServerSessionID != 0; }, 4000));
    const uint32_t hostID = host->GetSessionInfo().masterServerSessionID;
    ASSERT_TRUE(EntryOf(server, key));
    EXPECT_EQ(EntryOf(server, key)->id, hostID);

    // The list: more sessions than a page holds, read in two pages on sockets that go.
    const int descriptors = NetMasterTest::OpenDescriptors();
    facade->GetMasterServerSessions("", 0, 10);
    ASSERT_TRUE(Pump([&] { return !finished.empty(); }, 4000));
    EXPECT_EQ(finished, std::vector<std::string>{"0 0 0"});
    ASSERT_EQ(listed.size(), 6u);
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_GT(listed[i].masterServerSessionID, listed[i - 1].masterServerSessionID);
    const auto requests = server.ListRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].lastID, listed[3].masterServerSessionID);
    EXPECT_EQ(requests[1].maxCount, 6);
    EXPECT_EQ(requests[1].gameID, "Galeborn2");
    EXPECT_EQ(requests[1].protocolVersion, NetConfig::GetProtocolVersion());
    EXPECT_TRUE(Pump([&] { return NetMasterTest::OpenDescriptors() == descriptors; }, 1000));

    // The join: the host's address in the list points at a port where nothing answers, so
    // only the relay through the address server brings the two together.
    const NetSessionInfo& found = listed.back();
    ASSERT_EQ(found.sessionKey, key);
    RawPeer blocked;
    NetJoinSessionParams join(found, FreePort());
    join.hostAddress.privateIP.clear();
    join.hostAddress.privatePort = 0;
    join.hostAddress.publicPort = blocked.Port();
    join.openUPnP = false;
    join.getPublicAddress = true;
    join.localPlayerAccountUID = 22;
    auto client = facade->JoinSession(join);
    ASSERT_TRUE(client);
    ASSERT_TRUE(Pump([&] { return joined == 1; }, 8000));
    EXPECT_TRUE(blocked.Receive(0)) << "the join request went the direct way first";
    EXPECT_GE(server.Relayed(), 1);

    // The sessions server hears the new count and the keep-alives.
    EXPECT_TRUE(Pump([&] { return EntryOf(server, key) && EntryOf(server, key)->info.playersCount == 2; }, 3000));
    EXPECT_TRUE(Pump([&] { return EntryOf(server, key) && EntryOf(server, key)->keepAlives > 0; }, 3000));

    // The match starts: the entry goes, with the players' accounts.
    host->DisableNewPlayers();
    ASSERT_TRUE(Pump([&] { return !server.Unregistrations().empty(); }, 3000));
    EXPECT_EQ(server.Unregistrations()[0].id, hostID);
    EXPECT_TRUE(server.Unregistrations()[0].startingGame);
    EXPECT_EQ(server.Unregistrations()[0].accountIDs, (std::vector<uint32_t>{11, 22}));
}

TEST_F(NetMasterServerSessionTest, ReRegistrationAndTheGracefulLeave) {
    // Everything the library says is heard, so that the registration key, which admits
    // joins through the relay, can be looked for in it.
    NetLogCapture log(DebugLevel::AllInternal, true);
    MasterServer server;
    ASSERT_TRUE(server.Start());
    NetMasterTest::PointAt(server, false);
    auto params = HostParams();
    params.sessionInfo.customParams = {"own"};
    params.getSessionInfoForMasterServerCallback = [](const NetSessionInfo& info) {
        NetSessionInfo presented(info);
        presented.customParams = {"presented"};
        return presented;
    };
    auto host = facade->CreateSession(params);
    ASSERT_TRUE(host);
    ASSERT_TRUE(Pump([&] { return host->GetSessionInfo().masterServerSessionID != 0; }, 4000));
    const uint32_t first = host->GetSessionInfo().masterServerSessionID;
    ASSERT_EQ(server.Sessions().size(), 1u);
    EXPECT_EQ(server.Sessions()[0].info.customParams, std::vector<std::string>{"presented"});

    const int descriptors = NetMasterTest::OpenDescriptors();
    host->RequestNewMasterServerSessionID();
    ASSERT_TRUE(Pump([&] { return host->GetSessionInfo().masterServerSessionID > first; }, 4000));
    const uint32_t second = host->GetSessionInfo().masterServerSessionID;
    ASSERT_EQ(server.Sessions().size(), 2u);
    EXPECT_EQ(server.Sessions()[1].info.customParams, std::vector<std::string>{"own"});
    EXPECT_TRUE(Pump([&] { return NetMasterTest::OpenDescriptors() == descriptors; }, 1000))
        << "the first registration's socket is closed";
    const std::vector<MasterServer::Session> registered = server.Sessions();

    bool destroyed = false;
    facade->destroyedSession.Add([&](NetSession*, SessionDestroyCause, int32_t) { destroyed = true; });
    host->GracefulDestroy();
    ASSERT_TRUE(Pump([&] { return destroyed; }, 4000));
    ASSERT_EQ(server.Unregistrations().size(), 1u);
    EXPECT_EQ(server.Unregistrations()[0].id, second);
    EXPECT_FALSE(server.Unregistrations()[0].startingGame);
    EXPECT_TRUE(server.Unregistrations()[0].accountIDs.empty());

    ASSERT_FALSE(log.Lines().empty());
    for (const MasterServer::Session& session : registered)
        for (const std::string& line : log.Lines())
            EXPECT_EQ(line.find(std::to_string(session.key)), std::string::npos) << "the key is logged: " << line;
}

TEST_F(NetMasterServerSessionTest, ASilentSessionsServerAndAnotherVersionAreReported) {
    NetConfig::timeoutMasterServerTimeMs = 800;
    MasterServer server;
    ASSERT_TRUE(server.Start());
    NetMasterTest::PointAt(server, false);
    RawPeer silent;
    NetConfig::masterSessionsPort = silent.Port();
    auto host = facade->CreateSession(*std::make_unique<NetCreateSessionParams>(HostParams()));
    ASSERT_TRUE(host);
    EXPECT_TRUE(Pump([&] { return failedRegister == 1; }, 3000));
    facade->GetMasterServerSessions("", 0, 10);
    EXPECT_TRUE(Pump([&] { return !finished.empty(); }, 3000));
    EXPECT_EQ(finished, std::vector<std::string>{"1 0 0"});

    // An address server of a newer protocol: the host hears the difference, not a failure.
    MasterServerOptions newer;
    newer.replyVersion = 6;
    MasterServer newerServer(newer);
    ASSERT_TRUE(newerServer.Start());
    NetMasterTest::PointAt(newerServer, false);
    auto second = facade->CreateSession(*std::make_unique<NetCreateSessionParams>(HostParams()));
    ASSERT_TRUE(second);
    EXPECT_TRUE(Pump([&] { return versionDiffs.size() == 1; }, 3000));
    EXPECT_EQ(versionDiffs, std::vector<int32_t>{1});
    EXPECT_EQ(failedRegister, 1);
    finished.clear();
    facade->GetMasterServerSessions("", 0, 10);
    EXPECT_TRUE(Pump([&] { return !finished.empty(); }, 3000));
    EXPECT_EQ(finished, std::vector<std::string>{"0 0 1"});
}

// The paging rules on lists the server cuts into pages of 4.
TEST_F(NetMasterServerSessionTest, ThePagesEndAtTheWantedCountOrTheLastSession) {
    struct Row {
        const char* name;
        int sessions;
        uint8_t max;
        size_t events;
        const char* end;
        size_t requests;
    };
    const Row rows[] = {
        {"all fit in one page", 3, 10, 3, "0 0 0", 1},
        {"two pages", 6, 10, 6, "0 0 0", 2},
        {"wanted count reached, more left", 6, 4, 4, "0 1 0", 1},
        {"wanted count reached on the second page", 9, 6, 6, "0 1 0", 2},
        {"nothing listed", 0, 10, 0, "0 0 0", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MasterServerOptions options;
        options.pageSize = 4;
        MasterServer server(options);
        ASSERT_TRUE(server.Start());
        NetMasterTest::PointAt(server, false);
        for (int i = 0; i < row.sessions; ++i) server.AddSession("Galeborn2", NetConfig::GetProtocolVersion(), NetSessionInfo());
        listed.clear();
        finished.clear();
        facade->GetMasterServerSessions("", 0, row.max);
        ASSERT_TRUE(Pump([&] { return !finished.empty(); }, 3000));
        EXPECT_EQ(listed.size(), row.events);
        EXPECT_EQ(finished, std::vector<std::string>{row.end});
        EXPECT_EQ(server.ListRequests().size(), row.requests);
    }
}

// A list asked for again replaces the one before it: answers to the earlier requests that
// were already on their way to the game belong to no list, so each session is listed once.
TEST_F(NetMasterServerSessionTest, AListAskedForAgainTakesOnlyItsOwnAnswers) {
    MasterServer server;
    ASSERT_TRUE(server.Start());
    NetMasterTest::PointAt(server, false);
    server.AddSession("Galeborn2", NetConfig::GetProtocolVersion(), NetSessionInfo());
    // A first list learns this network's NAT type, so that the next ones start at once.
    facade->GetMasterServerSessions("", 0, 10);
    ASSERT_TRUE(Pump([&] { return !finished.empty(); }, 3000));
    listed.clear();
    finished.clear();
    const size_t before = server.ListRequests().size();
    for (size_t i = 1; i <= 3; ++i) {
        facade->GetMasterServerSessions("", 0, 10);
        // The server answers, and the tasks thread takes the answer before the game's next
        // frame runs it.
        ASSERT_TRUE(NetSocketTest::WaitFor([&] { return server.ListRequests().size() >= before + i; }, 2000));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    ASSERT_TRUE(Pump([&] { return !finished.empty(); }, 3000));
    Pump([] { return false; }, 200);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(finished, std::vector<std::string>{"0 0 0"});
}

// A client's join time counts from its join request, which goes out only after the start-up
// has searched for a gateway and asked the address server: a slow search and a silent
// address server take nothing from it.
TEST_F(NetMasterServerSessionTest, AJoinGetsItsWholeTimeAfterASlowStartUp) {
    using Clock = std::chrono::steady_clock;
    RawPeer addressServer;  // never answers
    RawPeer gatewaySearch;  // never answers: the search runs to its time limit
    RawPeer host;           // hears the join request and never answers
    NetConfig::masterIPReplyHost = "127.0.0.1";
    NetConfig::masterIPReplyPort = addressServer.Port();
    NetConfig::masterIPReplySecondHost = "";
    NetConfig::timeoutMasterServerTimeMs = 1200;
    NetConfig::upnpDiscoverTimeoutMs = 1500;
    NetConfig::timeoutJoinToSessionTimeMs = 1000;
    NetConfig::SetUPnPLastServiceUrl(std::string());
    NetUPnP::ResetForTests();
    NetUPnP::SetSearchEndPoint(NetEndPoint("127.0.0.1", gatewaySearch.Port()));
    std::vector<SessionDestroyCause> causes;
    facade->destroyedSession.Add([&](NetSession*, SessionDestroyCause cause, int32_t) { causes.push_back(cause); });

    NetSessionInfo info;
    info.hostAddress = NetAddress("127.0.0.1", host.Port(), "", 0);
    info.sessionKey = 4242;
    NetJoinSessionParams params(info, FreePort());
    params.openUPnP = true;
    params.getPublicAddress = true;
    const auto start = Clock::now();
    auto client = facade->JoinSession(params);
    ASSERT_TRUE(client);
    std::optional<Clock::time_point> requestAt;
    ASSERT_TRUE(Pump([&] {
        if (!requestAt && host.Receive(0)) requestAt = Clock::now();
        return !causes.empty();
    }, 6000));
    const auto endAt = Clock::now();
    NetUPnP::ResetForTests();
    ASSERT_TRUE(requestAt);
    EXPECT_GE(*requestAt - start, std::chrono::milliseconds(1400)) << "the start-up's searches come first";
    EXPECT_GE(endAt - *requestAt, std::chrono::milliseconds(950)) << "the whole join time after the request";
    EXPECT_LT(endAt - *requestAt, std::chrono::milliseconds(2000));
    EXPECT_EQ(causes, std::vector<SessionDestroyCause>{SessionDestroyCause::JoinSessionFailedTimeout});
}

// A list whose NAT type is not known yet waits for the discovery and sends what it found.
TEST_F(NetMasterServerSessionTest, AListWaitsForTheNatDiscoveryOfItsNetwork) {
    MasterServerOptions options;
    options.natMode = NatMode::Symmetric;
    options.natIP = "198.51.100.7";
    MasterServer server(options);
    ASSERT_TRUE(server.Start());
    NetMasterTest::PointAt(server, true);
    privateIP = "10.20.30.40";  // a network no earlier start-up has seen
    NetConfig::natDiscoveryInternalSessionPort = FreePort();
    facade->GetMasterServerSessions("", 0, 10);
    facade->GetMasterServerSessions("mine", 0, 5);  // replaces the waiting parameters
    ASSERT_TRUE(Pump([&] { return !finished.empty(); }, 4000));
    ASSERT_EQ(server.ListRequests().size(), 1u);
    EXPECT_EQ(server.ListRequests()[0].natType, static_cast<uint8_t>(NatType::Symmetric));
    EXPECT_EQ(server.ListRequests()[0].filter, "mine");
    EXPECT_EQ(server.ListRequests()[0].maxCount, 5);

    // Stopped while the discovery runs: no list follows, and the discovery ends by itself.
    finished.clear();
    privateIP = "10.20.30.41";
    NetConfig::natDiscoveryInternalSessionPort = FreePort();
    facade->GetMasterServerSessions("", 0, 10);
    facade->StopGettingMasterServerSessions();
    Pump([] { return false; }, 800);
    EXPECT_EQ(server.ListRequests().size(), 1u);
    EXPECT_TRUE(finished.empty());
}

// The lister and joiner as a process of its own, as a second player's device: it is forked
// before anything runs here, waits for the server's ports and the host's key, lists the
// sessions, joins the host through the relay with the direct way blocked and reports.
[[noreturn]] void RunRemotePlayer(int in, int out) {
    const auto report = [out](const std::string& line) {
        const std::string text = line + "\n";
        if (::write(out, text.data(), text.size()) < 0) ::_exit(5);
    };
    NetConfig::upnpDiscoverTimeoutMs = 300;  // no gateway here: a short search
    std::string setup;
    char c = 0;
    while (::read(in, &c, 1) == 1 && c != '\n') setup += c;
    std::istringstream fields(setup);
    int addressPort = 0, sessionsPort = 0, blockedPort = 0, key = 0;
    fields >> addressPort >> sessionsPort >> blockedPort >> key;
    NetConfig::debugLevel = DebugLevel::None;
    NetConfig::masterIPReplyHost = NetConfig::masterSessionsHost = "127.0.0.1";
    NetConfig::masterIPReplyPort = addressPort;
    NetConfig::masterSessionsPort = sessionsPort;
    NetConfig::timeoutJoinToSessionTimeMs = 5000;
    VelmoraInitialize::Initialize();
    NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    QorNet::instance = nullptr;
    if (!QorNet::CreateInstance(false)) ::_exit(6);
    QorNet* facade = QorNet::instance.load();
    std::vector<NetSessionInfo> sessions;
    bool listEnded = false, joinedHost = false;
    facade->receivedMasterServerSession.Add([&](const NetSessionInfo& info) { sessions.push_back(info); });
    facade->finishedReceiveMasterServerSessions.Add([&](bool, bool, int32_t) { listEnded = true; });
    facade->joinSessionCompleted.Add([&](NetSession*) { joinedHost = true; });
    const auto pump = [&](const std::function<bool()>& done, int ms) {
        return NetSocketTest::WaitFor([&] { facade->Update(); return done(); }, ms);
    };
    facade->GetMasterServerSessions("", 0, 10);
    if (!pump([&] { return listEnded; }, 5000)) report("no list");
    report("listed " + std::to_string(sessions.size()));
    for (const auto& info : sessions) {
        if (info.sessionKey != key) continue;
        NetJoinSessionParams join(info, FreePort());
        join.hostAddress.privateIP.clear();
        join.hostAddress.privatePort = 0;
        join.hostAddress.publicPort = blockedPort;
        join.openUPnP = false;
        facade->JoinSession(join);
        if (pump([&] { return joinedHost; }, 8000)) report("joined");
    }
    report("done");
    QorNet::DestroyInstance();
    ::_exit(0);
}

TEST(NetMasterServerProcessTest, APlayerOfAnotherProcessListsTheHostAndJoinsThroughTheRelay) {
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        RunRemotePlayer(toChild[0], fromChild[1]);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    struct Child {
        pid_t pid;
        ~Child() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } child{pid};

    NetMasterTest::MasterConfigRestore restore;
    NetLogCapture log;
    VelmoraInitialize::Initialize();
    NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    NetConfig::keepAliveMasterServerTimeMs = 250;
    MasterServerOptions options;
    options.pageSize = 4;
    MasterServer server(options);
    ASSERT_TRUE(server.Start());
    NetMasterTest::PointAt(server, false);
    for (int i = 0; i < 5; ++i) server.AddSession(NetConfig::gameID, NetConfig::GetProtocolVersion(), NetSessionInfo());
    ASSERT_TRUE(QorNet::CreateInstance(false));
    QorNet* facade = QorNet::instance.load();
    int playersJoined = 0;
    facade->playerJoined.Add([&](NetSession*, int16_t) { ++playersJoined; });
    NetCreateSessionParams params;
    params.gamePort = FreePort();
    params.openUPnP = false;
    params.broadcastSessionOnLAN = false;
    auto host = facade->CreateSession(params);
    ASSERT_TRUE(host);
    const auto pump = [&](const std::function<bool()>& done, int ms) {
        return NetSocketTest::WaitFor([&] { facade->Update(); return done(); }, ms);
    };
    ASSERT_TRUE(pump([&] { return host->GetSessionInfo().masterServerSessionID != 0; }, 4000));

    RawPeer blocked;
    const std::string setup = std::to_string(server.AddressPort()) + " " + std::to_string(server.SessionsPort()) + " " +
                              std::to_string(blocked.Port()) + " " + std::to_string(host->GetSessionKey()) + "\n";
    ASSERT_EQ(::write(toChild[1], setup.data(), setup.size()), static_cast<ssize_t>(setup.size()));
    std::string lines;
    pump([&] {
        pollfd ready{fromChild[0], POLLIN, 0};
        if (::poll(&ready, 1, 0) > 0) {
            char chunk[256];
            const ssize_t n = ::read(fromChild[0], chunk, sizeof chunk);
            if (n > 0) lines.append(chunk, static_cast<size_t>(n));
        }
        return lines.find("done") != std::string::npos;
    }, 15000);
    EXPECT_EQ(lines, "listed 6\njoined\ndone\n");
    EXPECT_EQ(playersJoined, 1);
    QorNet::DestroyInstance();
    NetUdpSocket::getPrivateIPFun = nullptr;
    VelmoraInitialize::Initialize();
    ::close(toChild[1]);
    ::close(fromChild[0]);
}

}  // namespace
