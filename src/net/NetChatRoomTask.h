#pragma once
// The client of one chat room: a task of the facade's tasks thread that connects to the
// chat server on the room's TCP port, sends the queued texts as length-prefixed frames
// (the first one introducing the player) and hands every frame that arrives to the game
// thread as a players count or a chat line. Nothing here waits on the network: the
// connect and the writes run in the background with time-outs, so the tasks lock that a
// step holds is never held across a wait. Made and registered by QorNet::ConnectToChatRoom.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/NetTask.h"

namespace Velmora {

class NetTcpClient;

class NetChatRoomTask : public NetTask {
public:
    using ChangedPlayersCallback = std::function<void(int32_t port, int32_t playersCount)>;
    using ChatCallback =
        std::function<void(int32_t port, uint32_t playerId, const std::string& playerName, const std::string& chat)>;

    static constexpr int32_t header_length = 4;
    static constexpr int32_t max_body_length = 512;
    // How long a connect may take, and how long queued bytes may wait to leave.
    static constexpr int32_t connectTimeoutMs = 5000;
    static constexpr int32_t writeTimeoutMs = 5000;
    // What one step reads at most, so that a flooding server cannot hold the tasks thread.
    static constexpr size_t maxReadPerStep = 64 * 1024;

    NetChatRoomTask(int32_t port, uint32_t playerID, std::string playerName,
                    ChangedPlayersCallback changedPlayersCallback, ChatCallback chatCallback);
    ~NetChatRoomTask() override;

    int32_t GetPort() const { return port; }
    // Any thread.
    void Send(const std::string& chat);
    void Disconnect() { disconnect.store(true); }
    bool IsDisconnecting() const { return disconnect.load(); }

    bool Step() override;
    std::string GetTaskName() const override { return "NetChatRoomTask"; }

    // The frame that carries `sendChat` (header and body); the first one of a connection
    // introduces the player. Exposed for the frame tests.
    std::vector<uint8_t> PrepareWriteStream(const std::string& sendChat);
    // Takes the complete frames at the front of the received bytes; the count delivered.
    int32_t ProcessReadStream();
    // Appends received bytes (what a read of the connection gives).
    void AppendReceived(const uint8_t* data, size_t length);
    // A received body: a players count or a chat line, queued for the game thread.
    void ProcessReadChat(const std::string& readChat);

private:
    void StepConnect();
    void StepSend();
    void StepReceive();

    int32_t port;
    uint32_t playerID;
    std::string playerName;  // without colons, which would move the receivers' split
    ChangedPlayersCallback changedPlayersCallback;
    ChatCallback chatCallback;
    std::deque<std::string> sendQueue;
    std::mutex sendMutex;
    std::atomic<bool> disconnect{false};
    bool firstSend = true;
    std::vector<uint8_t> readStream;  // received bytes; those before readPosition are consumed
    size_t readPosition = 0;
    bool readHeader = true;
    int32_t currBodySize = 0;
    std::unique_ptr<NetTcpClient> tcpClient;
};

}  // namespace Velmora
