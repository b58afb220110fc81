// The UDP socket layer over real sockets on 127.0.0.1: opening, sending and receiving,
// broadcast, multicast, shared ports, asynchronous receive, closing, traffic counters and
// the private-address lookup.
#include <gtest/gtest.h>

#include <stdexcept>

#include <arpa/inet.h>
#include <ifaddrs.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "NetLogCapture.h"
#include "NetSocketTestSupport.h"
#include "net/NetAsyncResult.h"
#include "net/NetConfig.h"
#include "net/NetDatagram.h"
#include "net/NetEndPoint.h"
#include "net/NetUdpSocket.h"
#include "net/NetUdpSocket_Generic.h"
#include "net/VelmoraInitialize.h"

using namespace Velmora;
using namespace NetSocketTest;

namespace {

class NetUdpSocketTest : public ::testing::Test {
protected:
    void SetUp() override { VelmoraInitialize::Initialize(); }

    std::shared_ptr<NetUdpSocket> Open(int32_t port = 0, bool broadcast = false, bool notExclusive = false) {
        std::string error;
        auto socket = NetUdpSocket::CreateSocket(port, broadcast, notExclusive, &error);
        EXPECT_TRUE(socket) << error;
        return socket;
    }

    // Polls like the library's threads do: Available first, then Receive.
    std::vector<uint8_t> ReceiveWithin(NetUdpSocket& socket, NetEndPoint& from, int timeoutMs = 1000) {
        if (!WaitFor([&] { return socket.GetAvailableData() > 0; }, timeoutMs)) return {};
        return socket.Receive(from);
    }

    // A port that was free a moment ago.
    static int FreePort() {
        RawPeer probe("0.0.0.0");
        return probe.Port();
    }

    ConfigRestore config;
    LibraryLog log;
};

TEST(NetEndPointTest, PrintsIpColonPort) {
    struct Case {
        NetEndPoint endPoint;
        const char* text;
    } cases[] = {
        {NetEndPoint("10.0.0.7", 19738), "10.0.0.7:19738"},
        {NetEndPoint(), ":0"},
        {NetEndPoint(19738), ":19738"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.endPoint.ToString(), c.text);
}

TEST_F(NetUdpSocketTest, SendsAndReceivesOnLoopback) {
    auto socket = Open(0);  // a port chosen by the system
    RawPeer peer;
    const std::vector<uint8_t> payload = Bytes("hello, peer");

    // Only the first length bytes go out.
    EXPECT_EQ(socket->Send(payload, 5, NetEndPoint("127.0.0.1", peer.Port())), 5);
    auto got = peer.Receive(1000);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Text(), "hello");
    EXPECT_EQ(got->ip, "127.0.0.1");
    EXPECT_NE(got->port, 0);

    ASSERT_TRUE(peer.SendTo("127.0.0.1", got->port, "back"));
    NetEndPoint from;
    EXPECT_EQ(ReceiveWithin(*socket, from), Bytes("back"));
    EXPECT_EQ(from, NetEndPoint("127.0.0.1", peer.Port()));
    EXPECT_EQ(socket->GetAvailableData(), 0);
    EXPECT_TRUE(log.Errors().empty());
}

// The socket thread's wait between ticks: it ends for a datagram or a wake, else at the
// time-out; wakes that come before a wait end that wait, and several fold into one.
TEST_F(NetUdpSocketTest, AWaitEndsForADatagramOrAWakeAndOtherwiseLastsItsTime) {
    auto socket = Open(0);
    ASSERT_TRUE(socket);
    bool ended = false;  // what the last wait returned: not merely run out
    const auto waitMs = [&](int32_t timeoutMs) {
        const auto t0 = std::chrono::steady_clock::now();
        ended = socket->WaitForData(timeoutMs);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    };
    EXPECT_GE(waitMs(60), 55.0) << "nothing to wake it";
    EXPECT_FALSE(ended);

    // A datagram waiting on the socket ends the wait at once, until it is read (the
    // socket's port is learnt from a datagram it sends).
    RawPeer peer;
    const auto port = [&] {
        EXPECT_GT(socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port())), 0);
        auto got = peer.Receive(1000);
        return got ? got->port : 0;
    }();
    ASSERT_NE(port, 0);
    ASSERT_TRUE(peer.SendTo("127.0.0.1", port, "data"));
    EXPECT_LT(waitMs(5000), 2500.0) << "a datagram arrived";
    EXPECT_TRUE(ended);
    EXPECT_LT(waitMs(5000), 2500.0) << "still waiting to be read";
    NetEndPoint from;
    EXPECT_EQ(ReceiveWithin(*socket, from), Bytes("data"));

    // A wake from another thread ends a running wait.
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        socket->Wake();
    });
    EXPECT_LT(waitMs(5000), 2500.0) << "woken while waiting";
    EXPECT_TRUE(ended);
    waker.join();
    // Wakes before a wait end the next one at once; two of them count once.
    socket->Wake();
    socket->Wake();
    EXPECT_LT(waitMs(5000), 2500.0);
    EXPECT_GE(waitMs(60), 55.0) << "the second wake was folded into the first";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(NetUdpSocketTest, EndPointWithEmptyIpBindsTheAnyAddress) {
    int port = FreePort();
    std::string error;
    auto socket = NetUdpSocket::CreateSocket(NetEndPoint(port), false, false, &error);
    ASSERT_TRUE(socket) << error;
    RawPeer peer;
    ASSERT_TRUE(peer.SendTo("127.0.0.1", port, "to any"));
    NetEndPoint from;
    EXPECT_EQ(ReceiveWithin(*socket, from), Bytes("to any"));
}

TEST_F(NetUdpSocketTest, OpeningFailsTowardsTheCreator) {
    RawPeer taken("0.0.0.0");
    struct Case {
        NetEndPoint endPoint;
        const char* why;
    } cases[] = {
        {NetEndPoint("not-an-ip", 0), "ip text that is not an address"},
        {NetEndPoint("127.0.0.1", 70000), "port out of range"},
        {NetEndPoint(taken.Port()), "port bound by another socket"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(NetUdpSocket::CreateSocket(c.endPoint, false, false, &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
}

TEST_F(NetUdpSocketTest, NotExclusiveSocketsShareAPort) {
    auto first = Open(0, true, true);
    RawPeer peer;
    first->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
    auto sent = peer.Receive(1000);
    ASSERT_TRUE(sent);
    int port = sent->port;

    std::string error;
    auto second = NetUdpSocket::CreateSocket(NetEndPoint(port), true, true, &error);
    EXPECT_TRUE(second) << error;
    auto exclusive = NetUdpSocket::CreateSocket(NetEndPoint(port), true, false, &error);
    EXPECT_FALSE(exclusive);
}

TEST_F(NetUdpSocketTest, ClosingTwiceIsHarmlessAndLaterCallsFail) {
    auto socket = Open(0);
    socket->Close();
    socket->Close();
    EXPECT_EQ(socket->GetAvailableData(), 0);
    EXPECT_EQ(socket->Available(), 0);

    EXPECT_EQ(socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", 9)), 0);
    NetEndPoint from("1.2.3.4", 5);
    EXPECT_TRUE(socket->Receive(from).empty());
    EXPECT_EQ(from, NetEndPoint("1.2.3.4", 5));
    std::string error;
    EXPECT_FALSE(socket->BeginReceive([](const auto&) {}, nullptr, &error));
    EXPECT_FALSE(error.empty());

    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("#Velmora ERROR NetUdpSocket: socket.Send endPoint exception ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("#Velmora ERROR NetUdpSocket: socket.Receive exception ", 0), 0u) << errors[1];
}

TEST_F(NetUdpSocketTest, SendErrorsAreLoggedAndGiveZero) {
    auto socket = Open(0);
    struct Case {
        int32_t length;
        NetEndPoint endPoint;
        const char* message;
    } cases[] = {
        {1, NetEndPoint("999.1.1.1", 20000), "NetUdpSocket: socket.Send endPoint exception "},
        {1, NetEndPoint("127.0.0.1", -1), "NetUdpSocket: socket.Send endPoint exception "},
        {4, NetEndPoint("127.0.0.1", 20000), "NetUdpSocket: socket.Send endPoint exception "},
        {-1, NetEndPoint("127.0.0.1", 20000), "NetUdpSocket: socket.Send endPoint exception "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(socket->Send(Bytes("abc"), c.length, c.endPoint), 0) << c.endPoint.ToString();
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors().back().find(c.message), std::string::npos) << log.Errors().back();
    }
    // Nothing connected: the platform's error, with its code.
    EXPECT_EQ(socket->Send(Bytes("abc"), 3), 0);
    EXPECT_NE(log.Errors().back().find("NetUdpSocket: socket.Send endPoint SocketException code="), std::string::npos)
        << log.Errors().back();
}

TEST_F(NetUdpSocketTest, EmptyDatagramDoesNotHideTheNextOne) {
    auto socket = Open(0);
    RawPeer peer;
    socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
    auto sent = peer.Receive(1000);
    ASSERT_TRUE(sent);
    ASSERT_TRUE(peer.SendTo("127.0.0.1", sent->port, std::vector<uint8_t>{}));
    ASSERT_TRUE(peer.SendTo("127.0.0.1", sent->port, "after"));
    NetEndPoint from;
    EXPECT_EQ(ReceiveWithin(*socket, from), Bytes("after"));
}

TEST_F(NetUdpSocketTest, BroadcastReachesALocalListener) {
    auto sender = Open(0, true);
    auto listener = Open(FreePort(), true);
    std::string error;
    // The port of the listener: learnt from a datagram it sends.
    RawPeer peer;
    listener->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
    auto probe = peer.Receive(1000);
    ASSERT_TRUE(probe);

    if (!sender->ConnectBroadcast(probe->port, &error))
        GTEST_SKIP() << "no route for the limited broadcast address here: " << error;
    EXPECT_EQ(sender->Send(Bytes("beacon"), 6), 6);
    NetEndPoint from;
    auto got = ReceiveWithin(*listener, from, 1000);
    if (got.empty()) GTEST_SKIP() << "the kernel does not loop limited broadcast back to local sockets here";
    EXPECT_EQ(got, Bytes("beacon"));
}

TEST_F(NetUdpSocketTest, BroadcastNeedsTheBroadcastFlag) {
    auto socket = Open(0, false);
    std::string error;
    bool connected = socket->ConnectBroadcast(20741, &error);
    if (connected) {
        // Some kernels accept the connect and refuse the send instead.
        EXPECT_EQ(socket->Send(Bytes("beacon"), 6), 0);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(NetUdpSocketTest, MulticastJoinSendAndLeaveOnLoopback) {
    const std::string group = "239.255.77.1";
    int port = FreePort();
    std::string error;
    auto listener = NetUdpSocket::CreateSocket(NetEndPoint(port), true, false, &error);
    ASSERT_TRUE(listener) << error;
    if (!listener->JoinMulticastGroup(group, "127.0.0.1", &error))
        GTEST_SKIP() << "the kernel refuses multicast on the loopback interface: " << error;
    auto sender = NetUdpSocket::CreateSocket(NetEndPoint("127.0.0.1", 0), true, false, &error);
    ASSERT_TRUE(sender) << error;
    ASSERT_TRUE(sender->SetMulticastInterface("127.0.0.1", &error)) << error;

    EXPECT_EQ(sender->Send(Bytes("to the group"), 12, NetEndPoint(group, port)), 12);
    NetEndPoint from;
    auto got = ReceiveWithin(*listener, from, 1000);
    if (got.empty()) GTEST_SKIP() << "the kernel does not deliver multicast on the loopback interface here";
    EXPECT_EQ(got, Bytes("to the group"));
    EXPECT_EQ(from.GetIP(), "127.0.0.1");

    ASSERT_TRUE(listener->DropMulticastGroup(group, &error)) << error;
    sender->Send(Bytes("after leaving"), 13, NetEndPoint(group, port));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(listener->GetAvailableData(), 0);
}

TEST_F(NetUdpSocketTest, MulticastOptionsRefuseTextsThatAreNotAddresses) {
    auto socket = Open(0, true);
    std::string error;
    EXPECT_FALSE(socket->JoinMulticastGroup("not-a-group", "", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(socket->JoinMulticastGroup("239.0.0.1", "nowhere", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(socket->SetMulticastInterface("", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(socket->DropMulticastGroup("", &error));
    EXPECT_FALSE(error.empty());
}

// Collects what the completion callbacks saw, from the receive worker thread.
struct Completions {
    std::mutex mutex;
    std::vector<std::pair<std::vector<uint8_t>, NetEndPoint>> received;
    std::vector<std::string> errors;
    std::vector<std::shared_ptr<void>> states;
    size_t Count() {
        std::lock_guard lock(mutex);
        return received.size() + errors.size();
    }
};

TEST_F(NetUdpSocketTest, AsynchronousReceiveChainsOnTheWorker) {
    auto socket = Open(0);
    Completions seen;
    auto state = std::make_shared<int>(7);
    std::function<void(const std::shared_ptr<NetAsyncResult>&)> onReceive;
    onReceive = [&](const std::shared_ptr<NetAsyncResult>& result) {
        NetEndPoint from(20741);
        std::string error;
        auto data = socket->EndReceive(result, from, &error);
        {
            std::lock_guard lock(seen.mutex);
            seen.states.push_back(result->AsyncState());
            if (!error.empty())
                seen.errors.push_back(error);
            else
                seen.received.emplace_back(data, from);
        }
        // The next receive is begun from inside the completion, on the worker thread.
        socket->BeginReceive(onReceive, state);
    };
    ASSERT_TRUE(socket->BeginReceive(onReceive, state));

    RawPeer peer;
    socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
    auto probe = peer.Receive(1000);
    ASSERT_TRUE(probe);
    for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(peer.SendTo("127.0.0.1", probe->port, text));

    ASSERT_TRUE(WaitFor([&] { return seen.Count() >= 3; }, 2000));
    socket->Close();  // waits for a completion that is running, so seen is stable now
    std::lock_guard lock(seen.mutex);
    EXPECT_TRUE(seen.errors.empty());
    ASSERT_EQ(seen.received.size(), 3u);
    EXPECT_EQ(seen.received[0].first, Bytes("one"));
    EXPECT_EQ(seen.received[2].first, Bytes("three"));
    EXPECT_EQ(seen.received[1].second, NetEndPoint("127.0.0.1", peer.Port()));
    for (const auto& s : seen.states) EXPECT_EQ(s, state);
}

TEST_F(NetUdpSocketTest, AThrowingCompletionIsLoggedAndTheWorkerGoesOn) {
    NetLogCapture log;
    auto socket = Open(0);
    std::atomic<int> calls{0};
    std::function<void(const std::shared_ptr<NetAsyncResult>&)> onReceive;
    onReceive = [&](const std::shared_ptr<NetAsyncResult>&) {
        if (++calls == 1) {
            socket->BeginReceive(onReceive, nullptr);
            throw std::runtime_error("handler failed");
        }
    };
    ASSERT_TRUE(socket->BeginReceive(onReceive, nullptr));
    RawPeer peer;
    socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
    auto probe = peer.Receive(1000);
    ASSERT_TRUE(probe);
    ASSERT_TRUE(peer.SendTo("127.0.0.1", probe->port, "one"));
    ASSERT_TRUE(peer.SendTo("127.0.0.1", probe->port, "two"));
    EXPECT_TRUE(WaitFor([&] { return calls.load() == 2; }, 2000)) << "the process lives and the next receive runs";
    socket->Close();
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("callback exception handler failed"), std::string::npos);
}

TEST_F(NetUdpSocketTest, ClosingAbandonsAPendingReceivePromptly) {
    auto socket = Open(0);
    std::atomic<int> calls{0};
    ASSERT_TRUE(socket->BeginReceive([&](const auto&) { ++calls; }, nullptr));
    std::string error;
    EXPECT_FALSE(socket->BeginReceive([&](const auto&) { ++calls; }, nullptr, &error))
        << "one receive at a time";
    EXPECT_FALSE(error.empty());

    auto start = std::chrono::steady_clock::now();
    socket->Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(NetUdpSocketTest, ClosingFromInsideTheCompletionDoesNotDeadlock) {
    std::shared_ptr<NetUdpSocket> socket = Open(0);
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};  // the test thread is done with the socket
    std::weak_ptr<NetUdpSocket> weak = socket;
    std::shared_ptr<NetUdpSocket> held = socket;
    ASSERT_TRUE(socket->BeginReceive(
        [&](const std::shared_ptr<NetAsyncResult>& result) {
            while (!released) std::this_thread::yield();
            NetEndPoint from;
            held->EndReceive(result, from);
            held->Close();
            held.reset();  // the last owner goes on the worker thread
            done = true;
        },
        nullptr));
    RawPeer peer;
    socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
    auto probe = peer.Receive(1000);
    ASSERT_TRUE(probe);
    socket.reset();
    released = true;
    ASSERT_TRUE(peer.SendTo("127.0.0.1", probe->port, "close now"));
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 2000));
    EXPECT_TRUE(WaitFor([&] { return weak.expired(); }, 1000));
}

TEST_F(NetUdpSocketTest, TrafficIsCountedOnlyWhenAsked) {
    auto socket = Open(0);
    RawPeer peer;
    auto receivedBefore = NetUdpSocket::statsReceivedBytesTotal.load();
    auto sentBefore = NetUdpSocket::statsSendBytesTotal.load();

    NetConfig::debugPacketsStats = false;
    socket->Send(Bytes("12345"), 5, NetEndPoint("127.0.0.1", peer.Port()));
    auto probe = peer.Receive(1000);
    ASSERT_TRUE(probe);
    peer.SendTo("127.0.0.1", probe->port, "abc");
    NetEndPoint from;
    ASSERT_EQ(ReceiveWithin(*socket, from).size(), 3u);
    EXPECT_EQ(NetUdpSocket::statsReceivedBytesTotal.load(), receivedBefore);
    EXPECT_EQ(NetUdpSocket::statsSendBytesTotal.load(), sentBefore);

    NetConfig::debugPacketsStats = true;
    socket->Send(Bytes("1234567"), 7, NetEndPoint("127.0.0.1", peer.Port()));
    peer.SendTo("127.0.0.1", probe->port, "abcd");
    ASSERT_EQ(ReceiveWithin(*socket, from).size(), 4u);
    EXPECT_EQ(NetUdpSocket::statsReceivedBytesTotal.load(), receivedBefore + 4);
    EXPECT_EQ(NetUdpSocket::statsSendBytesTotal.load(), sentBefore + 7);

    // The one-second window rolls into bytes per second once a second has passed.
    NetUdpSocket::statsSendBytesCurr = 0;
    NetUdpSocket::statsSendBytesLastTime = NetUdpSocket::NowMs() - 1000;
    socket->Send(std::vector<uint8_t>(1000, 1), 1000, NetEndPoint("127.0.0.1", peer.Port()));
    EXPECT_GE(NetUdpSocket::statsSendBytesPerSec.load(), 980);
    EXPECT_LE(NetUdpSocket::statsSendBytesPerSec.load(), 1000);
    EXPECT_EQ(NetUdpSocket::statsSendBytesCurr.load(), 0);
}

bool HostHasNonLoopbackIPv4() {
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = all; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        auto address = ntohl(reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        if ((address >> 24) != 127) found = true;
    }
    freeifaddrs(all);
    return found;
}

TEST_F(NetUdpSocketTest, PrivateAddressIsNeverLoopback) {
    std::string ip = NetUdpSocket::GetPrivateIP();
    EXPECT_EQ(ip, NetUdpSocket_Generic::GetPrivateIP_Generic());
    EXPECT_NE(ip.rfind("127.", 0), 0u) << ip;
    if (HostHasNonLoopbackIPv4()) {
        in_addr parsed{};
        EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &parsed), 1) << "'" << ip << "'";
    } else {
        EXPECT_EQ(ip, "");
    }
}

}  // namespace

namespace {

// Batched sends and receives carry the same datagrams, in order, as one-by-one ones: the
// two parts of each send go out as one datagram, empty datagrams are skipped, a dropped
// batch reports 0 only when nothing waits, and both paths count the traffic.
TEST_F(NetUdpSocketTest, BatchesCarryEveryDatagramInOrder) {
    NetConfig::debugPacketsStats = true;
    auto sender = Open(0);
    auto receiver = Open(0);
    // As a session does: cut messages are accounted at their whole size while their
    // datagrams wait, which the system's default buffer does not always hold.
    int32_t grantedReceive = 0, grantedSend = 0;
    receiver->RequestBuffers(4 * 1024 * 1024, grantedReceive, grantedSend);
    RawPeer probe;
    // Where the receiver listens: learn its port from a datagram it sends.
    receiver->Send(Bytes("?"), 1, NetEndPoint("127.0.0.1", probe.Port()));
    auto hello = probe.Receive(1000);
    ASSERT_TRUE(hello);
    const NetEndPoint to("127.0.0.1", hello->port);
    sender->Send(Bytes("?"), 1, NetEndPoint("127.0.0.1", probe.Port()));
    auto fromSender = probe.Receive(1000);
    ASSERT_TRUE(fromSender);
    const NetEndPoint from("127.0.0.1", fromSender->port);

    // More than two system calls' worth: first of sizes that change from one to the next,
    // then runs of one size (which the system may be asked to cut from one message), each
    // run ended by a shorter one, one run longer than a cut message may be.
    constexpr int messageCount = 300;
    std::vector<std::vector<uint8_t>> heads, bodies;
    for (int i = 0; i < messageCount; ++i) {
        heads.push_back({static_cast<uint8_t>(i), 0xAA});
        const size_t size = i < 150 ? static_cast<size_t>(i % 7) * 70 : (i % 100 == 99 ? 100 : 480);
        bodies.push_back(std::vector<uint8_t>(size, static_cast<uint8_t>(i)));
    }
    std::vector<NetOutgoingDatagram> batch;
    for (int i = 0; i < messageCount; ++i)
        batch.push_back({heads[i].data(), 2, bodies[i].data(), static_cast<int32_t>(bodies[i].size()), &to});
    const int32_t sentBefore = NetUdpSocket::statsSendBytesTotal.load();
    const int32_t receivedBefore = NetUdpSocket::statsReceivedBytesTotal.load();
    EXPECT_EQ(sender->SendMany(batch.data(), messageCount), messageCount);
    ASSERT_TRUE(probe.SendTo("127.0.0.1", to.GetPort(), std::vector<uint8_t>{}));  // an empty one, skipped
    // Longer than any session datagram and than a receive slot: dropped with an error line.
    ASSERT_TRUE(probe.SendTo("127.0.0.1", to.GetPort(),
                             std::vector<uint8_t>(NetUdpSocket_Generic::batchSlotSize + 1, 7)));

    std::vector<NetIncomingDatagram> got(64);
    int index = 0;
    int64_t bytes = 0;
    WaitFor([&] { return receiver->GetAvailableData() > 0; }, 1000);
    for (int rounds = 0; index < messageCount && rounds < 200; ++rounds) {
        const int32_t n = receiver->ReceiveMany(got.data(), 64);
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int32_t k = 0; k < n; ++k, ++index) {
            std::vector<uint8_t> expected = heads[index];
            expected.insert(expected.end(), bodies[index].begin(), bodies[index].end());
            ASSERT_EQ(std::vector<uint8_t>(got[k].data, got[k].data + got[k].length), expected) << index;
            EXPECT_EQ(got[k].endPoint, from);
            bytes += got[k].length;
        }
    }
    EXPECT_EQ(index, messageCount);
    EXPECT_EQ(receiver->GetReceiveDrops(), 0);
    EXPECT_EQ(receiver->ReceiveMany(got.data(), 64), 0) << "nothing waits any more";
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("datagram longer than 2048 bytes dropped"), std::string::npos);
    EXPECT_EQ(NetUdpSocket::statsSendBytesTotal.load() - sentBefore, bytes);
    // Every byte read off the socket counts, the oversized datagram as far as it was read.
    EXPECT_EQ(NetUdpSocket::statsReceivedBytesTotal.load() - receivedBefore,
              bytes + NetUdpSocket_Generic::batchSlotSize);
}

// The buffers asked for are granted up to the system's limit, and datagrams that find no
// room are counted by the socket's own drop counter.
TEST_F(NetUdpSocketTest, BufferRequestAndKernelDropCounter) {
    auto small = Open(0);
    int32_t receive = 0, send = 0;
    small->RequestBuffers(4096, receive, send);
    EXPECT_GT(receive, 0);
    EXPECT_GT(send, 0);
    EXPECT_EQ(small->GetReceiveDrops(), 0);
    RawPeer probe;
    small->Send(Bytes("?"), 1, NetEndPoint("127.0.0.1", probe.Port()));
    auto hello = probe.Receive(1000);
    ASSERT_TRUE(hello);
    const std::vector<uint8_t> datagram(500, 1);
    for (int i = 0; i < 400; ++i) probe.SendTo("127.0.0.1", hello->port, datagram);
    EXPECT_GT(small->GetReceiveDrops(), 0) << "400 datagrams of 500 bytes do not fit 4 KB";

    auto large = Open(0);
    int32_t largeReceive = 0, largeSend = 0;
    large->RequestBuffers(4 * 1024 * 1024, largeReceive, largeSend);
    EXPECT_GE(largeReceive, receive);
    EXPECT_GE(largeSend, send);
    small->Close();
    EXPECT_EQ(small->GetReceiveDrops(), -1) << "a closed socket cannot tell";
}

}  // namespace
