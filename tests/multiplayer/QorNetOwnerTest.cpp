// The networking facade inside the game: created on its own scene object, stepped by the
// engine's frames, game packets of a real session reaching the match object's handlers,
// and the object gone after the facade's shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetHooks.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"

namespace {

using Velmora::QorNet;

// Sets up the networking library for a game process and installs the owner, so that creating the
// facade also puts a "QorNet" object into the scene. The test then drives everything through
// engine frames: the match registers its handlers in one, host and client exchange a packet during
// others, and the owner object disappears at the end of the last. Teardown resets the engine side
// first and destroys the facade instance after it.
class QorNetOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        Velmora::VelmoraInitialize::Initialize();
        // Makes the library take loopback for the machine's private address, so that the sessions
        // do not depend on the network the test runs on.
        Velmora::NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
        QorNetOwner::Install();
    }
    void TearDown() override {
        TestResets::RunAll();
        QorNet::DestroyInstance();
        Velmora::NetHooks::ResetForTests();
        Velmora::VelmoraInitialize::Initialize();
    }
};

TEST_F(QorNetOwnerTest, FramesStepTheFacadeAndGamePacketsReachTheMatch) {
    ASSERT_TRUE(QorNet::CreateInstance(true));
    GameObject* owner = GameObject::Find("QorNet");
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(owner->GetComponent<QorNetOwner>(), nullptr);
    QorNet* facade = QorNet::instance.load();

    auto* match = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
    std::vector<std::pair<int16_t, int32_t>> received;
    // The handler reads its payload from the match's own recvStream, not from an argument. The
    // index 17 has to equal the message number sent below.
    match->packetHandlers[17] = [&](int16_t from) { received.push_back({from, match->recvStream.Read<int32_t>()}); };
    Engine::Get().RunFrame(0.02f);  // the match registers its handlers

    Velmora::NetCreateSessionParams host;
    host.openUPnP = false;
    host.getPublicAddress = false;
    host.registerOnMasterServer = false;
    host.broadcastSessionOnLAN = false;
    host.gamePort = 45100 + ::getpid() % 1000;
    auto hostSession = facade->CreateSession(host);
    ASSERT_TRUE(hostSession);
    // Host and client run on one machine, so the client needs a game port of its own, 20 above the
    // host's.
    Velmora::NetJoinSessionParams join(hostSession->GetSessionInfo(), host.gamePort + 20);
    join.openUPnP = false;
    join.getPublicAddress = false;
    auto client = facade->JoinSession(join);
    ASSERT_TRUE(client);
    bool sent = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Stops at the first delivery or after five seconds, so a lost packet fails the size check
    // below and does not hang the test.
    while (received.empty() && std::chrono::steady_clock::now() < end) {
        if (!sent && client->IsConnected()) {
            Velmora::NetByteStream payload;
            payload.Write(int32_t{77});
            client->SendR(Velmora::SendTarget::Server, 17, payload);  // a packet any peer may send
            sent = true;
        }
        Engine::Get().RunFrame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(received.size(), 1u);
    // The pair is the sender's number, 2 for the joined client, and the value it wrote.
    EXPECT_EQ(received[0], (std::pair<int16_t, int32_t>{2, 77}));

    facade->Destroy();
    Engine::Get().RunFrame(0.02f);  // the owner object goes at the end of the frame
    EXPECT_EQ(GameObject::Find("QorNet"), nullptr);
    EXPECT_EQ(QorNet::instance.load(), nullptr);
    // Destroying the facade must leave nothing behind that stops a second one from being created.
    EXPECT_TRUE(QorNet::CreateInstance(true)) << "a new visit makes a new facade";
}

}  // namespace
