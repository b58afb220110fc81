// The master query against a raw UDP server on 127.0.0.1, stepped by the test as the tasks
// thread would step it (the facade here runs no tasks thread): resends and the give-up
// time, the table of datagrams that end or do not end the waiting (signature, version,
// type, sender), a keep-alive sent once, both servers of a request, and the end of a query
// with its own socket or someone else's.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NetLogCapture.h"
#include "NetMasterTestSupport.h"
#include "NetSocketTestSupport.h"
#include "net/NetByteStream.h"
#include "net/NetMasterQuery.h"
#include "net/NetMasterQuery_GetPublicIP.h"
#include "net/NetMasterQuery_Session.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;
using NetSocketTest::RawPeer;

// Run sleeps this long between steps, so an event in the query can be noticed about this much
// late; the time limits in the tests leave room for it.
constexpr int stepMs = 30;  // the tasks thread's pause

// A query that writes down how it ended.
class RecordingQuery : public NetMasterQuery {
public:
    // Filled and read on the test's thread, because Run does the stepping there, so it needs no
    // lock.
    std::vector<std::string> outcomes;

protected:
    void OnTimeout(MasterPacketType replyType) override {
        outcomes.push_back("timeout " + MasterPacketTypeName(replyType));
        // The base still has to handle the event, or the query would not go through its normal
        // ending, which the tests check as well.
        NetMasterQuery::OnTimeout(replyType);
    }
    void OnReceiveReply(MasterPacketType replyType, NetByteStream& data) override {
        // Takes a 32-bit number off the stream before the base gets it, so replies sent to this
        // class need at least that much payload. The stream is shared by reference, so the base
        // sees it already advanced.
        outcomes.push_back("reply " + MasterPacketTypeName(replyType) + " " + std::to_string(data.Read<uint32_t>()));
        NetMasterQuery::OnReceiveReply(replyType, data);
    }
    void OnReceiveInvalidProtocolVersion(int32_t versionDiff) override {
        outcomes.push_back("version " + std::to_string(versionDiff));
        NetMasterQuery::OnReceiveInvalidProtocolVersion(versionDiff);
    }
};

// Builds a datagram as a master server or a query would send it: three 16-bit header fields, then
// a 32-bit payload. The same layout serves for sending replies and for checking the requests that
// arrive.
std::vector<uint8_t> Datagram(uint16_t signature, uint16_t version, MasterPacketType type, uint32_t payload) {
    NetByteStream out;
    // Without the cast the type would be written in the width of its enum, not as the 16 bits that
    // the readers in this file take.
    out.Write(signature, version, static_cast<uint16_t>(type), payload);
    return out.CloneData();
}

class NetMasterQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        facade = std::make_unique<QorNet>();
        // Has to be set before a query is created: Create returns false when there is no facade.
        QorNet::instance = facade.get();
        NetConfig::masterSessionsHost = "127.0.0.1";
        NetConfig::masterSessionsPort = server.Port();
        NetConfig::masterIPReplyHost = "127.0.0.1";
        NetConfig::masterIPReplyPort = server.Port();
        NetConfig::masterIPReplySecondHost = "127.0.0.1";
        // Differs from the first server by its port, so tests can tell which of the two a request
        // reached or a reply came from.
        NetConfig::masterIPReplySecondPort = secondServer.Port();
    }
    void TearDown() override {
        // Cleared before the facade is destroyed, so the global pointer never points to a dead
        // object.
        QorNet::instance = nullptr;
        facade.reset();
    }
    // Steps the query and runs the game-thread queue for ms of real time.
    void Run(NetMasterQuery& query, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            // The queue runs right after the step, so whatever a step hands to the game thread is
            // carried out in the same turn. The end is checked before a turn, so a call can last
            // about one pause longer than ms.
            query.Step();
            facade->StepGameThreadActions();
            std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
        }
    }
    NetByteStream Payload(uint32_t value) {
        NetByteStream payload;
        payload.Write(value);
        return payload;
    }

    // Declared first, so it is built before SetUp changes the settings and destroyed after the
    // other members.
    NetMasterTest::MasterConfigRestore restore;
    NetLogCapture log;
    RawPeer server;
    RawPeer secondServer;
    // Its port appears in no setting, so whatever it sends comes from a sender the query does not
    // know.
    RawPeer stranger;
    std::unique_ptr<QorNet> facade;
};

TEST_F(NetMasterQueryTest, ResendsEvery700MsAndGivesUpAfterTheTimeOut) {
    // With sends at 0, 700 and 1400 ms, the next would be due at 2100 ms, after the limit. Running
    // for 2300 ms would expose a fourth one.
    NetConfig::timeoutMasterServerTimeMs = 2000;
    auto query = std::make_shared<RecordingQuery>();
    const auto start = Clock::now();
    ASSERT_TRUE(query->Create(MasterPacketType::GetSessions, Payload(9)));
    std::vector<int64_t> sentAt;
    // Run blocks the test thread, so a second thread has to take the datagrams as they arrive to
    // get their times. It ends after 1200 ms of silence, which is longer than the gap between two
    // sends.
    std::thread listener([&] {
        while (auto datagram = server.Receive(1200)) {
            sentAt.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
            EXPECT_EQ(datagram->data, Datagram(6515, 5, MasterPacketType::GetSessions, 9));
        }
    });
    Run(*query, 2300);
    // The listener writes sentAt without a lock, so it may be read only after the join.
    listener.join();
    ASSERT_EQ(sentAt.size(), 3u);  // at 0, about 700 and about 1400; 2100 is past the give-up
    for (size_t i = 1; i < sentAt.size(); ++i) {
        EXPECT_GE(sentAt[i] - sentAt[i - 1], 700);
        // The 200 ms above the interval cover the pause between steps and a busy machine.
        EXPECT_LT(sentAt[i] - sentAt[i - 1], 900);
    }
    // The outcome names the awaited reply, not the request that was sent.
    EXPECT_EQ(query->outcomes, std::vector<std::string>{"timeout GetSessionsReply"});
    // Being destroyed may take further steps after the time-out is reported, so the query gets two
    // more pauses before the check.
    Run(*query, 2 * stepMs);
    EXPECT_TRUE(query->IsDestroyed());
}

// One datagram back per row, from the server or from someone else.
TEST_F(NetMasterQueryTest, OnlyTheAwaitedReplyFromTheServerEndsTheWaiting) {
    struct Row {
        const char* name;
        uint16_t signature;
        uint16_t version;
        MasterPacketType type;
        bool fromServer;
        // For the version rows the number is the server's version minus the query's: 6 against 5
        // gives 1, and 4 against 5 gives -1.
        const char* outcome;  // empty: ignored, the query keeps waiting
    };
    const Row rows[] = {
        {"awaited reply", 6515, 5, MasterPacketType::GetSessionsReply, true, "reply GetSessionsReply 77"},
        {"newer server", 6515, 6, MasterPacketType::GetSessionsReply, true, "version 1"},
        {"older server", 6515, 4, MasterPacketType::GetSessionsReply, true, "version -1"},
        {"wrong signature", 6516, 5, MasterPacketType::GetSessionsReply, true, ""},
        {"other reply type", 6515, 5, MasterPacketType::RegisterSessionReply, true, ""},
        {"spoofed reply", 6515, 5, MasterPacketType::GetSessionsReply, false, ""},
        {"spoofed version", 6515, 6, MasterPacketType::GetSessionsReply, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto query = std::make_shared<RecordingQuery>();
        ASSERT_TRUE(query->Create(MasterPacketType::GetSessions, Payload(1)));
        query->Step();
        // The source port of the request is the port of the query's own socket, and the answer has
        // to be sent there.
        auto request = server.Receive(500);
        ASSERT_TRUE(request);
        RawPeer& sender = row.fromServer ? server : stranger;
        sender.SendTo("127.0.0.1", request->port, Datagram(row.signature, row.version, row.type, 77));
        // About 180 ms: enough for the datagram to be read and handled, but well short of the 700
        // ms resend.
        Run(*query, 6 * stepMs);
        if (*row.outcome) {
            EXPECT_EQ(query->outcomes, std::vector<std::string>{row.outcome});
            EXPECT_TRUE(query->IsDestroyed());
        } else {
            EXPECT_TRUE(query->outcomes.empty());
            EXPECT_FALSE(query->IsStopped());
        }
        // After an ignored datagram the query is still waiting, so it is ended by hand before the
        // next row starts.
        query->CancelQuery();
        query->Step();
        // Empties the server's socket. A request left over from this row would otherwise be taken
        // for the next one's, and the answer would go to a port no longer in use.
        while (server.Receive(0)) {
        }
    }
}

TEST_F(NetMasterQueryTest, AKeepAliveLeavesOnceAndNeverTimesOut) {
    // The 900 ms run passes both this limit and the 700 ms resend time, so a time-out or a second
    // datagram would show up below.
    NetConfig::timeoutMasterServerTimeMs = 300;
    auto query = std::make_shared<RecordingQuery>();
    ASSERT_TRUE(query->Create(MasterPacketType::KeepAlive, Payload(17)));
    Run(*query, 900);
    EXPECT_TRUE(server.Receive(0));
    EXPECT_FALSE(server.Receive(0));
    // Stopped and destroyed are separate states: a sent keep-alive has nothing left to wait for,
    // yet the query stays usable until it is ended.
    EXPECT_TRUE(query->IsStopped());
    EXPECT_FALSE(query->IsDestroyed());
    EXPECT_TRUE(query->outcomes.empty());
}

TEST_F(NetMasterQueryTest, ARequestWithASecondServerGoesToBothEachTime) {
    auto query = std::make_shared<RecordingQuery>();
    ASSERT_TRUE(query->Create(MasterPacketType::RequestPublicIP, Payload(3)));
    // Covers the sends at 0 and about 700 ms but not the one at 1400 ms, so two datagrams are due
    // at both servers and a third would be one too many.
    Run(*query, 900);
    for (RawPeer* peer : {&server, &secondServer}) {
        EXPECT_TRUE(peer->Receive(0));
        EXPECT_TRUE(peer->Receive(0));
        EXPECT_FALSE(peer->Receive(0));
    }
}

// A server given by a host name is looked up off the stepping thread and reached at its
// address, whose replies are then the server's; a name that cannot be found sends nothing
// and says why.
TEST_F(NetMasterQueryTest, AServerGivenByNameIsReachedAtItsAddressAndAnUnknownNameSendsNothing) {
    NetConfig::masterSessionsHost = "localhost";
    auto query = std::make_shared<RecordingQuery>();
    ASSERT_TRUE(query->Create(MasterPacketType::GetSessions, Payload(1)));
    std::optional<NetSocketTest::RawDatagram> request;
    // The lookup takes an unknown time, so the test polls, for at most 300 x 30 ms = 9 s. Receive
    // does the waiting and takes the place of the pause between steps.
    for (int i = 0; i < 300 && !request; ++i) {
        query->Step();
        request = server.Receive(stepMs);
    }
    ASSERT_TRUE(request) << "nothing reached the server named localhost";
    // The end point holds the address that was found, not the name. Replies are compared with it,
    // so the one sent below counts as the server's.
    EXPECT_EQ(query->GetMasterEndPoint(), NetEndPoint("127.0.0.1", server.Port()));
    server.SendTo("127.0.0.1", request->port, Datagram(6515, 5, MasterPacketType::GetSessionsReply, 77));
    Run(*query, 6 * stepMs);
    EXPECT_EQ(query->outcomes, std::vector<std::string>{"reply GetSessionsReply 77"});

    // The top-level domain invalid is reserved and never resolves, so the lookup fails on any
    // properly set up network.
    NetConfig::masterSessionsHost = "no-such-host.invalid";
    // The loop below may poll for about 30 s, and 900 ms follow. The limit must lie beyond both,
    // or a time-out could come before the checks.
    NetConfig::timeoutMasterServerTimeMs = 60000;
    auto lost = std::make_shared<RecordingQuery>();
    ASSERT_TRUE(lost->Create(MasterPacketType::GetSessions, Payload(2)));
    // Errors returns a copy made under its lock, so this can poll while another thread is writing
    // the log.
    const auto unresolved = [&] {
        for (const std::string& e : log.Errors())
            if (e.find("NetMasterQuery: cannot resolve no-such-host.invalid") != std::string::npos) return true;
        return false;
    };
    for (int i = 0; i < 1000 && !unresolved(); ++i) Run(*lost, stepMs);
    EXPECT_TRUE(unresolved());
    // Longer than the resend interval, so this also shows that a failed lookup is not followed by
    // a send later on.
    Run(*lost, 900);
    EXPECT_FALSE(server.Receive(0));
    EXPECT_FALSE(lost->GetMasterEndPoint());
    EXPECT_TRUE(lost->outcomes.empty()) << "it waits for its time-out";
    lost->CancelQuery();
    lost->Step();
}

TEST_F(NetMasterQueryTest, AnEndedQueryClosesItsOwnSocketButNotAnother) {
    // Counted with the fixture's sockets already open, so the differences below come from the
    // queries and the session socket alone.
    const int before = NetMasterTest::OpenDescriptors();
    auto own = std::make_shared<RecordingQuery>();
    ASSERT_TRUE(own->Create(MasterPacketType::GetSessions, Payload(1)));
    // A second start opens a fresh socket; the earlier one goes at the next step.
    ASSERT_TRUE(own->Create(MasterPacketType::GetSessions, Payload(2)));
    // Two: the socket of the first start, which is not closed until a step, and the fresh one.
    EXPECT_EQ(NetMasterTest::OpenDescriptors(), before + 2);
    own->Step();
    EXPECT_EQ(NetMasterTest::OpenDescriptors(), before + 1);
    own->CancelQuery();
    // False tells the stepping thread to drop the query. The cancelled query has closed its socket
    // by then and reported no outcome.
    EXPECT_FALSE(own->Step());
    EXPECT_TRUE(own->IsDestroyed());
    EXPECT_EQ(NetMasterTest::OpenDescriptors(), before);
    EXPECT_TRUE(own->outcomes.empty());

    auto sessionSocket = NetUdpSocket::CreateSocket(0, false, false);
    ASSERT_TRUE(sessionSocket);
    auto borrowed = std::make_shared<RecordingQuery>();
    // With a socket passed in, the query borrows it: ending the query must leave the socket to its
    // owner.
    ASSERT_TRUE(borrowed->Create(sessionSocket, MasterPacketType::GetSessions, Payload(1)));
    borrowed->Destroy();
    EXPECT_FALSE(borrowed->Step());
    // The one extra descriptor is the session socket itself.
    EXPECT_EQ(NetMasterTest::OpenDescriptors(), before + 1);
    // A successful send shows that the socket still works, which a count of descriptors alone
    // would not.
    EXPECT_GT(sessionSocket->Send(std::vector<uint8_t>{1}, 1, NetEndPoint("127.0.0.1", server.Port())), 0);
    sessionSocket->Close();
}

TEST_F(NetMasterQueryTest, NoServerConfiguredStartsNothing) {
    NetConfig::masterSessionsHost.clear();
    auto query = std::make_shared<RecordingQuery>();
    EXPECT_FALSE(query->Create(MasterPacketType::GetSessions, Payload(1)));
    // A start that fails must not leave a task behind in the facade.
    EXPECT_EQ(facade->GetThreadTasksCount(), 0);
    QorNet::instance = nullptr;
    // The servers for this request are still configured, so the failure here can come only from
    // the missing facade.
    EXPECT_FALSE(query->Create(MasterPacketType::RequestPublicIP, Payload(1)));
    // Put back before the query, a local, is destroyed at the end of the test.
    QorNet::instance = facade.get();
}

std::vector<uint8_t> AddressReply(MasterPacketType type, const std::string& text) {
    NetByteStream out;
    // The casts fix the width of the header fields: a plain 6515 would be written as an int, and
    // the reader would then find every later field in the wrong place.
    out.Write(static_cast<uint16_t>(6515), static_cast<uint16_t>(5), static_cast<uint16_t>(type), text);
    return out.CloneData();
}

// Whose address replies the discovery takes: the first server's reply only from the first
// server, the second's only from the second, the second-port reply from a server's IP on
// any port, the third-party reply from anyone; and address text that does not parse is an
// error line, not a result.
TEST_F(NetMasterQueryTest, TheAddressDiscoveryTakesEachReplyOnlyFromWhereItCanCome) {
    // A fixed private address keeps the result independent of the machine the test runs on.
    NetUdpSocket::getPrivateIPFun = [] { return std::string("192.168.1.20"); };
    NetSession::NetMasterQuery_GetPublicIP::ResetForTests();
    RawPeer otherHost("127.0.0.2");
    if (!otherHost.Bound()) GTEST_SKIP() << "127.0.0.2 cannot be bound here";
    RawPeer serverOtherPort;
    auto sessionSocket = NetUdpSocket::CreateSocket(0, false, false);
    ASSERT_TRUE(sessionSocket);
    auto query = std::make_shared<NetSession::NetMasterQuery_GetPublicIP>();
    ASSERT_TRUE(query->Start(sessionSocket, "192.168.1.20:19738"));
    query->Step();
    auto request = server.Receive(500);
    ASSERT_TRUE(request);
    NetByteStream requestPayload(request->data);
    // Skips the signature and the version to get to the type.
    requestPayload.Read<uint16_t>();
    requestPayload.Read<uint16_t>();
    EXPECT_EQ(requestPayload.Read<uint16_t>(), static_cast<uint16_t>(MasterPacketType::RequestPublicIP));
    // The private end point given to Start travels in the request unchanged.
    EXPECT_EQ(requestPayload.Read<std::string>(), "192.168.1.20:19738");
    const int port = request->port;
    // Sends one reply to the port the request came from, which is the session's socket, and steps
    // for about 90 ms, so the caller can check the query right afterwards.
    const auto send = [&](RawPeer& from, MasterPacketType type, const std::string& text) {
        from.SendTo("127.0.0.1", port, AddressReply(type, text));
        Run(*query, 3 * stepMs);
    };
    // The made-up ports 1 and 2 would show which of the two replies had been wrongly accepted.
    send(otherHost, MasterPacketType::RequestPublicIPReply, "198.51.100.9:1");
    // This sender has the first server's IP, so for a first-server reply the port has to match
    // too.
    send(secondServer, MasterPacketType::RequestPublicIPReply, "198.51.100.9:2");
    // The test steps the query itself, so it may read what it has collected so far.
    EXPECT_EQ(query->GetPublicIP(), "") << "a first-server reply from elsewhere is not taken";
    // Drops earlier lines, so that an error found below must come from the malformed reply.
    log.Clear();
    // Everything before the x would parse, so this checks that trailing characters spoil the
    // address. The query must go on waiting, since the correct reply is still accepted afterwards.
    send(server, MasterPacketType::RequestPublicIPReply, "198.51.100.7:40000x");
    EXPECT_FALSE(log.Errors().empty()) << "the text that does not parse is an error line";
    EXPECT_EQ(query->GetPublicIP(), "");
    send(server, MasterPacketType::RequestPublicIPReply, "198.51.100.7:40000");
    send(secondServer, MasterPacketType::RequestPublicIPSecondReply, "198.51.100.7:40000");
    send(otherHost, MasterPacketType::RequestPublicIPSecondPortReply, "198.51.100.7:40000");
    // Both servers have answered by now, so the second-port reply is all that is still awaited.
    EXPECT_FALSE(query->IsDestroyed()) << "a second-port reply from another host does not count";
    send(serverOtherPort, MasterPacketType::RequestPublicIPSecondPortReply, "198.51.100.7:40000");
    ASSERT_TRUE(query->IsDestroyed());
    EXPECT_EQ(query->GetPublicIP(), "198.51.100.7:40000");
    EXPECT_EQ(query->GetPublicSecondIP(), "198.51.100.7:40000");
    // Both servers saw the same public address, and a reply from a port that was never contacted
    // got through; together they give Open.
    EXPECT_EQ(query->GetNatType(), NatType::Open);
    NetUdpSocket::getPrivateIPFun = nullptr;
    sessionSocket->Close();
}

// The next datagram the raw server gets: its type and payload.
std::optional<std::pair<MasterPacketType, NetByteStream>> NextRequest(RawPeer& peer, int ms) {
    // Returns nothing when no datagram comes within ms. Otherwise the returned stream stands just
    // behind the header, so the caller's first read is the first payload field.
    auto datagram = peer.Receive(ms);
    if (!datagram) return std::nullopt;
    NetByteStream payload(datagram->data);
    payload.Read<uint16_t>();
    payload.Read<uint16_t>();
    const auto type = static_cast<MasterPacketType>(payload.Read<uint16_t>());
    return std::make_pair(type, std::move(payload));
}

// The registration's requests in turn: no count while registering, keep-alives once
// registered, a count that times out leaves it registered, and the unregistration.
TEST_F(NetMasterQueryTest, TheRegistrationRegistersKeepsAliveCountsAndUnregisters) {
    // Longer than the 800 ms run below, so the registration is resent once but does not time out
    // before the test answers it.
    NetConfig::timeoutMasterServerTimeMs = 1500;
    NetConfig::keepAliveMasterServerTimeMs = 200;
    NetConfig::gameID = "Galeborn2";
    // Declared before the query, so it is destroyed after it.
    NetSession host;
    NetSessionInfo info;
    info.sessionKey = 1234;
    auto query = std::make_shared<NetSession::NetMasterQuery_Session>(host);
    ASSERT_TRUE(query->Start(info));
    // There is no session number from the master server yet, so there is nothing to send a count
    // for. The loop below would fail on any datagram of another type.
    query->SendChangedPlayersCountQuery(3);  // still registering: nothing
    Run(*query, 800);
    int registrations = 0;
    int replyPort = 0;
    while (auto datagram = server.Receive(0)) {
        NetByteStream payload(datagram->data);
        payload.Read<uint16_t>();
        payload.Read<uint16_t>();
        ASSERT_EQ(payload.Read<uint16_t>(), static_cast<uint16_t>(MasterPacketType::RegisterSession));
        EXPECT_EQ(payload.Read<std::string>(), "Galeborn2");
        EXPECT_EQ(payload.Read<int32_t>(), NetConfig::GetProtocolVersion());
        // The session info is nested as a stream of its own, so it has to be taken out whole
        // before it is read.
        NetByteStream embedded = payload.Read<NetByteStream>();
        EXPECT_EQ(embedded.Read<NetSessionInfo>().sessionKey, 1234);
        // Kept for the replies further down: the unregistration is answered on this port as well,
        // so the query must hold on to one socket throughout.
        replyPort = datagram->port;
        ++registrations;
    }
    EXPECT_EQ(registrations, 2);  // at 0 and about 700
    server.SendTo("127.0.0.1", replyPort, Datagram(6515, 5, MasterPacketType::RegisterSessionReply, 17));
    Run(*query, 4 * stepMs);
    EXPECT_EQ(query->GetMasterSessionID(), 17u);  // the key of the reply is missing: 0

    // Together with the four steps above, about 620 ms have passed since the reply. At 200 ms plus
    // up to one pause between two keep-alives that makes two or three; the lower bound allows for
    // a slow machine.
    Run(*query, 500);
    int keepAlives = 0;
    while (auto request = NextRequest(server, 0)) {
        EXPECT_EQ(request->first, MasterPacketType::KeepAlive);
        EXPECT_EQ(request->second.Read<uint32_t>(), 17u);
        ++keepAlives;
    }
    EXPECT_GE(keepAlives, 1);
    EXPECT_LE(keepAlives, 3);

    // Shortened before the count is sent, so that the 700 ms run goes past its time-out.
    NetConfig::timeoutMasterServerTimeMs = 500;
    query->SendChangedPlayersCountQuery(3);
    Run(*query, 700);  // the server never answers: the count times out
    // The loop above emptied the socket, so the first datagram in it must be the count. Its
    // payload is the session number followed by the count as a single byte.
    auto count = NextRequest(server, 0);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->first, MasterPacketType::SetSessionPlayersCount);
    EXPECT_EQ(count->second.Read<uint32_t>(), 17u);
    EXPECT_EQ(count->second.Read<uint8_t>(), 3);
    EXPECT_FALSE(query->IsDestroyed());
    EXPECT_EQ(query->GetMasterSessionID(), 17u);
    // Discards what came during the wait, so a keep-alive found below was sent after the count had
    // timed out.
    while (server.Receive(0)) {
    }
    // Two keep-alive intervals, so at least one is due if the query went back to its normal
    // rhythm.
    Run(*query, 400);
    bool keptAlive = false;
    while (auto request = NextRequest(server, 0)) keptAlive |= request->first == MasterPacketType::KeepAlive;
    EXPECT_TRUE(keptAlive);

    query->SendUnregisterQuery(true, {5, 6, 7});
    Run(*query, 2 * stepMs);
    // The socket was emptied just before, so a keep-alive sent ahead of the unregistration would
    // fail the type check below.
    auto unregister = NextRequest(server, 200);
    ASSERT_TRUE(unregister);
    ASSERT_EQ(unregister->first, MasterPacketType::UnregisterSession);
    EXPECT_EQ(unregister->second.Read<uint32_t>(), 17u);
    EXPECT_TRUE(unregister->second.Read<bool>());
    EXPECT_EQ(unregister->second.Read<std::vector<uint32_t>>(), (std::vector<uint32_t>{5, 6, 7}));
    // The answer ends the query for good; a time-out or a further keep-alive is not needed for
    // that.
    server.SendTo("127.0.0.1", replyPort, Datagram(6515, 5, MasterPacketType::UnregisterSessionReply, 0));
    Run(*query, 4 * stepMs);
    EXPECT_TRUE(query->IsDestroyed());
}

TEST_F(NetMasterQueryTest, UnregisteringBeforeTheRegistrationReplyEndsWithoutADatagram) {
    NetSession host;
    auto query = std::make_shared<NetSession::NetMasterQuery_Session>(host);
    ASSERT_TRUE(query->Start(NetSessionInfo()));
    query->Step();
    // Takes the registration off the socket, so that the last check sees only what is sent after
    // it.
    ASSERT_TRUE(NextRequest(server, 200));  // the registration
    query->SendUnregisterQuery(false, {});
    // Without a reply there is no session number to unregister, so the very next step ends the
    // query instead of sending or waiting.
    EXPECT_FALSE(query->Step());
    EXPECT_TRUE(query->IsDestroyed());
    // Waits 100 ms, so that a datagram still on its way would be noticed.
    EXPECT_FALSE(server.Receive(100));
}

}  // namespace
