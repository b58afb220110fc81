// Sessions on 127.0.0.1: datagram and fragment layouts, packing of the send queue, the
// delivery rules of the channels, who may speak for a player, and a long reliable exchange
// between two sessions over a lossy link.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <climits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "NetLogCapture.h"
#include "NetSocketTestSupport.h"
#include "net/NetAddress.h"
#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/PacketTypeSession.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace Velmora {

// Sets a session up the way creating or joining does, without the servers around it.
struct NetSessionTestAccess {
    static void Open(NetSession& s, bool server, int port, int16_t key) {
        s.isServer = server;
        s.isConnected = true;
        s.sessionKey = key;
        s.sessionInfo = std::make_unique<NetSessionInfo>();
        s.socket = NetUdpSocket::CreateSocket(port, false, false);
        s.socketPort = port;
        s.SetupInternalChannels();
    }
    static void SetThreadTime(NetSession& s, int32_t ms) { s.currentThreadTimeMs = ms; }
    static void StepChannels(NetSession& s) {
        for (auto& c : s.channels) c->StepReceive();
        for (auto& c : s.channels) c->StepSend();
    }
    // What the socket thread runs on an early wake between two ticks.
    static void StepChannelsBetweenTicks(NetSession& s) {
        for (auto& c : s.channels) c->StepReceive();
        for (auto& c : s.channels) c->StepSendNew();
    }
    static std::vector<int8_t> ChannelOrder(NetSession& s) {
        std::vector<int8_t> ids;
        for (auto& c : s.channels) ids.push_back(c->GetChannelID());
        return ids;
    }
    static size_t QueuedPackets(NetSession& s, int8_t channel) {
        return s.GetNetworkChannel(channel)->packetsToSend.size();
    }
    static size_t PendingPackets(NetSession& s, int8_t channel, int16_t from) {
        auto& m = s.GetNetworkChannel(channel)->receivedPackets;
        auto it = m.find(from);
        return it == m.end() ? 0 : it->second->packets.size();
    }
    // The send queue as lists of fragments, each with its serialised bytes.
    struct QueuedFragment {
        std::vector<uint8_t> data;
        bool sessionInitializeClass = false;
    };
    class QueueList {
    public:
        explicit QueueList(NetSession::SendQueueList& l) : list(l) {}
        size_t size() const { return list.size(); }
        bool empty() const { return list.empty(); }
        void clear() { list.clear(); }
        QueuedFragment operator[](size_t i) const {
            const auto& f = list.fragments[i];
            const auto begin = list.bytes.GetData().begin() + f.offset;
            return {std::vector<uint8_t>(begin, begin + f.size), f.sessionInitializeClass};
        }

    private:
        NetSession::SendQueueList& list;
    };
    class Queue {
    public:
        explicit Queue(NetSession& s) : session(s) {}
        QueueList operator[](int16_t id) { return QueueList(session.sendQueue[id]); }
        size_t count(int16_t id) const { return session.sendQueue.count(id); }

    private:
        NetSession& session;
    };
    static Queue SendQueue(NetSession& s) { return Queue(s); }
    static void Receive(NetSession& s, const NetEndPoint& from, const std::vector<uint8_t>& bytes) {
        NetByteStream stream(bytes);
        s.ReceiveData(from, stream);
    }
    static void MarkRemoved(NetSession& s, int16_t id) { s.removedPlayers.push_back(id); }
    static void StepPlayersForDestroy(NetSession& s) { s.StepPlayersForDestroy(); }
    static void SetNextHost(NetSession& s, int16_t id) { s.nextMigratingHostID = id; }
    static void SetMaxPlayers(NetSession& s, uint8_t n) { s.sessionInfo->maxPlayersCount = n; }
    static void SendFragment(NetSession& s, NetPlayer& target, int8_t ch, uint32_t num, PacketType type, int32_t size,
                             int16_t fnum, int16_t fcnt, const std::vector<uint8_t>& data) {
        s.SendFragmentToPlayer(target, ch, num, type, size, fnum, fcnt, data.data(), static_cast<int32_t>(data.size()));
    }
    static void StepSendQueue(NetSession& s) { s.StepSendQueue(); }
    static void Deliver(NetSession& s, int16_t from, uint32_t num, PacketType type, std::vector<uint8_t> data) {
        s.ReceivePacket(from, 0, NetworkChannelType::Reliable, num, type, std::move(data));
    }
    static void RemovePlayerFromChannels(NetSession& s, int16_t id) {
        for (auto& c : s.channels) c->OnRemovedPlayer(id);
    }
};

}  // namespace Velmora

namespace {

using namespace Velmora;
using Access = NetSessionTestAccess;
using NetSocketTest::RawPeer;
using NetSocketTest::WaitFor;

constexpr int16_t testKey = 1234;

int FreePort() {
    RawPeer probe;
    return probe.Port();
}

std::shared_ptr<NetPlayer> MakePlayer(NetSession& s, int16_t id, bool local, bool server, int port = 0) {
    auto p = std::make_shared<NetPlayer>(&s, id, local, server, "p" + std::to_string(id), 0u, 0u, "",
                                         std::vector<std::string>{});
    if (port != 0) p->InitConnectedAddress(std::make_shared<NetEndPoint>("127.0.0.1", port));
    return p;
}

// One fragment in its wire form.
std::vector<uint8_t> Fragment(int8_t channel, uint32_t num, PacketType type, int32_t size, int16_t fnum, int16_t fcnt,
                              const std::vector<uint8_t>& data) {
    NetByteStream s;
    s.Write(channel, num, type, size, fnum, fcnt, data);
    return s.CloneData();
}

std::vector<uint8_t> Datagram(int16_t key, int16_t source, int16_t target,
                              const std::vector<std::vector<uint8_t>>& fragments) {
    NetByteStream s;
    s.Write(key, source, target, static_cast<uint8_t>(fragments.size()));
    for (const auto& f : fragments) s.WriteRawBytes(f);
    return s.CloneData();
}

// A host (player 1) and a client (player 2), each on its own socket on 127.0.0.1.
void OpenPair(NetSession& a, NetSession& b) {
    const int portA = FreePort();
    const int portB = FreePort();
    Access::Open(a, true, portA, testKey);
    Access::Open(b, false, portB, testKey);
    a.AddPlayer(MakePlayer(a, 1, true, true));
    a.AddPlayer(MakePlayer(a, 2, false, false, portB));
    b.AddPlayer(MakePlayer(b, 1, false, true, portA));
    b.AddPlayer(MakePlayer(b, 2, true, false));
}

// The socket threads' tick for the scope of a test.
class TickOverride {
public:
    explicit TickOverride(int32_t ms) : saved(NetConfig::socketThreadSleepMs) { NetConfig::socketThreadSleepMs = ms; }
    ~TickOverride() { NetConfig::socketThreadSleepMs = saved; }

private:
    int32_t saved;
};

struct Delivery {
    int16_t from;
    int8_t channel;
    int16_t type;
    std::vector<uint8_t> data;
};

class NetSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        facade = std::make_unique<QorNet>();
        QorNet::instance = facade.get();
    }
    void TearDown() override {
        QorNet::instance = nullptr;
        facade.reset();
    }
    // Runs the game-thread queue and collects the game packets of `s`.
    void Collect(NetSession& s) {
        (void)s;
        facade->receivePacket.Add([this](NetSession*, int16_t from, int8_t ch, int16_t type, const std::vector<uint8_t>& d) {
            delivered.push_back({from, ch, type, d});
        });
    }
    void Drain() { facade->StepGameThreadActions(); }

    std::unique_ptr<QorNet> facade;
    std::vector<Delivery> delivered;
};

// ---- Session object ----

TEST_F(NetSessionTest, PlayersStayOrderedAndChannelsByPriority) {
    NetLogCapture log;
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    s.AddPlayer(MakePlayer(s, 3, false, false));
    s.AddPlayer(MakePlayer(s, 2, false, false));
    EXPECT_EQ(s.GetPlayersIDs(), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(s.GetPlayersCount(), 3);
    EXPECT_EQ(s.GetPlayerRTTByID(9), 0);

    EXPECT_EQ(Access::ChannelOrder(s), (std::vector<int8_t>{-1, -4, -5, -6, -2, -3}));
    EXPECT_TRUE(s.RegisterSessionChannel(10, NetworkChannelType::Reliable, 5));
    EXPECT_EQ(Access::ChannelOrder(s), (std::vector<int8_t>{-1, -4, 10, -5, -6, -2, -3}));
    EXPECT_FALSE(s.RegisterSessionChannel(10, NetworkChannelType::Reliable, 5));
    EXPECT_FALSE(s.RegisterSessionChannel(0, NetworkChannelType::Reliable, 5));
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("channelID=10 already exist"), std::string::npos);
    EXPECT_NE(errors[1].find("only possitive values"), std::string::npos);

    NetSession client;
    Access::Open(client, false, FreePort(), testKey);
    EXPECT_FALSE(client.RegisterSessionChannel(11, NetworkChannelType::Reliable, 5));
    EXPECT_NE(log.Errors().back().find("only server requires"), std::string::npos);
}

// ---- Datagrams, fragments and packing ----

struct PackCase {
    const char* name;
    std::vector<int32_t> dataSizes;    // payload bytes of each queued fragment
    int32_t initIndex;                 // index of a SessionInitialize fragment, -1 for none
    std::vector<int32_t> perDatagram;  // fragments in each datagram sent
};

TEST_F(NetSessionTest, SendQueuePacksFragmentsIntoDatagrams) {
    const std::vector<PackCase> cases = {
        {"ten fragments of 60 bytes", std::vector<int32_t>(10, 40), -1, {8, 2}},
        {"one fragment of 500 bytes", {480}, -1, {1}},
        {"two that do not fit together", {480, 10}, -1, {1, 1}},
        {"SessionInitialize among Custom", {10, 10, 10}, 1, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RawPeer peer;
        NetSession s;
        Access::Open(s, true, FreePort(), testKey);
        s.AddPlayer(MakePlayer(s, 1, true, true));
        auto target = MakePlayer(s, 2, false, false, peer.Port());
        s.AddPlayer(target);
        for (size_t i = 0; i < c.dataSizes.size(); ++i) {
            PacketType type(static_cast<int>(i) == c.initIndex ? PacketClass::SessionInitialize : PacketClass::Custom, 7);
            Access::SendFragment(s, *target, -4, static_cast<uint32_t>(i + 1), type, c.dataSizes[i], 0, 1,
                                   std::vector<uint8_t>(static_cast<size_t>(c.dataSizes[i]), 0xAB));
        }
        Access::StepSendQueue(s);
        for (size_t d = 0; d < c.perDatagram.size(); ++d) {
            auto got = peer.Receive(1000);
            ASSERT_TRUE(got) << "datagram " << d;
            ASSERT_GE(got->data.size(), 7u);
            EXPECT_EQ(got->data[6], c.perDatagram[d]);
            EXPECT_LE(got->data.size(), 512u);
        }
        EXPECT_FALSE(peer.Receive(50)) << "no further datagram";
        EXPECT_TRUE(Access::SendQueue(s)[2].empty());
    }
}

TEST_F(NetSessionTest, DatagramAndFragmentLayoutByteForByte) {
    RawPeer peer;
    NetSession s;
    Access::Open(s, true, FreePort(), 0x0102);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    auto target = MakePlayer(s, 2, false, false, peer.Port());
    s.AddPlayer(target);
    Access::SendFragment(s, *target, -4, 0x01020304u, PacketType(PacketClass::Custom, 0x0506), 3, 0, 1, {9, 8, 7});
    Access::StepSendQueue(s);
    auto got = peer.Receive(1000);
    ASSERT_TRUE(got);
    const std::vector<uint8_t> expected = {
        0x02, 0x01, 0x01, 0x00, 0x02, 0x00, 0x01,  // key, source 1, target 2, one fragment
        0xFC,                                      // channel 252
        0x04, 0x03, 0x02, 0x01,                    // packet number
        0x00, 0x06, 0x05,                          // class Custom, type
        0x03, 0x00, 0x00, 0x00,                    // packet size
        0x00, 0x00, 0x01, 0x00,                    // fragment 0 of 1
        0x03, 0x00, 0x00, 0x00, 9, 8, 7};          // data
    EXPECT_EQ(got->data, expected);
    EXPECT_EQ(got->data.size(), 7u + 20u + 3u);
}

TEST_F(NetSessionTest, ReliablePayloadIsCutInto480ByteFragments) {
    RawPeer peer;
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    s.AddPlayer(MakePlayer(s, 2, false, false, peer.Port()));
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> cases = {
        {1000, {480, 480, 40}}, {0, {0}}, {480, {480}}, {960, {480, 480}}};
    for (const auto& [size, parts] : cases) {
        SCOPED_TRACE(size);
        s.SendR(int16_t{2}, 7, std::vector<uint8_t>(static_cast<size_t>(size), 1));
        Access::StepChannels(s);
        const auto& queue = Access::SendQueue(s)[2];
        ASSERT_EQ(queue.size(), parts.size());
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(queue[i].data.size(), static_cast<size_t>(20 + parts[i])) << "fragment " << i;
        Access::SendQueue(s)[2].clear();
        Access::RemovePlayerFromChannels(s, 2);  // drop the open packet; numbering restarts
    }
}

// ---- Channels: delivery rules ----

class NetChannelReceiveTest : public NetSessionTest {
protected:
    void SetUp() override {
        NetSessionTest::SetUp();
        Access::Open(s, false, FreePort(), testKey);
        s.AddPlayer(MakePlayer(s, 1, false, true, hostPort));
        s.AddPlayer(MakePlayer(s, 2, true, false));
        Collect(s);
    }
    static constexpr int32_t ownSize = INT32_MIN;  // the packet size is the data's length
    void Feed(int8_t ch, uint32_t num, const std::vector<uint8_t>& data, int16_t fnum = 0, int16_t fcnt = 1,
              int32_t size = ownSize) {
        if (size == ownSize) size = static_cast<int32_t>(data.size());
        Access::Receive(s, host, Datagram(testKey, 1, 2, {Fragment(ch, num, PacketType(PacketClass::Custom, 5), size,
                                                                   fnum, fcnt, data)}));
    }
    std::vector<uint8_t> DeliveredFirstBytes() {
        Access::StepChannels(s);
        Drain();
        std::vector<uint8_t> firsts;
        for (const auto& d : delivered) firsts.push_back(d.data.empty() ? 0 : d.data[0]);
        delivered.clear();
        return firsts;
    }
    int hostPort = 40000;
    NetEndPoint host{"127.0.0.1", 40000};
    NetSession s;
};

TEST_F(NetChannelReceiveTest, DeliveryOrderPerChannelKind) {
    struct Case {
        const char* name;
        int8_t channel;
        std::vector<uint32_t> arrivals;
        std::vector<uint8_t> delivered;  // packet numbers, as their first payload byte
    };
    const std::vector<Case> cases = {
        {"reliable 1,3,2 in order", -4, {1, 3, 2}, {1, 2, 3}},
        {"ordered-unreliable 5,4 delivers 5", -5, {5, 4}, {5}},
        {"unreliable 5,4 delivers both", -6, {5, 4}, {5, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t num : c.arrivals) {
            Feed(c.channel, num, {static_cast<uint8_t>(num)});
            if (c.channel != -4) {
                auto got = DeliveredFirstBytes();
                for (uint8_t b : got) delivered.push_back({1, c.channel, 5, {b}});
            }
        }
        std::vector<uint8_t> got;
        if (c.channel == -4) {
            got = DeliveredFirstBytes();
        } else {
            for (const auto& d : delivered) got.push_back(d.data[0]);
            delivered.clear();
        }
        EXPECT_EQ(got, c.delivered);
    }
}

TEST_F(NetChannelReceiveTest, ReliableReassemblesAnyOrderAndAcksRepeats) {
    std::vector<uint8_t> payload(1000);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7);
    auto part = [&](int f) {
        auto begin = payload.begin() + f * 480;
        return std::vector<uint8_t>(begin, begin + std::min<int64_t>(480, 1000 - f * 480));
    };
    Feed(-4, 1, part(2), 2, 3, 1000);
    Feed(-4, 1, part(0), 0, 3, 1000);
    EXPECT_TRUE(DeliveredFirstBytes().empty());
    Feed(-4, 1, part(1), 1, 3, 1000);
    Access::StepChannels(s);
    Drain();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].data, payload);
    delivered.clear();
    // Three acks went out (on channel 253) so far; a repeat gets a fourth and no delivery.
    const size_t acksBefore = Access::QueuedPackets(s, -3);
    Feed(-4, 1, part(0), 0, 3, 1000);
    EXPECT_EQ(Access::QueuedPackets(s, -3), acksBefore + 1);
    EXPECT_TRUE(DeliveredFirstBytes().empty());
    // An empty reliable packet is one empty fragment, delivered empty.
    Feed(-4, 2, {});
    Access::StepChannels(s);
    Drain();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].data.empty());
}

TEST_F(NetChannelReceiveTest, MalformedFragmentsAreDroppedWithALogLine) {
    NetLogCapture log;
    struct Case {
        const char* name;
        int32_t size;
        int16_t fnum, fcnt;
        size_t length;
    };
    const std::vector<Case> cases = {
        {"no fragments", 10, 0, 0, 10},
        {"size beyond count x 480", 1000, 0, 2, 480},
        {"negative size", -1, 0, 1, 0},
        {"data longer than its place", 100, 0, 1, 120},
        {"short middle fragment", 1000, 1, 3, 100},
        {"huge packet", 15000000, 0, 32000, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        Feed(-4, 1, std::vector<uint8_t>(c.length, 1), c.fnum, c.fcnt, c.size);
        EXPECT_EQ(Access::PendingPackets(s, -4, 1), 0u);
        EXPECT_FALSE(log.Errors().empty());
    }
    // Only reliable packets are ever cut: a first fragment of two on the unreliable and
    // ordered-unreliable channels is refused, so nothing waits there for a second.
    for (int8_t ch : {int8_t{-5}, int8_t{-6}}) {
        log.Clear();
        Feed(ch, 1, std::vector<uint8_t>(480, 1), 0, 2, 600);
        EXPECT_EQ(Access::PendingPackets(s, ch, 1), 0u);
        EXPECT_FALSE(log.Errors().empty());
    }
    // Fragments of one packet that disagree on its size drop the packet.
    Feed(-4, 1, std::vector<uint8_t>(480, 1), 0, 3, 1000);
    EXPECT_EQ(Access::PendingPackets(s, -4, 1), 1u);
    Feed(-4, 1, std::vector<uint8_t>(480, 1), 1, 3, 1200);
    EXPECT_EQ(Access::PendingPackets(s, -4, 1), 0u);
    EXPECT_TRUE(DeliveredFirstBytes().empty());
}

TEST_F(NetChannelReceiveTest, OutOfOrderPacketsPerSenderAreBounded) {
    // Packet 1 never arrives; far more later packets are offered than are kept.
    for (uint32_t num = 2; num < 2 + 2 * NetSession::NetChannel::maxPendingPacketsPerSender; ++num)
        Feed(-4, num, {1});
    EXPECT_EQ(Access::PendingPackets(s, -4, 1),
              static_cast<size_t>(NetSession::NetChannel::maxPendingPacketsPerSender));
    // The packet due next is always taken, and the run behind it delivers.
    Feed(-4, 1, {1});
    Access::StepChannels(s);
    Drain();
    EXPECT_EQ(delivered.size(), static_cast<size_t>(NetSession::NetChannel::maxPendingPacketsPerSender) + 1);
}

TEST_F(NetChannelReceiveTest, TheByteCapHoldsBeforeTheCountBound) {
    // Behind a missing packet 1, two 4 MB packets that wait for their other fragments take
    // the sender's whole byte cap: a third packet, however small, is refused although far
    // fewer packets wait than the count bound allows; the packet due next is still taken.
    const int32_t big = NetSession::NetChannel::maxReceivePacketSize;
    const auto fragments = static_cast<int16_t>((big + 479) / 480);
    ASSERT_EQ(2 * static_cast<int64_t>(big), NetSession::NetChannel::maxPendingBytesPerSender);
    ASSERT_GE(NetSession::NetChannel::maxPendingPacketsPerSender, 8192) << "a window of thousands fits";
    Feed(-4, 2, std::vector<uint8_t>(480, 2), 0, fragments, big);
    Feed(-4, 3, std::vector<uint8_t>(480, 3), 0, fragments, big);
    Feed(-4, 4, {4});
    EXPECT_EQ(Access::PendingPackets(s, -4, 1), 2u);
    Feed(-4, 1, {1});
    EXPECT_EQ(Access::PendingPackets(s, -4, 1), 3u);
    EXPECT_EQ(DeliveredFirstBytes(), (std::vector<uint8_t>{1}));
}

TEST_F(NetChannelReceiveTest, CompletePacketsDueForDeliveryDoNotCountAgainstTheBound) {
    // Within one tick twice the bound of packets arrive in order: every one is due at the
    // next receive step, so none is refused.
    const auto bound = static_cast<uint32_t>(NetSession::NetChannel::maxPendingPacketsPerSender);
    for (uint32_t num = 1; num <= 2 * bound; ++num) Feed(-4, num, {static_cast<uint8_t>(num)});
    EXPECT_EQ(Access::PendingPackets(s, -4, 1), 2 * bound);
    Access::StepChannels(s);
    Drain();
    ASSERT_EQ(delivered.size(), 2 * bound);
    for (uint32_t i = 0; i < 2 * bound; ++i) EXPECT_EQ(delivered[i].data[0], static_cast<uint8_t>(i + 1));
    delivered.clear();
    // Behind a missing packet the bound holds again, incomplete packets counted too.
    const uint32_t gap = 2 * bound + 1;
    Feed(-4, gap + 1, std::vector<uint8_t>(480, 1), 0, 2, 600);
    for (uint32_t num = gap + 2; num < gap + 2 * bound; ++num) Feed(-4, num, {1});
    EXPECT_EQ(Access::PendingPackets(s, -4, 1), bound);
    EXPECT_TRUE(DeliveredFirstBytes().empty());
}

// ---- Who may speak ----

TEST_F(NetChannelReceiveTest, DatagramClaimingAPlayerFromAnotherEndPointIsDropped) {
    NetLogCapture log;
    const auto bytes = Datagram(testKey, 1, 2, {Fragment(-6, 1, PacketType(PacketClass::Custom, 5), 1, 0, 1, {42})});
    Access::Receive(s, NetEndPoint("127.0.0.1", hostPort + 1), bytes);  // a stranger with the key
    Access::Receive(s, host, Datagram(testKey, 2, 2, {Fragment(-6, 1, PacketType(PacketClass::Custom, 5), 1, 0, 1, {43})}));
    EXPECT_TRUE(DeliveredFirstBytes().empty());
    EXPECT_EQ(log.Errors().size(), 2u);  // the stranger, and a datagram speaking as this peer
    Access::Receive(s, host, bytes);
    EXPECT_EQ(DeliveredFirstBytes(), (std::vector<uint8_t>{42}));
}

// Each control packet that only the host may send, sent first by another client (player
// 3, connected directly) and then by the host: only the host's copy takes effect.
TEST_F(NetChannelReceiveTest, HostOnlyControlPacketsComeOnlyFromTheHost) {
    NetLogCapture log;
    std::vector<std::string> destroyed;
    facade->destroyedSession.Add([&](NetSession*, SessionDestroyCause cause, int32_t value) {
        destroyed.push_back(std::to_string(static_cast<int>(cause)) + " " + std::to_string(value));
    });
    std::map<int16_t, uint32_t> nextNum;
    const auto send = [&](int16_t from, PacketType type, const NetByteStream& payload) {
        const auto data = payload.CloneData();
        const NetEndPoint endPoint("127.0.0.1", from == 1 ? hostPort : 40000 + from);
        if (type.GetPacketClass() == PacketClass::SessionInitialize && type.GetPacketType() != 6) {
            // Refusals come as bare datagrams: channel 253, packet number 0.
            Access::Receive(s, endPoint, Datagram(testKey, from, 2, {Fragment(-3, 0, type, 4, 0, 1, data)}));
        } else {
            Access::Receive(s, endPoint,
                            Datagram(testKey, from, 2,
                                     {Fragment(-1, ++nextNum[from], type, static_cast<int32_t>(data.size()), 0, 1,
                                               data)}));
        }
        Access::StepChannels(s);
        Access::StepPlayersForDestroy(s);
        Drain();
    };
    NetSessionInfo info;
    info.maxPlayersCount = 9;
    NetPlayer joined(&s, 5, false, false, "five", 0u, 0u, "", {});
    struct Row {
        const char* name;
        PacketType type;
        std::function<void(NetByteStream&)> payload;
        std::function<bool()> effect;
    };
    const std::vector<Row> rows = {
        {"SetSessionInfo", {PacketClass::Session, 13}, [&](NetByteStream& p) { p.Write(info); },
         [&] { return s.GetSessionInfo().maxPlayersCount == 9; }},
        {"DisableNewPlayers", {PacketClass::Session, 14}, [](NetByteStream&) {},
         [&] { return s.IsNewPlayersDisabled(); }},
        {"EnableHostMigration", {PacketClass::Session, 15}, [](NetByteStream&) {},
         [&] { return s.IsHostMigrationEnabled(); }},
        {"SetNextMigratingHostID", {PacketClass::Session, 17}, [](NetByteStream& p) { p.Write(int16_t{3}); },
         [&] { return s.GetNextMigratingHostID() == 3; }},
        {"PlayerJoined", {PacketClass::Session, 7}, [&](NetByteStream& p) { p.Write(joined); },
         [&] { return s.GetPlayerByID(5) != nullptr; }},
        {"PlayerDisconnected", {PacketClass::Session, 8},
         [](NetByteStream& p) { p.Write(int16_t{5}, int16_t{6}); }, [&] { return s.GetPlayerByID(5) == nullptr; }},
        {"RefusePlayerCustom", {PacketClass::SessionInitialize, 5}, [](NetByteStream& p) { p.Write(int32_t{7}); },
         [&] { return destroyed == std::vector<std::string>{"5 7"}; }},
    };
    auto other = MakePlayer(s, 3, false, false, 40003);
    s.AddPlayer(other);
    s.AddPlayer(MakePlayer(s, 4, false, false, 40004));
    // A client may announce only its own leaving; the host anyone's.
    NetByteStream leave;
    leave.Write(int16_t{2}, int32_t{1});
    send(3, PacketType(PacketClass::Session, 12), leave);
    EXPECT_TRUE(s.GetLocalPlayer() != nullptr);
    leave.ClearWrite(int16_t{4}, int32_t{1});
    send(4, PacketType(PacketClass::Session, 12), leave);
    EXPECT_EQ(s.GetPlayerByID(4), nullptr);
    // HostMigrated only from the announced next host (6 here, not 3).
    Access::SetNextHost(s, 6);
    send(3, PacketType(PacketClass::Session, 18), NetByteStream());
    EXPECT_TRUE(s.GetPlayerByID(1)->IsServer());
    EXPECT_FALSE(s.GetPlayerByID(3)->IsServer());
    Access::SetNextHost(s, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        NetByteStream payload;
        row.payload(payload);
        send(3, row.type, payload);
        EXPECT_FALSE(row.effect()) << "from another client";
        send(1, row.type, payload);
        EXPECT_TRUE(row.effect()) << "from the host";
    }
}

// A control packet for the other kind of peer (a client's request at a client, the host's
// announcements at the host) is not handled and is logged in these words.
TEST_F(NetSessionTest, ControlPacketsForTheOtherKindOfPeerAreLoggedAndIgnored) {
    struct Row {
        bool atHost;
        PacketClass cls;
        int16_t number;
        const char* line;
    };
    const Row rows[] = {
        {false, PacketClass::SessionInitialize, 2,
         "NetSession.ReceivePacket: received RequestJoinToSession for non-server - shouldn't happen"},
        {false, PacketClass::Session, 16,
         "NetSession.ReceivePacket: received SetConnectedDirectlyWithAll for client - shouldn't happen"},
        {true, PacketClass::SessionInitialize, 3,
         "NetSession.ReceivePacket: received RefuseJoinHostMaxPlayers for server - shouldn't happen"},
        {true, PacketClass::SessionInitialize, 4,
         "NetSession.ReceivePacket: received RefuseNewPlayersDisabled for server - shouldn't happen"},
        {true, PacketClass::SessionInitialize, 5,
         "NetSession.ReceivePacket: received RefusePlayerCustom for server - shouldn't happen"},
        {true, PacketClass::SessionInitialize, 6,
         "NetSession.ReceivePacket: received AgreedJoinedHost for server - shouldn't happen"},
        {true, PacketClass::Session, 7,
         "NetSession.ReceivePacket: received PlayerJoined for server - shouldn't happen"},
        {true, PacketClass::Session, 8,
         "NetSession.ReceivePacket: received PlayerDisconnected for server - shouldn't happen"},
    };
    NetLogCapture log;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        NetSession s;
        Access::Open(s, row.atHost, FreePort(), testKey);
        s.AddPlayer(MakePlayer(s, 1, row.atHost, true));
        s.AddPlayer(MakePlayer(s, 2, !row.atHost, false));
        log.Clear();
        NetByteStream payload;
        payload.Write(int16_t{2}, int16_t{6});  // a readable body for the packets that carry one
        Access::Deliver(s, row.atHost ? 2 : 1, 1, PacketType(row.cls, row.number), payload.CloneData());
        Drain();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(row.line), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(s.GetPlayersIDs(), (std::vector<int16_t>{1, 2})) << "no effect";
        EXPECT_FALSE(s.IsDestroying());
    }
}

TEST_F(NetSessionTest, HostRelaysDatagramsByteForByte) {
    NetLogCapture log(DebugLevel::AllInternal, true);
    RawPeer p2, p3;
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    s.AddPlayer(MakePlayer(s, 2, false, false, p2.Port()));
    s.AddPlayer(MakePlayer(s, 3, false, false, p3.Port()));
    const auto bytes = Datagram(testKey, 2, 3, {Fragment(-4, 1, PacketType(PacketClass::Custom, 5), 2, 0, 1, {1, 2})});
    const NetEndPoint from("127.0.0.1", p2.Port());
    Access::Receive(s, from, bytes);
    auto got = p3.Receive(1000);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->data, bytes);
    // The same claim from player 3's own end point is not relayed for player 2.
    Access::Receive(s, NetEndPoint("127.0.0.1", p3.Port()), bytes);
    EXPECT_FALSE(p3.Receive(50));
    // A removed target: dropped with the quiet line only.
    log.Clear();
    Access::MarkRemoved(s, 4);
    Access::Receive(s, from, Datagram(testKey, 2, 4, {}));
    EXPECT_TRUE(log.Errors().empty());
    bool quiet = false;
    for (const auto& line : log.Lines())
        quiet = quiet || line.find("ignoring removed forward targetPlayerID=4") != std::string::npos;
    EXPECT_TRUE(quiet);
}

TEST_F(NetSessionTest, JoinRequestBeyondMaxPlayersIsRefusedAtOnce) {
    RawPeer joiner;
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    Access::SetMaxPlayers(s, 2);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    s.AddPlayer(MakePlayer(s, 2, false, false, 40030));
    NetByteStream request;
    NetAddress address("127.0.0.1", joiner.Port(), "", 0);
    request.Write(address);
    request.Write(std::string("late"), 0u, 0u, std::string(""), std::vector<std::string>{});
    const auto data = request.CloneData();
    Access::Receive(s, NetEndPoint("127.0.0.1", joiner.Port()),
                    Datagram(testKey, -1, 1,
                             {Fragment(-1, 1, PacketType(PacketClass::SessionInitialize, 2),
                                       static_cast<int32_t>(data.size()), 0, 1, data)}));
    auto got = joiner.Receive(1000);
    ASSERT_TRUE(got);
    const std::vector<uint8_t> expected = {
        0xD2, 0x04, 0x01, 0x00, 0x02, 0x00, 0x01,  // key 1234, host 1, target 2, one fragment
        0xFD, 0, 0, 0, 0,                          // channel 253, packet number 0
        0x01, 0x03, 0x00,                          // SessionInitialize, RefuseJoinHostMaxPlayers
        0x04, 0, 0, 0, 0, 0, 0x01, 0,              // size 4, fragment 0 of 1
        0x04, 0, 0, 0, 0, 0, 0, 0};                // the value 0
    EXPECT_EQ(got->data, expected);
    EXPECT_EQ(s.GetPlayersCount(), 2);
}

TEST_F(NetSessionTest, ResendWaitsTwiceTheRoundTripAtLeast50Ms) {
    for (auto [rtt, wait] : std::vector<std::pair<int32_t, int32_t>>{{40, 80}, {10, 50}}) {
        SCOPED_TRACE(rtt);
        NetSession s;
        Access::Open(s, true, FreePort(), testKey);
        s.AddPlayer(MakePlayer(s, 1, true, true));
        auto target = MakePlayer(s, 2, false, false, 40010);
        target->AddRTTProbe(rtt);
        s.AddPlayer(target);
        s.SendR(int16_t{2}, 7);
        Access::SetThreadTime(s, 1000);
        Access::StepChannels(s);
        EXPECT_EQ(Access::SendQueue(s)[2].size(), 1u);
        Access::SetThreadTime(s, 1000 + wait - 1);
        Access::StepChannels(s);
        EXPECT_EQ(Access::SendQueue(s)[2].size(), 1u) << "not yet";
        Access::SetThreadTime(s, 1000 + wait);
        Access::StepChannels(s);
        EXPECT_EQ(Access::SendQueue(s)[2].size(), 2u) << "resent";
    }
}

// Between two ticks only packets queued since the last step go out, once; resends wait
// for the whole tick, as their delay is counted in ticks of 10 ms.
TEST_F(NetSessionTest, BetweenTicksOnlyNewPacketsGoOutAndNothingIsResent) {
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    s.AddPlayer(MakePlayer(s, 2, false, false, 40010));
    Access::SetThreadTime(s, 1000);
    s.SendR(int16_t{2}, 7);
    s.SendU(int16_t{2}, 8);
    Access::StepChannelsBetweenTicks(s);
    EXPECT_EQ(Access::SendQueue(s)[2].size(), 2u) << "both sent at once";
    EXPECT_EQ(Access::QueuedPackets(s, NetSession::channelIDCustomReliable), 1u) << "waits for its acknowledgement";
    EXPECT_EQ(Access::QueuedPackets(s, NetSession::channelIDCustomUnreliable), 0u) << "done once sent";
    Access::SetThreadTime(s, 5000);  // long past any resend delay
    s.SendR(int16_t{2}, 9);
    Access::StepChannelsBetweenTicks(s);
    Access::StepChannelsBetweenTicks(s);
    EXPECT_EQ(Access::SendQueue(s)[2].size(), 3u) << "only the new packet, and only once";
    Access::StepChannels(s);
    EXPECT_EQ(Access::SendQueue(s)[2].size(), 4u) << "the whole tick resends the first packet";
    Access::StepChannelsBetweenTicks(s);
    EXPECT_EQ(Access::SendQueue(s)[2].size(), 4u);
}

// With threads, a packet does not wait for the sender's next tick, nor its datagram for the
// receiver's: each socket thread wakes, the one for the queued packet, the other for the
// datagram. Ticks of 300 ms would make ten crossings take about 3 s without.
TEST_F(NetSessionTest, SocketThreadsWakeForAQueuedPacketAndForAnArrivingDatagram) {
    const TickOverride tick(300);
    NetSession a, b;
    OpenPair(a, b);
    int crossings = 0;
    // Each side answers what it receives on the game thread: a ping-pong of ten crossings.
    facade->receivePacket.Add([&](NetSession* at, int16_t, int8_t, int16_t, const std::vector<uint8_t>&) {
        if (++crossings >= 10) return;
        if (at == &a) a.SendR(int16_t{2}, 7);
        else b.SendR(int16_t{1}, 7);
    });
    a.StartSocketThread();
    b.StartSocketThread();
    // Both threads are past their start-up once a first crossing has been made.
    a.SendR(int16_t{2}, 7);
    ASSERT_TRUE(WaitFor([&] { Drain(); return crossings >= 1; }, 5000));
    const int first = crossings;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { Drain(); return crossings >= 10; }, 10000));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(ms, 1000.0) << (10 - first) << " crossings";
}

// Acknowledgements find their packet among thousands queued, in whatever order they come:
// a packet leaves the queue once every fragment is acknowledged by every target, a late
// acknowledgement is ignored quietly and a fragment number out of range is an error.
TEST_F(NetSessionTest, AcknowledgementsReleaseTheirPacketsInAnyOrder) {
    NetLogCapture log;
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    s.AddPlayer(MakePlayer(s, 2, false, false, 40010));
    s.AddPlayer(MakePlayer(s, 3, false, false, 40011));
    constexpr uint32_t packetCount = 3000;
    const auto fragmentsOf = [](uint32_t num) { return num % 3 == 0 ? 3 : 1; };  // 1000 or 10 bytes
    for (uint32_t num = 1; num <= packetCount; ++num)
        s.SendR(int16_t{2}, 7, std::vector<uint8_t>(fragmentsOf(num) == 3 ? 1000 : 10, 1));
    s.SendR(std::vector<int16_t>{2, 3}, 8);  // packet packetCount + 1 for player 2, packet 1 for player 3
    Access::SetThreadTime(s, 1000);
    Access::StepChannels(s);
    ASSERT_EQ(Access::QueuedPackets(s, -4), packetCount + 1);

    uint32_t ackNum = 0;
    std::map<int16_t, uint32_t> nextAckNum;
    const auto ack = [&](int16_t from, uint32_t packetNum, int16_t fragment) {
        NetByteStream payload;
        payload.Write(int8_t{-4}, packetNum, fragment);
        const auto data = payload.CloneData();
        Access::Receive(s, NetEndPoint("127.0.0.1", from == 2 ? 40010 : 40011),
                        Datagram(testKey, from, 1,
                                 {Fragment(-3, ++nextAckNum[from], PacketType(PacketClass::Session, 1), 7, 0, 1, data)}));
        ++ackNum;
    };
    // Every fragment of the odd-numbered packets, newest first.
    for (uint32_t num = packetCount; num >= 1; --num)
        if (num % 2 == 1)
            for (int16_t f = 0; f < fragmentsOf(num); ++f) ack(2, num, f);
    Access::StepChannels(s);
    EXPECT_EQ(Access::QueuedPackets(s, -4), packetCount / 2 + 1);
    // The same again: the packets are gone, nothing happens and nothing is logged.
    ack(2, 1, 0);
    ack(2, 2999, 0);
    // Packet 6 has three fragments: 9 is none of them.
    ack(2, 6, 9);
    Access::StepChannels(s);
    EXPECT_EQ(Access::QueuedPackets(s, -4), packetCount / 2 + 1);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NetChannel.ReceiveAck: invalid packet fragment number=9"), std::string::npos);
    // A packet of two targets stays until both have acknowledged it.
    ack(2, packetCount + 1, 0);
    Access::StepChannels(s);
    EXPECT_EQ(Access::QueuedPackets(s, -4), packetCount / 2 + 1);
    ack(3, 1, 0);
    Access::StepChannels(s);
    EXPECT_EQ(Access::QueuedPackets(s, -4), packetCount / 2);
}

TEST_F(NetSessionTest, RemovingAPlayerDropsOnlyPacketsLeftWithoutTargets) {
    NetLogCapture log;
    NetSession s;
    Access::Open(s, true, FreePort(), testKey);
    s.AddPlayer(MakePlayer(s, 1, true, true));
    for (int16_t id : {2, 3, 4}) s.AddPlayer(MakePlayer(s, id, false, false, 40020 + id));
    s.SendR(int16_t{2}, 7);
    s.SendR(std::vector<int16_t>{2, 3, 4}, 8);
    EXPECT_EQ(Access::QueuedPackets(s, -4), 2u);
    Access::RemovePlayerFromChannels(s, 2);
    EXPECT_EQ(Access::QueuedPackets(s, -4), 1u);
    // Unknown player and channel: logged, nothing breaks; oversized unreliable refused.
    s.SendR(int16_t{9}, 7);
    s.Send(int16_t{2}, 17, int16_t{7});
    s.SendU(int16_t{3}, 7, std::vector<uint8_t>(481));
    s.SendU(int16_t{3}, 7, std::vector<uint8_t>(480));
    s.SendU(int16_t{3}, 7, std::vector<uint8_t>(600));
    s.SendR(int16_t{3}, 7, std::vector<uint8_t>(600));
    // Ids beyond one byte name no channel: 508 and -260 would wrap onto 252.
    s.Send(int16_t{2}, 508, int16_t{7});
    s.Send(int16_t{2}, -260, int16_t{7});
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_NE(errors[0].find("NetSession.Send: not found playerID=9"), std::string::npos);
    EXPECT_NE(errors[1].find("NetSession.Send: channelID=17 not found"), std::string::npos);
    EXPECT_NE(errors[2].find("data size too big for Unreliable packet data.Length=481"), std::string::npos);
    EXPECT_NE(errors[3].find("data.Length=600"), std::string::npos);
    EXPECT_NE(errors[4].find("NetSession.Send: channelID=508 not found"), std::string::npos);
    EXPECT_NE(errors[5].find("NetSession.Send: channelID=-260 not found"), std::string::npos);
    EXPECT_EQ(Access::QueuedPackets(s, -6), 1u);
    EXPECT_EQ(Access::QueuedPackets(s, -4), 3u);
    Access::StepChannels(s);  // packet for 9 is dropped without sending
    EXPECT_EQ(Access::SendQueue(s).count(9), 0u);
}

// ---- Two sessions over a lossy link ----

std::vector<uint8_t> PayloadFor(uint32_t index) {
    std::mt19937 rng(index * 2654435761u + 17u);
    const size_t size = rng() % 5001;
    std::vector<uint8_t> data(size);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    return data;
}

TEST_F(NetSessionTest, TenThousandReliablePacketsOverTenPercentLoss) {
    NetSocketTest::ConfigRestore restore;
    NetConfig::enableSimulator = true;
    NetConfig::simulatorPingMinMs = 0;
    NetConfig::simulatorPingMaxMs = 1;
    NetConfig::simulatorPacketLossMinPercent = 10;
    NetConfig::simulatorPacketLossMaxPercent = 11;
    // The simulator hands out no more datagrams in a tick once it has dropped one, so a
    // 1 ms tick keeps the run short; the delivery rules do not depend on the tick.
    const TickOverride tick(1);
    NetSession a, b;
    OpenPair(a, b);
    struct Received {
        uint32_t count = 0;
        bool ok = true;
        int32_t lastOrdered = -1;
        bool orderedOk = true;
        int orderedCount = 0;
    };
    Received atA, atB;
    auto hook = [](Received& r) {
        return [&r](NetSession*, int16_t, int8_t ch, int16_t type, const std::vector<uint8_t>& d) {
            if (ch == NetSession::channelIDCustomReliable) {
                if (type != 7 || d != PayloadFor(r.count)) r.ok = false;
                ++r.count;
            } else if (ch == NetSession::channelIDCustomUnreliableOrdered) {
                NetByteStream s(d);
                const int32_t n = s.Read<int32_t>();
                if (n <= r.lastOrdered) r.orderedOk = false;
                r.lastOrdered = n;
                ++r.orderedCount;
            }
        };
    };
    facade->receivePacket.Add([&, hA = hook(atA), hB = hook(atB)](NetSession* from, int16_t p, int8_t ch, int16_t type,
                                                                 const std::vector<uint8_t>& d) {
        (from == &a ? hA : hB)(from, p, ch, type, d);
    });
    a.StartSocketThread();
    b.StartSocketThread();

    constexpr uint32_t total = 10000;
    constexpr uint32_t window = 32;  // packets in flight per direction
    uint32_t sentAB = 0, sentBA = 0;
    int32_t ordered = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while ((atA.count < total || atB.count < total) && std::chrono::steady_clock::now() < end) {
        while (sentAB < total && sentAB - atB.count < window) a.SendR(int16_t{2}, 7, PayloadFor(sentAB++));
        while (sentBA < total && sentBA - atA.count < window) b.SendR(int16_t{1}, 7, PayloadFor(sentBA++));
        if (ordered < 2000) {
            NetByteStream s;
            s.Write(ordered++);
            a.SendUO(int16_t{2}, 3, s);
            b.SendUO(int16_t{1}, 3, s);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Drain();
    }
    EXPECT_EQ(atB.count, total);
    EXPECT_EQ(atA.count, total);
    EXPECT_TRUE(atA.ok && atB.ok) << "a packet arrived changed, twice or out of order";
    EXPECT_TRUE(atA.orderedOk && atB.orderedOk) << "ordered-unreliable went backwards";
    EXPECT_GT(atB.orderedCount, 0);
    EXPECT_GT(atA.orderedCount, 0);
    EXPECT_GT(a.GetPlayerRTTByID(2), 0);
    EXPECT_LT(a.GetPlayerRTTByID(2), 200) << "round-trip probes measured the link";
}


// A game packet still waiting in the game-thread queue when its session goes away is
// dropped, never delivered to a session that no longer exists.
TEST_F(NetSessionTest, QueuedGamePacketsOfADestroyedSessionAreDropped) {
    int fired = 0;
    auto session = std::make_unique<NetSession>();
    facade->receivePacket.Add([&](NetSession*, int16_t, int8_t, int16_t, const std::vector<uint8_t>&) { ++fired; });
    Access::Deliver(*session, 1, 1, PacketType(PacketClass::Custom, 7), {1, 2, 3});
    Drain();
    EXPECT_EQ(fired, 1);
    Access::Deliver(*session, 1, 2, PacketType(PacketClass::Custom, 7), {4});
    session.reset();
    Drain();  // under AddressSanitizer a use of the freed session would stop the run here
    EXPECT_EQ(fired, 1);
}
}  // namespace
