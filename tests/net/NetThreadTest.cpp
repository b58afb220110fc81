// Library threads: started once, stopped by their owner's flag and joined, killed without
// waiting, dropped from inside their own body, and made only through the installed factory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "NetSocketTestSupport.h"
#include "net/NetThread.h"
#include "net/NetThread_Generic.h"
#include "net/VelmoraInitialize.h"

using namespace Velmora;
using namespace NetSocketTest;

namespace {

using Clock = std::chrono::steady_clock;

class NetThreadTest : public ::testing::Test {
protected:
    // Also run after each test, because one test sets the global constructorFun to null and others
    // create threads through it.
    void SetUp() override { VelmoraInitialize::Initialize(); }
    void TearDown() override { VelmoraInitialize::Initialize(); }
};

TEST_F(NetThreadTest, RunsTheBodyOnceAndStopsPromptlyByFlag) {
    std::atomic<int> entries{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> stopped{false};
    // Declared before the body is made, because the body uses the pointer by reference; it is
    // assigned before Start is called.
    std::unique_ptr<NetThread> thread;
    thread = NetThread::CreateThread([&] {
        ++entries;
        while (!stop) thread->WaitInsideThread(10);
        stopped = true;
    });
    ASSERT_TRUE(thread);
    thread->Start();
    thread->Start();  // never restarted
    ASSERT_TRUE(WaitFor([&] { return entries.load() == 1; }, 1000));

    // The owners' way: set the flag, then wait in steps with WaitMainThread.
    auto start = Clock::now();
    stop = true;
    while (!stopped && Clock::now() - start < std::chrono::seconds(2)) thread->WaitMainThread(10);
    EXPECT_TRUE(stopped.load());
    // Body and waiter each go in steps of 10 ms, so the stop should show after some 20 ms; 200
    // leaves room for a loaded machine.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(200));
    thread.reset();  // joins
    EXPECT_EQ(entries.load(), 1);
}

TEST_F(NetThreadTest, DestroyingJoinsTheBody) {
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    auto thread = NetThread::CreateThread([&] {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Keeps finished false for 30 ms after the stop, so the check passes only if reset()
        // waited for the body.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // last work after the stop check
        finished = true;
    });
    thread->Start();
    stop = true;
    thread.reset();
    EXPECT_TRUE(finished.load());
}

TEST_F(NetThreadTest, KillReturnsAtOnceAndTheBodyEndsAtItsNextStopCheck) {
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    auto thread = NetThread::CreateThread([&] {
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        finished = true;
    });
    thread->Start();
    auto start = Clock::now();
    thread->Kill();
    thread.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
    // stop is still false here, so the body cannot have left its loop.
    EXPECT_FALSE(finished.load());
    stop = true;
    // Nothing joins a killed thread, and its body uses stop and finished on this stack frame;
    // waiting for its last write keeps them alive long enough.
    EXPECT_TRUE(WaitFor([&] { return finished.load(); }, 1000));
}

TEST_F(NetThreadTest, BodyMayDropItsOwnThread) {
    std::atomic<bool> done{false};
    // The body holds its own share of the holder, so emptying it destroys the NetThread on the
    // very thread that runs the body, where a join would wait for itself.
    auto holder = std::make_shared<std::unique_ptr<NetThread>>();
    *holder = NetThread::CreateThread([holder, &done] {
        holder->reset();  // the last owner, from inside the thread
        done = true;
    });
    // Taken before Start, since the body may empty the holder while Start is still returning.
    NetThread* thread = holder->get();
    thread->Start();
    EXPECT_TRUE(WaitFor([&] { return done.load(); }, 1000));
    // No join is possible here, so the thread gets a moment to leave its body after setting done.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST_F(NetThreadTest, AnExceptionInTheBodyIsLoggedNotFatal) {
    LibraryLog log;
    auto thread = NetThread::CreateThread([] { throw std::runtime_error("boom"); });
    thread->Start();
    // The join makes sure that the error line has been logged before it is read.
    thread.reset();
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "#Velmora ERROR NetThread: thread body exception boom");
}

TEST_F(NetThreadTest, NoThreadWithoutAnInstalledFactory) {
    LibraryLog log;
    // The factory is a global, so creation fails for the whole process until one is installed
    // again.
    NetThread::constructorFun = nullptr;
    EXPECT_FALSE(NetThread::CreateThread([] {}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "#Velmora ERROR NetThread.CreateThread: no thread factory installed");
}

TEST_F(NetThreadTest, WaitsSleepTheCallingThread) {
    NetThread_Generic thread([] {});
    // Both waits are called from the test's thread on an object that was never started. Just the
    // lower bound is checked, as a scheduler may wake a sleeper late.
    for (auto wait : {&NetThread::WaitInsideThread, &NetThread::WaitMainThread}) {
        auto start = Clock::now();
        (thread.*wait)(20);
        EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(20));
    }
}

}  // namespace
