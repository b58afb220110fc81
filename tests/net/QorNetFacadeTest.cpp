// The facade's lifetime and its tasks thread: one instance with its owner object, graceful
// and immediate shutdown with their events, the session list, tasks that finish or fail.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "NetLogCapture.h"
#include "NetSocketTestSupport.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetHooks.h"
#include "net/NetSession.h"
#include "net/NetTask.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;

// Takes the process-wide facade through creation, both ways of ending and its list of background
// tasks, with the two owner hooks replaced by recorders that write into the fixture. The tests
// create the facade with CreateInstance, read it back from QorNet::instance and compare the
// recorded owner calls, the raised events and the logged errors with what each step should leave
// behind. TearDown destroys the instance while the hooks are still set and only then clears them,
// because their lambdas capture the fixture and must not outlive it.
class QorNetFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        NetHooks::createFacadeOwner = [this](bool keep) { owner.push_back(keep ? "created kept" : "created"); };
        NetHooks::destroyFacadeOwner = [this] { owner.push_back("destroy asked"); };
    }
    void TearDown() override {
        QorNet::DestroyInstance();
        NetHooks::createFacadeOwner = nullptr;
        NetHooks::destroyFacadeOwner = nullptr;
    }
    std::vector<std::string> owner;
};

TEST_F(QorNetFacadeTest, OneInstanceWithItsOwnerAndAGracefulEndWithoutSessions) {
    NetLogCapture log;
    ASSERT_TRUE(QorNet::CreateInstance(true));
    QorNet* facade = QorNet::instance.load();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(owner, (std::vector<std::string>{"created kept"}));
    // A second create while the instance lives returns false without an error line. After
    // GracefulDestroy the same call also returns false but logs one, so the later count of exactly
    // one covers both cases.
    EXPECT_FALSE(QorNet::CreateInstance(true));
    EXPECT_TRUE(log.Errors().empty());
    std::vector<std::string> events;
    facade->destroyingNetworking.Add([&] { events.push_back("destroying"); });
    facade->destroyedNetworking.Add([&] { events.push_back("destroyed"); });
    facade->GracefulDestroy();
    EXPECT_FALSE(QorNet::CreateInstance(true));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("previous instance is graceful destroing"), std::string::npos);
    // No session is left, so the next frame's update ends the facade.
    facade->Update();
    EXPECT_TRUE(facade->IsDestroyed());
    EXPECT_EQ(events, (std::vector<std::string>{"destroying", "destroyed"}));
    EXPECT_EQ(owner, (std::vector<std::string>{"created kept", "destroy asked"}));
    QorNet::DestroyInstance();  // the owner object went
    EXPECT_EQ(QorNet::instance.load(), nullptr);
    EXPECT_TRUE(QorNet::CreateInstance(false));
    EXPECT_EQ(owner.back(), "created");
}

TEST_F(QorNetFacadeTest, SessionsAreListedUntilDestroyedAndQuittingRaisesNoEvents) {
    NetLogCapture log;
    NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    ASSERT_TRUE(QorNet::CreateInstance(true));
    QorNet* facade = QorNet::instance.load();
    int sessionEvents = 0, netEvents = 0;
    facade->destroyedSession.Add([&](NetSession*, SessionDestroyCause, int32_t) { ++sessionEvents; });
    facade->destroyingNetworking.Add([&] { ++netEvents; });
    facade->destroyedNetworking.Add([&] { ++netEvents; });
    NetCreateSessionParams params;
    // The temporary RawPeer gives up its port at the end of this statement, which leaves a number
    // that was free a moment ago for the session to bind.
    params.gamePort = NetSocketTest::RawPeer().Port();
    params.openUPnP = false;
    params.getPublicAddress = false;
    params.registerOnMasterServer = false;
    params.broadcastSessionOnLAN = false;
    auto first = facade->CreateSession(params);
    params.gamePort = NetSocketTest::RawPeer().Port();
    auto second = facade->CreateSession(params);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(facade->GetSessionsCount(), 2);
    EXPECT_EQ(facade->GetSessionAtIndex(1), second);
    EXPECT_EQ(facade->GetSessionAtIndex(-1), nullptr);
    EXPECT_EQ(facade->GetSessionAtIndex(2), nullptr);
    // With two sessions the valid indices are 0 and 1. The lookups of -1 and 2 give null, and the
    // two error lines match those two lookups.
    EXPECT_EQ(log.Errors().size(), 2u);
    // The session leaves the list at once, before any Update; its destroyedSession event is
    // checked only after the next Update.
    first->Destroy();
    EXPECT_EQ(facade->GetSessionsCount(), 1);
    facade->Update();
    EXPECT_EQ(sessionEvents, 1);
    // Quitting has to be announced before Destroy: the second session still ends, but both event
    // counters keep their values.
    facade->OnApplicationQuit();
    facade->Destroy();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(facade->GetSessionsCount(), 0);
    EXPECT_EQ(sessionEvents, 1) << "no destroyedSession while the application quits";
    EXPECT_EQ(netEvents, 0);
    // The override is static and would reach into later tests, so it is cleared and the library
    // initialised again.
    NetUdpSocket::getPrivateIPFun = nullptr;
    VelmoraInitialize::Initialize();
}

// Step returns true while it wants another call: a task made with 3 leaves 2, 1, then 0, so it
// runs three times. The steps counter is atomic because the tasks thread raises it while the test
// thread may read it, and it is raised before the throw so that a failing step counts too.
class CountingTask : public NetTask {
public:
    CountingTask(int steps, bool throws) : stepsLeft(steps), throws(throws) {}
    bool Step() override {
        ++steps;
        if (throws) throw std::runtime_error("broken");
        return --stepsLeft > 0;
    }
    std::string GetTaskName() const override { return "CountingTask"; }
    std::atomic<int> steps{0};

private:
    int stepsLeft;
    bool throws;
};

TEST_F(QorNetFacadeTest, TasksAreSteppedUntilTheyFinishAndAFailingTaskIsRemoved) {
    NetLogCapture log;
    ASSERT_TRUE(QorNet::CreateInstance(true));
    QorNet* facade = QorNet::instance.load();
    auto once = std::make_shared<CountingTask>(1, false);
    auto failing = std::make_shared<CountingTask>(5, true);
    auto thrice = std::make_shared<CountingTask>(3, false);
    facade->AddThreadTask(once);
    facade->AddThreadTask(failing);
    facade->AddThreadTask(thrice);
    // An empty task list means that the failing task was removed as well, although it had 5 steps
    // to go, and that the third task was still stepped after that failure.
    EXPECT_TRUE(NetSocketTest::WaitFor([&] { return facade->GetThreadTasksCount() == 0; }, 2000));
    EXPECT_EQ(once->steps, 1);
    EXPECT_EQ(failing->steps, 1);
    EXPECT_EQ(thrice->steps, 3);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("CountingTask exception broken"), std::string::npos);
    // So many steps cannot run out during the test, so Destroy has to end the thread while this
    // task still asks for more.
    auto forever = std::make_shared<CountingTask>(1 << 30, false);
    facade->AddThreadTask(forever);
    facade->Destroy();  // the tasks thread ends within one pass, its task unfinished
    EXPECT_TRUE(facade->IsDestroyed());
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
