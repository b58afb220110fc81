// The receive-side simulator of a bad network: its loss rate, its delay, and that Receive
// never reads the platform socket while the simulator is on.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "NetSocketTestSupport.h"
#include "net/NetEndPoint.h"
#include "net/NetUdpSocket.h"
#include "net/VelmoraInitialize.h"

using namespace Velmora;
using namespace NetSocketTest;

namespace {

class NetUdpSocketSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        socket = NetUdpSocket::CreateSocket(0, false, false);
        ASSERT_TRUE(socket);
        // The socket's port, learnt from a datagram it sends to the peer.
        socket->Send(Bytes("x"), 1, NetEndPoint("127.0.0.1", peer.Port()));
        auto probe = peer.Receive(1000);
        ASSERT_TRUE(probe);
        port = probe->port;
        NetConfig::enableSimulator = true;
    }

    // Sends count datagrams in batches and takes every one the simulator hands out at once
    // (no delay configured); the simulator pulls one real datagram per call.
    int DeliveredOf(int count) {
        int delivered = 0;
        for (int sent = 0; sent < count; sent += 50) {
            for (int i = 0; i < 50 && sent + i < count; ++i) peer.SendTo("127.0.0.1", port, "datagram");
            for (int call = 0; call < 200; ++call) {
                if (socket->GetAvailableData() > 0) {
                    NetEndPoint from;
                    if (socket->Receive(from) == Bytes("datagram")) ++delivered;
                }
            }
        }
        return delivered;
    }

    ConfigRestore config;
    RawPeer peer;
    std::shared_ptr<NetUdpSocket> socket;
    int port = 0;
};

TEST_F(NetUdpSocketSimulatorTest, LossRateFollowsTheBounds) {
    NetConfig::simulatorPingMinMs = 0;
    NetConfig::simulatorPingMaxMs = 1;
    struct Case {
        int lossMin, lossMax, count;
        double lowest, highest;  // fraction of datagrams lost
    } cases[] = {
        // loss 100 is never below a draw from 0..99: everything is lost.
        {100, 101, 200, 1.0, 1.0},
        // loss -1 is below every draw: nothing is lost.
        {-1, 0, 200, 0.0, 0.0},
        // The defaults 5..15: a datagram is lost when loss >= a, on average 10.5 %.
        {5, 15, 1000, 0.05, 0.17},
    };
    for (const auto& c : cases) {
        NetConfig::simulatorPacketLossMinPercent = c.lossMin;
        NetConfig::simulatorPacketLossMaxPercent = c.lossMax;
        double lost = 1.0 - static_cast<double>(DeliveredOf(c.count)) / c.count;
        EXPECT_GE(lost, c.lowest) << c.lossMin << ".." << c.lossMax;
        EXPECT_LE(lost, c.highest) << c.lossMin << ".." << c.lossMax;
    }
}

TEST_F(NetUdpSocketSimulatorTest, DelaysEveryDatagramWithinTheBounds) {
    NetConfig::simulatorPacketLossMinPercent = -1;
    NetConfig::simulatorPacketLossMaxPercent = 0;
    NetConfig::simulatorPingMinMs = 150;
    NetConfig::simulatorPingMaxMs = 250;
    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> sentAt;
    for (int i = 0; i < 5; ++i) {
        sentAt.push_back(Clock::now());
        peer.SendTo("127.0.0.1", port, std::string(1, static_cast<char>('a' + i)));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::pair<char, Clock::duration>> delivered;
    auto end = Clock::now() + std::chrono::seconds(2);
    while (delivered.size() < 5 && Clock::now() < end) {
        if (socket->GetAvailableData() > 0) {
            NetEndPoint from;
            auto data = socket->Receive(from);
            ASSERT_EQ(data.size(), 1u);
            EXPECT_EQ(from, NetEndPoint("127.0.0.1", peer.Port()));
            int index = data[0] - 'a';
            delivered.emplace_back(data[0], Clock::now() - sentAt[static_cast<size_t>(index)]);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(delivered.size(), 5u);
    for (const auto& [which, delay] : delivered) {
        EXPECT_GE(delay, std::chrono::milliseconds(150)) << which;
        EXPECT_LT(delay, std::chrono::milliseconds(250 + 300)) << which;
    }
}

TEST_F(NetUdpSocketSimulatorTest, ReceiveWithoutAReadyPacketLeavesThePlatformSocketAlone) {
    peer.SendTo("127.0.0.1", port, "queued");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    NetEndPoint from("9.9.9.9", 9);
    EXPECT_TRUE(socket->Receive(from).empty());
    EXPECT_EQ(from, NetEndPoint("9.9.9.9", 9));

    NetConfig::enableSimulator = false;
    ASSERT_GT(socket->GetAvailableData(), 0);
    EXPECT_EQ(socket->Receive(from), Bytes("queued"));
}

}  // namespace
