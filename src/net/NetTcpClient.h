#pragma once
// A TCP client connection of the sockets layer that never blocks its caller: the connect
// runs in the background (a host name is resolved on a thread of its own) and is polled,
// writes take what the socket accepts now and keep the rest, reads take what has arrived.
// The chat rooms use it from the tasks thread, which steps every task under one lock and
// must not wait on the network. Owned by its user; the socket closes with it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Velmora {

class NetHostLookup;

class NetTcpClient {
public:
    enum class State { Connecting, Connected, Failed, Closed };

    NetTcpClient() = default;
    ~NetTcpClient();
    NetTcpClient(const NetTcpClient&) = delete;
    NetTcpClient& operator=(const NetTcpClient&) = delete;

    // Starts connecting to host:port; the connection must be established within
    // connectTimeoutMs. False (with Error()) when it cannot even start.
    bool StartConnect(const std::string& host, int32_t port, int32_t connectTimeoutMs);
    // Advances the connect; the state after it.
    State Poll();
    State GetState() const { return state; }
    const std::string& Error() const { return error; }

    // Queues bytes and sends what the socket takes now; false (Failed) on an error or
    // when queued bytes could not leave for writeTimeoutMs.
    bool Write(const uint8_t* data, size_t length, int32_t writeTimeoutMs);
    // Sends more of what is queued; same rules as Write.
    bool Flush(int32_t writeTimeoutMs);
    bool HasPendingWrite() const { return pendingOffset < pending.size(); }

    // Appends what has arrived to `out` (at most maxBytes); the count read. An orderly
    // close by the peer turns the state to Closed, an error to Failed.
    size_t Read(std::vector<uint8_t>& out, size_t maxBytes);

    void Close();

private:
    bool BeginSocketConnect(uint32_t addressNetworkOrder);
    void Fail(const std::string& text);

    State state = State::Failed;
    int fd = -1;
    int32_t port = 0;
    std::string error;
    std::chrono::steady_clock::time_point connectDeadline;
    std::shared_ptr<NetHostLookup> resolver;  // a name lookup still running, or none
    std::vector<uint8_t> pending;        // bytes accepted by Write, not yet sent
    size_t pendingOffset = 0;
    std::chrono::steady_clock::time_point lastProgress;
};

}  // namespace Velmora
