// The facade's game-thread queue, log and clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "NetLogCapture.h"
#include "NetSocketTestSupport.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetSession.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace Velmora {
// Exercises the queue that carries actions, received packets and log lines from other threads to
// the game thread, and the millisecond clock that wraps at 32 bits. RunOnGameThread and
// QueuePacket feed one ordered queue, and nothing in it runs until StepGameThreadActions drains
// it, so the tests queue first, step, and then compare what ran. The fixture publishes its own
// facade as QorNet::instance, while the clock tests build theirs locally. QorNetTestAccess sets
// the destroyed flag and the elapsed time directly, which spares a real teardown or a long wait.
// The elapsed time is static, so tests that move it must put it back.
struct QorNetTestAccess {
    static void SetDestroyed(QorNet& net, bool destroyed) { net.isDestroyed = destroyed; }
    static void SetClockElapsed(int64_t ms) { QorNet::SetClockElapsedForTests(ms); }
    // A received game packet of `session` queued as the sessions queue theirs; returns the
    // spare buffer the queue handed back.
    static std::vector<uint8_t> QueuePacket(QorNet& net, NetSession* session, const std::shared_ptr<int>& alive,
                                            int16_t number, std::vector<uint8_t> payload) {
        QorNet::GamePacket packet;
        packet.session = session;
        // The queued packet must not keep this token alive by itself: a caller that resets its
        // last reference before the drain expects the packet to be dropped.
        packet.alive = alive;
        packet.fromPlayerID = 2;
        packet.channelID = NetSession::channelIDCustomReliable;
        packet.number = number;
        packet.payload = std::move(payload);
        std::vector<uint8_t> spare;
        net.QueuePacket(std::move(packet), spare);
        return spare;
    }
};
}  // namespace Velmora

using namespace Velmora;

namespace {

// A facade registered as the instance for the test's duration.
class QorNetTest : public ::testing::Test {
protected:
    // The static pointer refers to a member of the fixture, so TearDown clears it before that
    // member is destroyed.
    void SetUp() override { QorNet::instance = &net; }
    void TearDown() override { QorNet::instance = nullptr; }

    QorNet net;
};

constexpr int producers = 8;

}  // namespace

// Checks the order within each producer only; the order between producers is the subject of the
// next test. In all 8 * 3000 = 24000 actions have to run.
TEST_F(QorNetTest, EightProducersKeepTheirOrderAndEveryActionRunsOnceOnTheGameThread) {
    constexpr int perProducer = 3000;
    const auto gameThread = std::this_thread::get_id();
    // Sized before any thread starts and changed only during drains, so it needs no lock as long
    // as the actions really run on one thread, which offThread checks.
    std::vector<std::vector<int>> seen(producers);  // touched only by the actions
    std::atomic<int> ran{0};
    std::atomic<bool> offThread{false};
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 0; i < perProducer; ++i) {
                // The action runs after this loop has moved on, so p and i are copied into it; the
                // captured references are to locals of the test that outlive the last drain.
                net.RunOnGameThread([&, p, i] {
                    if (std::this_thread::get_id() != gameThread) offThread = true;
                    seen[p].push_back(i);
                    ++ran;
                });
            }
        });
    }
    // The game thread drains while the producers are still queueing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The deadline turns a lost action into a failed count instead of an endless loop.
    while (ran < producers * perProducer && std::chrono::steady_clock::now() < deadline) {
        net.StepGameThreadActions();
        std::this_thread::yield();
    }
    for (auto& t : threads) t.join();
    // If the loop stopped at the deadline, producers may have queued more since the last drain;
    // once they are joined, this drain takes the rest.
    net.StepGameThreadActions();

    EXPECT_EQ(ran, producers * perProducer);
    EXPECT_FALSE(offThread);
    for (int p = 0; p < producers; ++p) {
        // The size is asserted first so that the indexing below stays in range. With 3000 entries
        // and entry i equal to i, no action was lost, repeated or moved.
        ASSERT_EQ(seen[p].size(), static_cast<size_t>(perProducer)) << "producer " << p;
        for (int i = 0; i < perProducer; ++i) ASSERT_EQ(seen[p][i], i) << "producer " << p;
    }
}

TEST_F(QorNetTest, ActionsRunInTheOrderTheyWereQueuedAcrossThreads) {
    // Each producer takes a ticket and queues in one step, so the tickets give the order in
    // which the queue received the actions; they must run in exactly that order.
    constexpr int perProducer = 1000;
    // Held over both taking the ticket and queueing. Without it a thread could take ticket 5, be
    // overtaken by the one with ticket 6, and make a correct queue look out of order.
    std::mutex order;
    int nextTicket = 0;
    std::vector<int> ranTickets;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&] {
            for (int i = 0; i < perProducer; ++i) {
                std::lock_guard<std::mutex> lock(order);
                const int ticket = nextTicket++;
                net.RunOnGameThread([&ranTickets, ticket] { ranTickets.push_back(ticket); });
            }
        });
    }
    // Joining happens on a thread of its own so that this one can keep draining meanwhile. The
    // flag falls only after every producer has ended, so one more drain after the loop is enough
    // to collect what remains.
    std::atomic<bool> producing{true};
    std::thread joiner([&] {
        for (auto& t : threads) t.join();
        producing = false;
    });
    while (producing) net.StepGameThreadActions();
    joiner.join();
    net.StepGameThreadActions();

    ASSERT_EQ(ranTickets.size(), static_cast<size_t>(producers * perProducer));
    for (int i = 0; i < producers * perProducer; ++i) ASSERT_EQ(ranTickets[i], i);
}

// "second" is already queued when "first" runs, so both nested actions line up behind it. The
// running action also waits for another thread to queue, which would hang if the queue stayed
// locked while actions run.
TEST_F(QorNetTest, ActionsQueuedDuringADrainRunInTheSameDrain) {
    std::vector<std::string> order;
    // Declared outside the action because the thread must still be joined after the drain;
    // destroying a joinable std::thread ends the process.
    std::thread other;
    net.RunOnGameThread([&] {
        order.push_back("first");
        net.RunOnGameThread([&] { order.push_back("queued by an action"); });
        std::promise<void> queued;
        other = std::thread([&] {
            net.RunOnGameThread([&] { order.push_back("queued by another thread"); });
            queued.set_value();
        });
        // Without this wait the other thread might queue its action only after the drain had
        // ended, or ahead of the check on its order being meaningful.
        queued.get_future().wait();
    });
    net.RunOnGameThread([&] { order.push_back("second"); });

    net.StepGameThreadActions();
    other.join();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "queued by an action", "queued by another thread"}));
}

TEST_F(QorNetTest, TheQueueKeepsItsOrderAcrossWrapAndGrowth) {
    // A first drain moves the ring's start off zero, so the later fill wraps round its end
    // and then grows twice while wrapped.
    std::vector<int> order;
    for (int i = 0; i < 200; ++i) net.RunOnGameThread([&order, i] { order.push_back(i); });
    net.StepGameThreadActions();
    // Forgets the first 200 so that the comparison covers only the second fill, 0 to 899.
    order.clear();
    std::vector<int> expected;
    for (int i = 0; i < 900; ++i) {
        net.RunOnGameThread([&order, i] { order.push_back(i); });
        expected.push_back(i);
    }
    net.StepGameThreadActions();
    EXPECT_EQ(order, expected);
}

TEST_F(QorNetTest, ReceivedPacketsKeepTheirPlaceAmongActionsAndGiveTheirBuffersBack) {
    // An invented address that is compared but never dereferenced, so no real session is needed.
    NetSession* const session = reinterpret_cast<NetSession*>(0x1000);  // only passed through
    auto alive = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    std::vector<std::string> order;
    net.receivePacket.Add([&](NetSession* s, int16_t from, int8_t channel, int16_t number,
                              const std::vector<uint8_t>& data) {
        EXPECT_EQ(s, session);
        EXPECT_EQ(from, 2);
        EXPECT_EQ(channel, NetSession::channelIDCustomReliable);
        order.push_back("packet " + std::to_string(number) + " of " + std::to_string(data.size()));
    });
    net.RunOnGameThread([&] { order.push_back("joined"); });
    EXPECT_EQ(QorNetTestAccess::QueuePacket(net, session, alive, 7, std::vector<uint8_t>(300, 1)).capacity(), 0u)
        << "nothing delivered yet, so no spare buffer";
    // The queue now holds "joined", packet 7 and packet 8, and "left" follows. Only packet 8
    // depends on the token that is reset before the drain, so it alone is missing from the result
    // and the others keep their places.
    QorNetTestAccess::QueuePacket(net, session, gone, 8, {1});
    net.RunOnGameThread([&] { order.push_back("left"); });
    gone.reset();  // that session went before the queue ran: its packet goes with it
    net.StepGameThreadActions();
    EXPECT_EQ(order, (std::vector<std::string>{"joined", "packet 7 of 300", "left"}));
    // The delivered payloads come back emptied, room kept, for the next packets.
    const std::vector<uint8_t> spare = QorNetTestAccess::QueuePacket(net, session, alive, 9, {2});
    EXPECT_TRUE(spare.empty());
    // The bound is only 1 because the test does not fix which buffer comes back: the delivered one
    // had held 300 bytes, the dropped one a single byte.
    EXPECT_GE(spare.capacity(), 1u);
    net.StepGameThreadActions();
    EXPECT_EQ(order.back(), "packet 9 of 1");
}

// The mark belongs to the moment of queueing, not of running: both actions run after the pause has
// ended, yet the first still reports true.
TEST_F(QorNetTest, ActionsQueuedWhilePausedAreMarked) {
    std::vector<bool> marks;
    net.OnApplicationPause(true);
    net.RunOnGameThread([&] { marks.push_back(net.IsExecutingGameActionFromPaused()); });
    net.OnApplicationPause(false);
    net.RunOnGameThread([&] { marks.push_back(net.IsExecutingGameActionFromPaused()); });
    net.StepGameThreadActions();
    EXPECT_EQ(marks, (std::vector<bool>{true, false}));
}

// The answer needs both conditions, a paused game and more than 1024 waiting entries, so the test
// changes one at a time around the limit.
TEST_F(QorNetTest, PausedAndExhaustedBeyond1024QueuedActions) {
    for (int i = 0; i < 1024; ++i) net.RunOnGameThread([] {});
    net.OnApplicationPause(true);
    EXPECT_FALSE(net.IsPausedAndExhausedGameThread());  // exactly 1024: both kinds still queued
    net.RunOnGameThread([] {});
    EXPECT_TRUE(net.IsPausedAndExhausedGameThread());  // 1025: unreliable packets are dropped
    net.OnApplicationPause(false);
    EXPECT_FALSE(net.IsPausedAndExhausedGameThread());  // not paused
    net.OnApplicationPause(true);
    // Draining works while the game is paused, and the emptied queue alone turns the answer to
    // false.
    net.StepGameThreadActions();
    EXPECT_FALSE(net.IsPausedAndExhausedGameThread());  // drained
}

// The first drain runs action 1, logs the exception of action 2 and stops with action 3 still
// queued. The second drain runs only action 3, which shows that the throwing action was taken off
// the queue and is not tried again.
TEST_F(QorNetTest, AThrowingActionEndsTheDrainAndTheRestWaits) {
    NetLogCapture log;
    std::vector<int> ran;
    net.RunOnGameThread([&] { ran.push_back(1); });
    net.RunOnGameThread([] { throw std::runtime_error("boom"); });
    net.RunOnGameThread([&] { ran.push_back(3); });
    net.StepGameThreadActions();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"#Velmora ERROR QorNet.StepGameThreadActions: action exception boom"});
    net.StepGameThreadActions();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(QorNetTest, LogLevelsPrefixesAndOutputs) {
    struct Line {
        int32_t level;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> custom;
    // Added once for all the rows; custom is cleared for each row instead, since adding the
    // handler again would record every line twice.
    net.customLog.Add([&](int32_t level, const std::string& text) { custom.push_back({level, text}); });

    // Each row gives the settings and what the same five calls should leave in three places: the
    // default log's lines, its errors, and the custom handlers with their level numbers. Switching
    // internal lines off drops "n" from the default log and the handlers alike, but the internal
    // error "e" still passes. Switching the default output off holds back ordinary lines there,
    // while the handlers still receive them.
    const struct {
        const char* name;
        DebugLevel level;
        bool internalLog;
        bool outputToDefault;
        std::vector<std::string> lines;
        std::vector<std::string> errors;
        std::vector<Line> custom;
    } cases[] = {
        {"level None writes and queues nothing", DebugLevel::None, true, true, {}, {}, {}},
        {"errors only", DebugLevel::Errors, true, true, {}, {"#Velmora ERROR e", "plain error"},
         {{1, "#Velmora ERROR e"}, {1, "plain error"}}},
        {"notice, internal lines on", DebugLevel::Notice, true, true, {"#Velmora n", "plain notice"},
         {"#Velmora ERROR e", "plain error"},
         {{3, "#Velmora n"}, {3, "plain notice"}, {1, "#Velmora ERROR e"}, {1, "plain error"}}},
        {"notice, internal lines off", DebugLevel::Notice, false, true, {"plain notice"},
         {"#Velmora ERROR e", "plain error"}, {{3, "plain notice"}, {1, "#Velmora ERROR e"}, {1, "plain error"}}},
        {"no default output: errors still written", DebugLevel::AllInternal, false, false, {},
         {"#Velmora ERROR e", "plain error"},
         {{3, "plain notice"}, {4, "plain detail"}, {1, "#Velmora ERROR e"}, {1, "plain error"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetLogCapture log(c.level, c.internalLog);
        NetConfig::outputToDefaultLog = c.outputToDefault;
        custom.clear();
        // The two Internal calls put "#Velmora " or "#Velmora ERROR " before the text, and the
        // plain calls pass it on as it is. "plain detail" has level AllInternal, so it shows up
        // only in the last row.
        QorNet::InternalLog(DebugLevel::Notice, "n");
        QorNet::Log(DebugLevel::Notice, "plain notice");
        QorNet::Log(DebugLevel::AllInternal, "plain detail");
        QorNet::InternalLogError("e");
        QorNet::LogError("plain error");
        EXPECT_TRUE(custom.empty());  // handlers run on the game thread's next drain
        net.StepGameThreadActions();
        EXPECT_EQ(log.Lines(), c.lines);
        EXPECT_EQ(log.Errors(), c.errors);
        EXPECT_EQ(custom, c.custom);
    }
}

TEST_F(QorNetTest, ADestroyedFacadeComplainsButStillQueues) {
    NetLogCapture log;
    int handled = 0;
    net.customLog.Add([&](int32_t, const std::string&) { ++handled; });
    QorNetTestAccess::SetDestroyed(net, true);
    net.VerifyValid();
    int ran = 0;
    net.RunOnGameThread([&] { ++ran; });
    // One line comes from the direct VerifyValid call and one from RunOnGameThread, which
    // complains in the same way and queues the action all the same.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "#Velmora ERROR QorNet.VerifyValid: not valid"));
    net.StepGameThreadActions();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(handled, 0);  // log lines of a destroyed facade are not queued for its handlers
    // Only the flag had been set, without any teardown, so it is put back before the fixture
    // destroys the facade.
    QorNetTestAccess::SetDestroyed(net, false);
}

TEST(QorNetClock, CountsMillisecondsSinceTheFacadeWasMade) {
    // Puts the clock far ahead, so that a first reading below 1000 can only come from the
    // constructor restarting it.
    QorNetTestAccess::SetClockElapsed(100000);
    const QorNet net;
    const int32_t start = QorNet::GetCurrentTimeInMs();
    EXPECT_LT(start, 1000);  // construction restarted the clock
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int32_t later = QorNet::GetCurrentTimeInMs();
    // Whole-millisecond readings cannot make a gap of at least 30 ms look shorter than 30: 5.9 and
    // 35.9 cut down give 5 and 35. The upper bound is wide to allow for a busy machine.
    EXPECT_GE(QorNet::GetTimeDiffMs(later, start), 30);
    EXPECT_LT(QorNet::GetTimeDiffMs(later, start), 10000);
}

TEST(QorNetClock, WrapsAt32BitsAndDifferencesStayRight) {
    constexpr int32_t maxMs = std::numeric_limits<int32_t>::max();
    constexpr int32_t minMs = std::numeric_limits<int32_t>::min();
    // 2^31 is 2147483648, one more than the largest int32_t, so its low 32 bits read as
    // -2147483648, which is minMs.
    QorNetTestAccess::SetClockElapsed(int64_t{1} << 31);  // 2^31 ms: just past the wrap
    const int32_t now = QorNet::GetCurrentTimeInMs();
    EXPECT_LE(now, minMs + 1000);  // negative: the low 32 bits of the elapsed time
    // One millisecond lies between maxMs and minMs on the wrapped clock, so the difference is 1
    // plus whatever time has passed since the clock was set.
    EXPECT_GE(QorNet::GetTimeDiffMs(now, maxMs), 1);
    EXPECT_LT(QorNet::GetTimeDiffMs(now, maxMs), 1000);
    QorNetTestAccess::SetClockElapsed(0);

    // In the third row the count goes 5 steps up to maxMs, 1 across the wrap to minMs and 4 more,
    // which makes 10; swapping the arguments gives -10.
    const struct {
        int32_t later, earlier, diff;
    } cases[] = {
        {10, 3, 7},
        {3, 10, -7},
        {minMs + 4, maxMs - 5, 10},
        {maxMs - 5, minMs + 4, -10},
        {minMs, maxMs, 1},
        {0, minMs, minMs},  // 2^31 apart: the difference itself wraps, without overflow
    };
    for (const auto& c : cases) EXPECT_EQ(QorNet::GetTimeDiffMs(c.later, c.earlier), c.diff);
}

// A game makes the facade at start-up and joins a match a minute later: the sessions run
// their own socket threads on the library clock, which has long passed the join time-out.
TEST(QorNetClock, AJoinLateInTheProcessLifeDoesNotTimeOutAtOnce) {
    VelmoraInitialize::Initialize();
    NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    {
        QorNet net;
        QorNet::instance = &net;
        // Has to follow the construction of net, which restarts the clock. The join then begins at
        // about 60000 ms, so a join start wrongly taken as 0 would look a minute old.
        QorNetTestAccess::SetClockElapsed(60000);
        std::vector<std::string> events;
        net.joinSessionCompleted.Add([&](NetSession*) { events.push_back("joined"); });
        // Records the cause as a number, so that a join that ends early shows up in the failed
        // comparison instead of only as a missing "joined".
        net.destroyedSession.Add([&](NetSession*, SessionDestroyCause cause, int32_t) {
            events.push_back("destroyed " + std::to_string(static_cast<int>(cause)));
        });
        NetCreateSessionParams hostParams;
        hostParams.gamePort = NetSocketTest::RawPeer().Port();
        hostParams.openUPnP = false;
        hostParams.getPublicAddress = false;
        hostParams.registerOnMasterServer = false;
        hostParams.broadcastSessionOnLAN = false;
        auto host = net.CreateSession(hostParams);
        ASSERT_TRUE(host);
        // The client takes the session info straight from the host, so no master server or LAN
        // search is involved, and it gets a port of its own because both run on one machine.
        NetJoinSessionParams joinParams(host->GetSessionInfo(), NetSocketTest::RawPeer().Port());
        joinParams.openUPnP = false;
        joinParams.getPublicAddress = false;
        auto client = net.JoinSession(joinParams);
        ASSERT_TRUE(client);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Stops at the first event of either kind, or after five real seconds; this deadline uses
        // the steady clock, which moving the library clock does not affect.
        while (events.empty() && std::chrono::steady_clock::now() < deadline) {
            net.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(events, (std::vector<std::string>{"joined"}));
        EXPECT_TRUE(client->IsConnected());
        // The handlers refer to events, which is declared after net and so is destroyed before it.
        // Ending the sessions here means that a late event still finds the vector alive.
        net.Destroy();
        QorNet::instance = nullptr;
    }
    QorNetTestAccess::SetClockElapsed(0);
    NetUdpSocket::getPrivateIPFun = nullptr;
    VelmoraInitialize::Initialize();
}
