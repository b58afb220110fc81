// Creating, joining and ending sessions stepped on a virtual clock in one process (each
// session's Service is called by the test, no socket threads), on 127.0.0.1: the handshake
// and its layouts, refusals, the join time-out with its relay requests, port choice,
// custom parameters, targets, graceful leave and losing the host.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NetLogCapture.h"
#include "NetSocketTestSupport.h"
#include "net/NetAddress.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;
using NetSocketTest::RawPeer;

int FreePort() {
    RawPeer probe;
    return probe.Port();
}

class NetSessionJoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
        savedHost = NetConfig::masterIPReplyHost;
        savedPort = NetConfig::masterIPReplyPort;
        facade = std::make_unique<QorNet>();
        QorNet::instance = facade.get();
        now = QorNet::GetCurrentTimeInMs();
        facade->joinSessionCompleted.Add([this](NetSession* s) { Event(s, "joined"); });
        facade->playerJoined.Add([this](NetSession* s, int16_t id) { Event(s, "playerJoined " + std::to_string(id)); });
        facade->playerDisconnected.Add([this](NetSession* s, int16_t id, SessionDestroyCause cause) {
            Event(s, "playerDisconnected " + std::to_string(id) + " " + std::to_string(static_cast<int>(cause)));
        });
        facade->hostMigrated.Add([this](NetSession* s, int16_t id) { Event(s, "hostMigrated " + std::to_string(id)); });
        facade->destroyedSession.Add([this](NetSession* s, SessionDestroyCause cause, int32_t param) {
            Event(s, "destroyed " + std::to_string(static_cast<int>(cause)) + " " + std::to_string(param));
        });
    }
    void TearDown() override {
        for (auto& s : sessions) s->Destroy();
        sessions.clear();
        facade->StepGameThreadActions();
        QorNet::instance = nullptr;
        facade.reset();
        NetConfig::masterIPReplyHost = savedHost;
        NetConfig::masterIPReplyPort = savedPort;
        NetUdpSocket::getPrivateIPFun = nullptr;
        VelmoraInitialize::Initialize();
    }
    void Event(NetSession* s, const std::string& text) { events[s].push_back(text); }
    std::vector<std::string>& EventsOf(const std::shared_ptr<NetSession>& s) { return events[s.get()]; }

    NetCreateSessionParams HostParams(uint8_t maxPlayers = 4) {
        NetCreateSessionParams params;
        params.gamePort = FreePort();
        params.openUPnP = false;
        params.getPublicAddress = false;
        params.registerOnMasterServer = false;
        params.broadcastSessionOnLAN = false;
        params.localPlayerName = "host";
        params.sessionInfo.maxPlayersCount = maxPlayers;
        return params;
    }
    std::shared_ptr<NetSession> Host(NetCreateSessionParams params) {
        auto s = std::make_shared<NetSession>();
        s->SetSteppedByOwner(true);
        if (!s->CreateSession(params)) return nullptr;
        sessions.push_back(s);
        facade->AddSession(s);
        return s;
    }
    std::shared_ptr<NetSession> Client(const NetSessionInfo& info, const std::string& name = "client") {
        NetJoinSessionParams params(info, FreePort());
        params.openUPnP = false;
        params.getPublicAddress = false;
        params.localPlayerName = name;
        auto s = std::make_shared<NetSession>();
        s->SetSteppedByOwner(true);
        if (!s->JoinSession(params)) return nullptr;
        sessions.push_back(s);
        facade->AddSession(s);
        return s;
    }
    // Ticks every session that is not held back for `ms` of virtual time, 10 ms a tick,
    // running the game-thread queue and the graceful ends after each tick.
    void Run(int ms, const std::vector<NetSession*>& silent = {}) {
        for (int t = 0; t < ms; t += 10) {
            now += 10;
            for (auto& s : sessions) {
                if (s->IsAnyDestroying() && s->IsDestroyed()) continue;
                if (std::find(silent.begin(), silent.end(), s.get()) != silent.end()) continue;
                s->Service(now);
            }
            facade->StepGameThreadActions();
            for (auto& s : sessions) s->StepGracefulDestroy();
        }
    }

    std::unique_ptr<QorNet> facade;
    std::vector<std::shared_ptr<NetSession>> sessions;
    std::map<NetSession*, std::vector<std::string>> events;
    int32_t now = 0;
    std::string savedHost;
    int32_t savedPort = 0;
};

TEST_F(NetSessionJoinTest, ThreeClientsJoinAndEveryPeerKnowsEveryPlayer) {
    auto host = Host(HostParams());
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetPlayersIDs(), (std::vector<int16_t>{1}));
    const int16_t key = host->GetSessionKey();
    EXPECT_GE(key, 1);
    EXPECT_LE(key, 32765);
    EXPECT_NE(key, 6515);
    std::vector<std::shared_ptr<NetSession>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(Client(host->GetSessionInfo(), "c" + std::to_string(i)));
        // A joining client: itself at -1 and the host's placeholder at 1.
        EXPECT_EQ(clients.back()->GetPlayersIDs(), (std::vector<int16_t>{-1, 1}));
        Run(200);
        EXPECT_EQ(EventsOf(clients.back()), (std::vector<std::string>{"joined"}));
    }
    EXPECT_EQ(EventsOf(host),
              (std::vector<std::string>{"playerJoined 2", "playerJoined 3", "playerJoined 4"}));
    Run(500);  // the peer-to-peer probes settle
    for (size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(clients[i]->GetPlayersIDs(), (std::vector<int16_t>{1, 2, 3, 4}));
        EXPECT_EQ(clients[i]->GetLocalPlayer()->GetPlayerID(), static_cast<int16_t>(2 + i));
        EXPECT_EQ(clients[i]->GetServerPlayer()->GetName(), "host") << "the placeholder took the host's record";
        EXPECT_TRUE(clients[i]->IsConnected());
        for (int16_t other : {2, 3, 4})
            if (other != 2 + static_cast<int>(i)) {
                EXPECT_TRUE(clients[i]->GetLocalPlayer()->IsPlayerConnectedDirectly(other)) << other;
            }
    }
    EXPECT_EQ(EventsOf(clients[0]), (std::vector<std::string>{"joined", "playerJoined 3", "playerJoined 4"}));
    EXPECT_EQ(host->GetSessionInfo().playersCount, 4);
    // Clients names every player but the host, the local one included.
    EXPECT_EQ(clients[0]->GetPlayersIDFromTarget(SendTarget::Clients), (std::vector<int16_t>{2, 3, 4}));
    EXPECT_EQ(clients[0]->GetPlayersIDFromTarget(SendTarget::Server), (std::vector<int16_t>{1}));

    // A fifth is refused: the session holds four.
    auto fifth = Client(host->GetSessionInfo());
    Run(200);
    EXPECT_EQ(EventsOf(fifth), (std::vector<std::string>{"destroyed 3 0"}));
    EXPECT_TRUE(fifth->IsDestroyed());
    EXPECT_EQ(host->GetPlayersCount(), 4);

    // Game packets reach the game of the target with the sender's id.
    std::vector<std::pair<int16_t, std::vector<uint8_t>>> got;
    facade->receivePacket.Add([&](NetSession* s, int16_t from, int8_t, int16_t type, const std::vector<uint8_t>& d) {
        if (s == clients[2].get() && type == 9) got.push_back({from, d});
    });
    clients[0]->SendR(int16_t{4}, 9, std::vector<uint8_t>{1, 2, 3});
    Run(100);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 2);
    EXPECT_EQ(got[0].second, (std::vector<uint8_t>{1, 2, 3}));
}

// The host's answer to a join request, read back field by field as the layout gives it.
TEST_F(NetSessionJoinTest, AgreedJoinedHostCarriesInfoPlayersCustomChannelsAndMigration) {
    auto params = HostParams();
    params.sessionInfo.customParams = {"mode", "7"};
    auto host = Host(params);
    ASSERT_TRUE(host->RegisterSessionChannel(10, NetworkChannelType::Reliable, 7));
    Run(20);
    RawPeer joiner;
    NetByteStream request;
    NetAddress address("127.0.0.1", joiner.Port(), "", 0);
    request.Write(address);
    request.Write(std::string("raw"), 77u, 5u, std::string("TAG"), std::vector<std::string>{"a"});
    const auto data = request.CloneData();
    NetByteStream datagram;
    datagram.Write(host->GetSessionKey(), static_cast<int16_t>(-1), static_cast<int16_t>(1), static_cast<uint8_t>(1));
    datagram.Write(static_cast<int8_t>(-1), 1u, PacketType(PacketClass::SessionInitialize, 2),
                   static_cast<int32_t>(data.size()), static_cast<int16_t>(0), static_cast<int16_t>(1), data);
    ASSERT_TRUE(joiner.SendTo("127.0.0.1", host->GetSocketPort(), datagram.CloneData()));
    std::vector<uint8_t> agreed;
    for (int i = 0; i < 50 && agreed.empty(); ++i) {
        Run(10);
        while (auto got = joiner.Receive(5)) {
            NetByteStream d(got->data);
            const int16_t key = d.Read<int16_t>(), source = d.Read<int16_t>(), target = d.Read<int16_t>();
            const uint8_t count = d.Read<uint8_t>();
            EXPECT_EQ(key, host->GetSessionKey());
            EXPECT_EQ(source, 1);
            EXPECT_EQ(target, 2) << "the new player's id";
            EXPECT_EQ(count, 1) << "SessionInitialize fragments travel alone";
            const int8_t channel = d.Read<int8_t>();
            (void)d.Read<uint32_t>();
            const PacketType type = d.Read<PacketType>();
            (void)d.Read<int32_t>();
            (void)d.Read<int16_t>();
            (void)d.Read<int16_t>();
            std::vector<uint8_t> payload;
            d.Read(payload);
            if (channel == -1 && type == PacketType(PacketClass::SessionInitialize, 6)) agreed = payload;
        }
    }
    ASSERT_FALSE(agreed.empty());
    NetByteStream p(agreed);
    const NetSessionInfo info = p.Read<NetSessionInfo>();
    EXPECT_EQ(info.sessionKey, host->GetSessionKey());
    EXPECT_EQ(info.playersCount, 2);
    EXPECT_EQ(info.customParams, (std::vector<std::string>{"mode", "7"}));
    EXPECT_EQ(info.hostAddress.privatePort, host->GetSocketPort());
    ASSERT_EQ(p.Read<uint8_t>(), 2);
    const NetPlayer first = p.Read<NetPlayer>();
    const NetPlayer second = p.Read<NetPlayer>();
    EXPECT_EQ(first.GetPlayerID(), 1);
    EXPECT_EQ(first.GetName(), "host");
    EXPECT_EQ(second.GetPlayerID(), 2);
    EXPECT_EQ(second.GetName(), "raw");
    EXPECT_EQ(second.GetPlayerAccountUID(), 77u);
    EXPECT_EQ(second.GetPlayerClanTag(), "TAG");
    EXPECT_TRUE(second.GetConnectingAddress().IsEqual(address));
    ASSERT_EQ(p.Read<int32_t>(), 1) << "only the custom channel";
    EXPECT_EQ(p.Read<int8_t>(), 10);
    EXPECT_EQ(p.Read<int32_t>(), static_cast<int32_t>(NetworkChannelType::Reliable));
    EXPECT_EQ(p.Read<int32_t>(), 7);
    EXPECT_FALSE(p.Read<bool>()) << "host migration";
    EXPECT_EQ(p.GetLeftReadLength(), 0);
}

TEST_F(NetSessionJoinTest, AJoinRequestThatDoesNotFitWhatWasReadIsNotAdmitted) {
    NetLogCapture log;
    auto host = Host(HostParams());
    Run(20);
    RawPeer joiner;
    NetAddress address("127.0.0.1", joiner.Port(), "", 0);
    const auto requestDatagram = [&](const std::vector<uint8_t>& data, int32_t size, int16_t count) {
        NetByteStream d;
        d.Write(host->GetSessionKey(), static_cast<int16_t>(-1), static_cast<int16_t>(1), static_cast<uint8_t>(1));
        d.Write(static_cast<int8_t>(-1), 1u, PacketType(PacketClass::SessionInitialize, 2), size,
                static_cast<int16_t>(0), count, data);
        return d.CloneData();
    };
    NetByteStream whole;
    whole.Write(address);
    whole.Write(std::string("x"), 0u, 0u, std::string(""), std::vector<std::string>{});
    auto cut = whole.CloneData();
    cut.resize(cut.size() - 3);  // the custom values cut short
    auto extra = whole.CloneData();
    extra.push_back(0);  // a byte the fields do not account for
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"cut short", requestDatagram(cut, static_cast<int32_t>(cut.size()), 1)},
        {"trailing bytes", requestDatagram(extra, static_cast<int32_t>(extra.size()), 1)},
        {"first of two fragments", requestDatagram(whole.CloneData(), 600, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(joiner.SendTo("127.0.0.1", host->GetSocketPort(), c.bytes));
        Run(30);
        EXPECT_EQ(host->GetPlayersCount(), 1);
    }
    // A client whose name does not fit one fragment is not admitted either.
    auto longName = Client(host->GetSessionInfo(), std::string(600, 'n'));
    Run(300);
    EXPECT_EQ(host->GetPlayersCount(), 1);
    EXPECT_TRUE(EventsOf(host).empty());
    // The whole request is admitted.
    ASSERT_TRUE(joiner.SendTo("127.0.0.1", host->GetSocketPort(),
                              requestDatagram(whole.CloneData(), static_cast<int32_t>(whole.GetLength()), 1)));
    Run(30);
    EXPECT_EQ(host->GetPlayersCount(), 2);
}

TEST_F(NetSessionJoinTest, RefusalsEndTheJoinWithTheirCauseAndValue) {
    auto params = HostParams();
    params.checkCustomRefuseJoiningPlayerCallback = [](const NetSessionInfo&, uint32_t uid, uint32_t) {
        return uid == 13 ? 7 : 0;
    };
    auto host = Host(params);
    NetJoinSessionParams join(host->GetSessionInfo(), FreePort());
    join.openUPnP = false;
    join.getPublicAddress = false;
    join.localPlayerAccountUID = 13;
    auto refused = std::make_shared<NetSession>();
    refused->SetSteppedByOwner(true);
    ASSERT_TRUE(refused->JoinSession(join));
    sessions.push_back(refused);
    facade->AddSession(refused);
    Run(200);
    EXPECT_EQ(EventsOf(refused), (std::vector<std::string>{"destroyed 5 7"}));

    host->DisableNewPlayers();
    auto late = Client(host->GetSessionInfo());
    Run(200);
    EXPECT_EQ(EventsOf(late), (std::vector<std::string>{"destroyed 4 0"}));
    EXPECT_EQ(host->GetPlayersCount(), 1);
}

TEST_F(NetSessionJoinTest, AClientNobodyAnswersAsksTheAddressServerAndTimesOutOnce) {
    RawPeer addressServer;
    NetConfig::masterIPReplyHost = "127.0.0.1";
    NetConfig::masterIPReplyPort = addressServer.Port();
    NetSessionInfo info;
    info.hostAddress = NetAddress("127.0.0.1", FreePort(), "", 0);
    info.sessionKey = 4242;
    auto client = Client(info);
    std::vector<int32_t> requestTimes;
    const int32_t start = now;
    for (int t = 0; t < 12000; t += 100) {
        Run(100);
        while (auto got = addressServer.Receive(0)) {
            NetByteStream d(got->data);
            EXPECT_EQ(d.Read<uint16_t>(), 6515);
            EXPECT_EQ(d.Read<uint16_t>(), 5);
            EXPECT_EQ(d.Read<uint16_t>(), 10);
            EXPECT_EQ(d.Read<int16_t>(), 4242);
            EXPECT_TRUE(d.Read<NetAddress>().IsEqual(info.hostAddress));
            EXPECT_EQ(d.Read<NetAddress>().privatePort, client->GetSocketPort());
            requestTimes.push_back(now - start);
        }
    }
    ASSERT_EQ(requestTimes.size(), 4u) << "at about 2, 4, 6 and 8 s";
    for (size_t i = 0; i < requestTimes.size(); ++i) {
        EXPECT_GE(requestTimes[i], static_cast<int32_t>(2000 * (i + 1)));
        EXPECT_LE(requestTimes[i], static_cast<int32_t>(2000 * (i + 1) + 200));
    }
    EXPECT_EQ(EventsOf(client), (std::vector<std::string>{"destroyed 2 0"}));
}

TEST_F(NetSessionJoinTest, PortsAreTriedUpwardsElevenInAll) {
    const int base = FreePort();
    std::vector<std::unique_ptr<RawPeer>> taken;
    for (int p = base; p < base + 11; ++p) {
        taken.push_back(std::make_unique<RawPeer>("0.0.0.0", p));
        if (!taken.back()->Bound()) GTEST_SKIP() << "port " << p << " is in use";
    }
    NetLogCapture log;
    auto params = HostParams();
    params.gamePort = base;
    auto none = std::make_shared<NetSession>();
    none->SetSteppedByOwner(true);
    EXPECT_FALSE(none->CreateSession(params));
    EXPECT_EQ(params.gamePort, base + 11);
    EXPECT_TRUE(none->IsDestroyed());
    taken.resize(3);  // base .. base+2 stay taken
    params.gamePort = base;
    auto host = Host(params);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetSocketPort(), base + 3);
}

TEST_F(NetSessionJoinTest, CustomParametersChangeOnlyWhenTheHostsOwnCopyArrives) {
    auto params = HostParams();
    params.sessionInfo.customParams = {"a", "b"};
    auto host = Host(params);
    auto client = Client(host->GetSessionInfo());
    Run(200);
    host->UpdateCustomParams(3, "x");  // beyond the two parameters: nothing is sent
    host->UpdateCustomParams(1, "y");
    EXPECT_EQ(host->GetSessionInfo().customParams, (std::vector<std::string>{"a", "b"}));
    Run(50);
    EXPECT_EQ(host->GetSessionInfo().customParams, (std::vector<std::string>{"a", "y"}));
    EXPECT_EQ(client->GetSessionInfo().customParams, (std::vector<std::string>{"a", "y"}));
    client->UpdateCustomParams(0, "z");  // a client changes nothing
    Run(50);
    EXPECT_EQ(host->GetSessionInfo().customParams, (std::vector<std::string>{"a", "y"}));
}

TEST_F(NetSessionJoinTest, AClientsGracefulLeaveReachesEveryPeer) {
    auto host = Host(HostParams());
    auto a = Client(host->GetSessionInfo());
    Run(200);
    auto b = Client(host->GetSessionInfo());
    Run(500);
    b->GracefulDestroy();
    Run(300);
    EXPECT_EQ(EventsOf(b).back(), "destroyed 1 0") << "ended once the host acknowledged";
    EXPECT_EQ(EventsOf(host).back(), "playerDisconnected 3 1");
    EXPECT_EQ(EventsOf(a).back(), "playerDisconnected 3 1");
    EXPECT_EQ(host->GetPlayersIDs(), (std::vector<int16_t>{1, 2}));
    EXPECT_TRUE(host->IsPlayerRemoved(3));
    // A second end does nothing.
    b->Destroy();
    b->GracefulDestroy();
    Run(50);
    EXPECT_EQ(EventsOf(b), (std::vector<std::string>{"joined", "destroyed 1 0"}));
}

TEST_F(NetSessionJoinTest, WithoutANextHostClientsLeaveWhenTheHostFallsSilent) {
    auto host = Host(HostParams());
    auto a = Client(host->GetSessionInfo());
    auto b = Client(host->GetSessionInfo());
    Run(500);
    Run(7600, {host.get()});
    EXPECT_EQ(EventsOf(a).back(), "destroyed 6 0");
    EXPECT_EQ(EventsOf(b).back(), "destroyed 6 0");
    EXPECT_EQ(std::count(EventsOf(a).begin(), EventsOf(a).end(), "destroyed 6 0"), 1) << "queued once";
}

TEST_F(NetSessionJoinTest, TheAnnouncedClientTakesOverAndTheOtherFollows) {
    auto host = Host(HostParams());
    auto a = Client(host->GetSessionInfo());
    auto b = Client(host->GetSessionInfo());
    Run(500);
    host->EnableHostMigration();
    Run(200);
    EXPECT_EQ(a->GetNextMigratingHostID(), 2);
    EXPECT_EQ(b->GetNextMigratingHostID(), 2);
    Run(7600, {host.get()});
    EXPECT_TRUE(a->IsServer());
    EXPECT_EQ(EventsOf(a).back(), "hostMigrated 2");
    EXPECT_EQ(EventsOf(b).back(), "hostMigrated 2");
    EXPECT_EQ(b->GetServerPlayer()->GetPlayerID(), 2);
    EXPECT_EQ(b->GetPlayersIDs(), (std::vector<int16_t>{2, 3}));
    // The new host carries the session: game packets flow to it.
    int got = 0;
    facade->receivePacket.Add([&](NetSession* s, int16_t from, int8_t, int16_t, const std::vector<uint8_t>&) {
        if (s == a.get() && from == 3) ++got;
    });
    b->SendR(SendTarget::Server, 5);
    Run(100);
    EXPECT_EQ(got, 1);
}

}  // namespace
