// Chat rooms: the frames a client writes and how it reads what arrives (tables), the TCP
// client's time-outs without blocking its caller, and two players talking through the test
// chat server on 127.0.0.1, which also closes under them.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ChatServer.h"
#include "NetLogCapture.h"
#include "NetSocketTestSupport.h"
#include "net/NetChatRoomTask.h"
#include "net/NetConfig.h"
#include "net/NetTcpClient.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace {

using namespace Velmora;
using Clock = std::chrono::steady_clock;

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// A facade without its tasks thread (the test steps tasks itself) that collects what the
// chat callbacks hand to the game thread.
class ChatFacade {
public:
    ChatFacade() {
        VelmoraInitialize::Initialize();
        QorNet::instance = &facade;
    }
    ~ChatFacade() {
        facade.Destroy();
        QorNet::instance = nullptr;
    }
    NetChatRoomTask::ChangedPlayersCallback Counts() {
        return [this](int32_t port, int32_t count) { events.push_back("count " + std::to_string(port) + " " + std::to_string(count)); };
    }
    NetChatRoomTask::ChatCallback Lines() {
        return [this](int32_t, uint32_t id, const std::string& name, const std::string& text) {
            events.push_back("line " + std::to_string(id) + " [" + name + "] [" + text + "]");
        };
    }
    // What the game thread has been handed since the last call.
    std::vector<std::string> Take() {
        facade.Update();
        auto taken = std::move(events);
        events.clear();
        return taken;
    }
    QorNet facade;
    std::vector<std::string> events;
};

TEST(NetChatRoomTest, FramesWrittenByTheClient) {
    ChatFacade game;
    NetLogCapture log;
    NetChatRoomTask task(0, 7, "Ann", nullptr, nullptr);
    EXPECT_EQ(Text(task.PrepareWriteStream("hello")), "  12:7:Ann:hello") << "the first text introduces the player";
    EXPECT_EQ(Text(task.PrepareWriteStream("yo")), "   2yo");
    const std::string long600(600, 'x');
    const std::string cut = Text(task.PrepareWriteStream(long600));
    EXPECT_EQ(cut.substr(0, 4), " 512");
    EXPECT_EQ(cut.size(), 4u + 512u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("NetChatRoomTask: send chat length in UTF8 should be no more then 512"),
              std::string::npos);

    // The cut at 512 bytes falls inside a two-byte character: it goes before it.
    std::string accented = "a";
    while (accented.size() < 600) accented += "\xC3\xA9";
    const std::string body = Text(task.PrepareWriteStream(accented)).substr(4);
    EXPECT_EQ(body.size(), 511u);
    EXPECT_TRUE(ValidUtf8(body));

    // Text that is no UTF-8 (a run of continuation bytes) is cut at 512 bytes too, without
    // walking back into the introduction.
    NetChatRoomTask stray(0, 7, "Ann", nullptr, nullptr);
    const std::string strayFrame = Text(stray.PrepareWriteStream(std::string(600, '\x80')));
    EXPECT_EQ(strayFrame.substr(0, 11), " 512:7:Ann:");

    // A colon in the name would move the receivers' split: it is left out.
    NetChatRoomTask colon(0, 9, "A:nn:", nullptr, nullptr);
    EXPECT_EQ(Text(colon.PrepareWriteStream("hi")), "   9:9:Ann:hi");
}

TEST(NetChatRoomTest, WhatArrivesIsReadFrameByFrame) {
    struct Case {
        const char* name;
        std::vector<std::string> reads;  // each one arrival of bytes
        std::vector<size_t> delivered;   // frames delivered after each arrival
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"players count", {"   6:CNT=3"}, {1}, {"count 40 3"}},
        {"the bare count mark is a line", {"   5:CNT="}, {1}, {"line 0 [] [:CNT=]"}},
        {"an introduced line keeps the colons of its text", {"  11:12:Bob:a:b"}, {1}, {"line 12 [Bob] [a:b]"}},
        {"a missing third colon leaves the whole body as text", {"   7:12:Bob"}, {1}, {"line 0 [] [:12:Bob]"}},
        {"a line without sender", {"   5hello"}, {1}, {"line 0 [] [hello]"}},
        {"two frames in one read are both delivered", {"   6:CNT=2   5hello"}, {2}, {"count 40 2", "line 0 [] [hello]"}},
        {"a header split over two reads", {"  ", " 2hi"}, {0, 1}, {"line 0 [] [hi]"}},
        {"a body split over two reads", {"   5he", "llo"}, {0, 1}, {"line 0 [] [hello]"}},
        {"an unreadable header is an empty line", {"ab12"}, {1}, {"line 0 [] []"}},
        {"a negative length is an empty line, never a read", {"  -5xyz"}, {1}, {"line 0 [] []"}},
    };
    for (const auto& c : cases) {
        ChatFacade game;
        NetChatRoomTask task(40, 1, "me", game.Counts(), game.Lines());
        for (size_t i = 0; i < c.reads.size(); ++i) {
            task.AppendReceived(reinterpret_cast<const uint8_t*>(c.reads[i].data()), c.reads[i].size());
            EXPECT_EQ(static_cast<size_t>(task.ProcessReadStream()), c.delivered[i]) << c.name << ", read " << i;
        }
        EXPECT_EQ(game.Take(), c.events) << c.name;
    }
}

// A listening socket on 127.0.0.1 that the test accepts from (or not) itself.
struct Listener {
    explicit Listener(int backlog = 4, int receiveBuffer = 0) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, backlog) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    int fd = -1;
    int32_t port = 0;
};

int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(NetChatRoomTest, TheTcpClientWaitsForNothingAndTimesOut) {
    // Nothing listens: the connect fails, reported by a poll.
    {
        Listener closed;
        const int32_t port = closed.port;
        ::close(closed.fd);
        closed.fd = ::socket(AF_INET, SOCK_STREAM, 0);
        NetTcpClient client;
        ASSERT_TRUE(client.StartConnect("127.0.0.1", port, 2000));
        EXPECT_TRUE(NetSocketTest::WaitFor([&] { return client.Poll() != NetTcpClient::State::Connecting; }, 2000));
        EXPECT_EQ(client.GetState(), NetTcpClient::State::Failed);
    }
    // A peer that never reads: the writes return at once, and once the bytes stop leaving
    // for the write time-out the client fails instead of waiting.
    {
        Listener sink(4, 4096);
        NetTcpClient client;
        ASSERT_TRUE(client.StartConnect("127.0.0.1", sink.port, 2000));
        ASSERT_TRUE(NetSocketTest::WaitFor([&] { return client.Poll() == NetTcpClient::State::Connected; }, 2000));
        const std::vector<uint8_t> chunk(1 << 20, 'x');
        const auto start = Clock::now();
        bool ok = true;
        for (int i = 0; i < 16 && ok && !client.HasPendingWrite(); ++i) ok = client.Write(chunk.data(), chunk.size(), 300);
        EXPECT_LT(MsSince(start), 200) << "writing never waits for the peer";
        ASSERT_TRUE(client.HasPendingWrite()) << "the socket's buffers filled";
        EXPECT_TRUE(NetSocketTest::WaitFor([&] { return !client.Flush(300); }, 3000));
        EXPECT_EQ(client.Error(), "write timed out");
    }
    // A server whose accept queue is full drops the handshake: the connect gives up at its
    // time-out instead of hanging.
    {
        Listener full(0);
        std::vector<std::unique_ptr<NetTcpClient>> filling;
        bool timedOut = false;
        for (int i = 0; i < 4 && !timedOut; ++i) {
            filling.push_back(std::make_unique<NetTcpClient>());
            ASSERT_TRUE(filling.back()->StartConnect("127.0.0.1", full.port, 300));
            NetSocketTest::WaitFor([&] { return filling.back()->Poll() != NetTcpClient::State::Connecting; }, 1500);
            timedOut = filling.back()->GetState() == NetTcpClient::State::Failed &&
                       filling.back()->Error() == "connect timed out";
        }
        EXPECT_TRUE(timedOut);
    }
    // A host name is resolved off the caller's thread.
    {
        Listener server;
        NetTcpClient client;
        ASSERT_TRUE(client.StartConnect("localhost", server.port, 3000));
        EXPECT_TRUE(NetSocketTest::WaitFor([&] { return client.Poll() == NetTcpClient::State::Connected; }, 3000))
            << client.Error();
    }
}

// Steps a task as the tasks thread does until the condition holds (or ms pass).
bool StepUntil(ChatFacade& game, std::vector<NetChatRoomTask*> tasks, std::vector<std::string>* events,
               const std::function<bool()>& condition, int ms) {
    return NetSocketTest::WaitFor(
        [&] {
            for (auto* t : tasks) t->Step();
            for (auto& e : game.Take()) events->push_back(e);
            return condition();
        },
        ms);
}

bool Has(const std::vector<std::string>& events, const std::string& e) {
    return std::find(events.begin(), events.end(), e) != events.end();
}

TEST(NetChatRoomTest, TwoPlayersTalkThroughTheChatServer) {
    VelmoraChat::ChatServer server;
    ASSERT_TRUE(server.Start({0})) << server.Error();
    const int32_t port = server.Ports()[0];
    const std::string savedHost = NetConfig::chatHost;
    NetConfig::chatHost = "127.0.0.1";
    {
        ChatFacade game;
        std::vector<std::string> events;
        NetChatRoomTask ann(port, 7, "Ann", game.Counts(), game.Lines());
        NetChatRoomTask bob(port, 8, "Bob", game.Counts(), game.Lines());
        // An empty text is dropped without using up the introduction.
        ann.Send("");
        ann.Send("hello");
        ASSERT_TRUE(StepUntil(game, {&ann}, &events, [&] { return Has(events, "line 7 [Ann] [hello]"); }, 3000));
        EXPECT_EQ(server.Received(), (std::vector<std::string>{":7:Ann:hello"}));
        bob.Send("hi");
        ASSERT_TRUE(StepUntil(game, {&ann, &bob}, &events,
                              [&] { return Has(events, "count " + std::to_string(port) + " 2") &&
                                           std::count(events.begin(), events.end(), "line 8 [Bob] [hi]") == 2; },
                              3000));
        EXPECT_EQ(server.PlayersIn(port), 2);
        bob.Send("a:b");
        ASSERT_TRUE(StepUntil(game, {&ann, &bob}, &events,
                              [&] { return std::count(events.begin(), events.end(), "line 8 [Bob] [a:b]") == 2; }, 3000));

        // Bob leaves: Ann hears the count; Bob's task ends at its step.
        bob.Disconnect();
        EXPECT_FALSE(bob.Step());
        ASSERT_TRUE(StepUntil(game, {&ann}, &events, [&] { return server.PlayersIn(port) == 1; }, 3000));

        // The server goes away: Ann's task notices the closed connection and ends.
        NetLogCapture log(DebugLevel::Notice, true);
        server.Stop();
        EXPECT_TRUE(NetSocketTest::WaitFor([&] { return !ann.Step(); }, 3000)) << "a closed connection ends the task";
    }
    NetConfig::chatHost = savedHost;
}

TEST(NetChatRoomTest, TheFacadeFindsReplacesAndEndsRooms) {
    VelmoraChat::ChatServer server;
    ASSERT_TRUE(server.Start({0, 0})) << server.Error();
    const std::string savedHost = NetConfig::chatHost;
    NetConfig::chatHost = "127.0.0.1";
    {
        VelmoraInitialize::Initialize();
        ASSERT_TRUE(QorNet::CreateInstance(false));
        QorNet* facade = QorNet::instance.load();
        std::vector<std::string> lines;
        auto onLine = [&](int32_t room, uint32_t id, const std::string&, const std::string& text) {
            lines.push_back(std::to_string(room) + ":" + std::to_string(id) + ":" + text);
        };
        const int32_t first = server.Ports()[0], second = server.Ports()[1];
        facade->ConnectToChatRoom(first, 3, "Cid", nullptr, onLine);
        facade->ConnectToChatRoom(second, 3, "Cid", nullptr, onLine);
        auto old = facade->FindChatRoomTask(first);
        ASSERT_TRUE(old);
        facade->ConnectToChatRoom(first, 3, "Cid", nullptr, onLine);
        EXPECT_TRUE(old->IsDisconnecting()) << "a second connection to a room replaces the first";
        facade->SendTextToChatRoom(second, "ahoy");
        facade->SendTextToChatRoom(12345, "nobody");  // no such room: nothing happens
        EXPECT_TRUE(NetSocketTest::WaitFor(
            [&] {
                facade->Update();
                return std::find(lines.begin(), lines.end(), std::to_string(second) + ":3:ahoy") != lines.end();
            },
            10000));
        facade->DisconnectFromChat(first);
        facade->DisconnectFromChat(second);
        EXPECT_TRUE(NetSocketTest::WaitFor([&] { return !facade->FindChatRoomTask(first) && !facade->FindChatRoomTask(second); },
                                           10000));
        QorNet::DestroyInstance();
    }
    NetConfig::chatHost = savedHost;
}

}  // namespace
