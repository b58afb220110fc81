#pragma once
// A small chat server of our own for tests and local play: one room per TCP port on
// 127.0.0.1, frames of a four-character decimal length (blank-padded on the left) and a
// UTF-8 body. A client's first frame introduces it (":id:name:text"); every text it sends
// is relayed to everyone in its room, itself included, as ":id:name:text", and every
// arrival and departure tells the room its players count as ":CNT=n". Frames queued for a
// client in one pass leave in one write, so clients see several frames in one read. One
// thread of its own; owned by the test or by the tool's main.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VelmoraChat {

class ChatServer {
public:
    ChatServer() = default;
    ~ChatServer();
    ChatServer(const ChatServer&) = delete;
    ChatServer& operator=(const ChatServer&) = delete;

    // Listens on each port (0: any free port) and starts the thread; false with the reason
    // in Error() when a port cannot be opened.
    bool Start(const std::vector<int32_t>& ports);
    void Stop();
    // The ports listened on, in the order given.
    std::vector<int32_t> Ports() const { return ports; }
    const std::string& Error() const { return error; }
    // Players introduced in the room of `port` now.
    int32_t PlayersIn(int32_t port) const;
    // Every body the server received, in order (for tests).
    std::vector<std::string> Received() const;

    // A frame around `body`, as both sides write it.
    static std::string Frame(const std::string& body);

private:
    struct Client {
        int fd = -1;
        int32_t room = 0;
        bool introduced = false;
        std::string id;
        std::string name;
        std::string in;   // received bytes not yet framed
        std::string out;  // frames waiting to leave
    };
    static constexpr size_t maxBody = 512;

    void Run();
    void Accept(int listener, int32_t room);
    // False when the client is to be dropped.
    bool ReadFrom(Client& client);
    void OnBody(Client& client, const std::string& body);
    void TellCount(int32_t room);
    void Drop(size_t index);

    std::vector<int> listeners;
    std::vector<int32_t> ports;
    std::vector<Client> clients;
    int wakeRead = -1, wakeWrite = -1;
    std::thread thread;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;  // guards what the test reads: counts and received bodies
    std::map<int32_t, int32_t> counts;
    std::vector<std::string> received;
    std::string error;
};

}  // namespace VelmoraChat
