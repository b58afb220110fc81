#pragma once
// One peer's side of a session (the host or a joined client): its players, its delivery
// channels, its UDP socket and the socket thread that receives, resends and sends every
// tick, plus the send operations and the dispatch of received packets. Created and owned by
// the facade; the session lock (threadMutex, re-entrant) guards players and channels.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/NetByteStream.h"
#include "net/NetEvent.h"
#include "net/NetworkChannelType.h"
#include "net/PacketType.h"
#include "net/SendTarget.h"

namespace Velmora {

class NetCreateSessionParams;
class NetEndPoint;
class NetPlayer;
class NetSessionInfo;
class NetThread;
class NetUdpSocket;

class NetSession {
public:
    class NetChannel;

    // A fragment waiting in the send queue: its serialised bytes and whether it belongs to a
    // SessionInitialize packet (such fragments are never packed with others).
    struct SendPacketFragment {
        std::vector<uint8_t> data;
        bool sessionInitializeClass = false;
    };

    // Who a send goes to: a group, one player id, or a list of ids.
    class Targets {
    public:
        Targets(SendTarget group) : value(group) {}
        Targets(int16_t playerID) : value(std::vector<int16_t>{playerID}) {}
        Targets(std::vector<int16_t> playersID) : value(std::move(playersID)) {}
        std::vector<int16_t> Resolve(NetSession& session) const;

    private:
        std::variant<SendTarget, std::vector<int16_t>> value;
    };

    // Game packets: (session, sender id, channel id, packet number within its class, payload).
    using ReceivePacketEvent = NetEvent<NetSession*, int16_t, int8_t, int16_t, const std::vector<uint8_t>&>;

    static constexpr int8_t channelIDSessionReliable = -1;           // 255
    static constexpr int8_t channelIDSessionUnreliableOrdered = -2;  // 254
    static constexpr int8_t channelIDSessionUnreliable = -3;         // 253
    static constexpr int8_t channelIDCustomReliable = -4;            // 252
    static constexpr int8_t channelIDCustomUnreliableOrdered = -5;   // 251
    static constexpr int8_t channelIDCustomUnreliable = -6;          // 250

    static constexpr int32_t maxPacketSize = 512;       // bytes per datagram
    static constexpr int32_t maxPacketDataSize = 480;   // payload bytes per fragment
    static constexpr int32_t datagramHeaderSize = 7;    // key, source, target, count
    static constexpr int32_t maxPackedFragmentsBytes = maxPacketSize - datagramHeaderSize;  // 505
    static constexpr int32_t maxFragmentsPerDatagram = 255;
    static constexpr int32_t fragmentHeaderSize = 20;   // a fragment is 20 + n bytes
    static constexpr uint16_t masterSignature = 6515;
    static constexpr uint16_t masterProtocolVersion = 5;

    NetSession();
    // Stops the socket thread (waits for it) and closes the socket.
    ~NetSession();
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // Queries (see each Part of the session for which take the lock).
    void VerifyValid() const;
    bool IsGracefulDestroying() const { return isGracefulDestroying; }
    bool IsDestroying() const { return isDestroying; }
    bool IsDestroyed() const { return isDestroyed; }
    bool IsAnyDestroying() const { return isGracefulDestroying || isDestroying || isDestroyed; }
    bool IsServer() const;
    bool IsClient() const;
    bool IsInternalNatDiscovery() const { return isInternalNatDiscovery; }
    bool IsConnected() const { return isConnected; }
    bool IsNewPlayersDisabled() const { return disabledNewPlayers; }
    bool IsHostMigrationEnabled() const { return enabledHostMigration; }
    int32_t GetCurrentThreadTimeMs() const { return currentThreadTimeMs; }
    std::string GetPublicIP();
    uint8_t GetPlayersCount();
    std::vector<int16_t> GetPlayersIDs();
    std::vector<uint32_t> GetPlayersAccountsUIDs();
    std::shared_ptr<NetPlayer> GetPlayerByID(int16_t id);
    int32_t GetPlayerRTTByID(int16_t id);
    bool IsPlayerRemoved(int16_t id);
    std::shared_ptr<NetPlayer> GetLocalPlayer();
    std::shared_ptr<NetPlayer> GetServerPlayer();
    int16_t GetSessionKey() const { return sessionKey; }
    // The ids of a group, in player-list order.
    std::vector<int16_t> GetPlayersIDFromTarget(SendTarget target);

    // Set-up.
    void AddPlayer(std::shared_ptr<NetPlayer> player);
    void SetupInternalChannels();
    bool RegisterSessionChannel(int8_t id, NetworkChannelType type, int32_t priority);
    bool RegisterSessionChannelInternal(int8_t id, NetworkChannelType type, int32_t priority);
    NetChannel* GetNetworkChannel(int8_t id);
    void StartSocketThread();

    // The send family. Payload none, a byte array (its whole length) or a stream (its bytes
    // 0 .. GetLength()-1); the channel copies it, so the caller may reuse it at once.
    void Send(const Targets& targets, int32_t channelID, PacketType packetType);
    void Send(const Targets& targets, int32_t channelID, PacketType packetType, const std::vector<uint8_t>& data);
    void Send(const Targets& targets, int32_t channelID, PacketType packetType, const NetByteStream& data);
    void Send(const Targets& targets, int32_t channelID, int16_t packetType);
    void Send(const Targets& targets, int32_t channelID, int16_t packetType, const std::vector<uint8_t>& data);
    void Send(const Targets& targets, int32_t channelID, int16_t packetType, const NetByteStream& data);
    void SendR(const Targets& targets, int16_t packetType);
    void SendR(const Targets& targets, int16_t packetType, const std::vector<uint8_t>& data);
    void SendR(const Targets& targets, int16_t packetType, const NetByteStream& data);
    void SendUO(const Targets& targets, int16_t packetType);
    void SendUO(const Targets& targets, int16_t packetType, const std::vector<uint8_t>& data);
    void SendUO(const Targets& targets, int16_t packetType, const NetByteStream& data);
    void SendU(const Targets& targets, int16_t packetType);
    void SendU(const Targets& targets, int16_t packetType, const std::vector<uint8_t>& data);
    void SendU(const Targets& targets, int16_t packetType, const NetByteStream& data);

    // Dispatch of a complete packet (socket thread, lock held, called by the channels).
    void ReceivePacket(int16_t fromPlayerID, int8_t fromChannelID, NetworkChannelType channelType, uint32_t packetNum,
                       PacketType packetType, std::vector<uint8_t> data);

    // The fragment layer (socket thread).
    void SendFragmentToPlayer(NetPlayer& targetPlayer, int8_t channelID, uint32_t packetNum, PacketType packetType,
                              int32_t packetSize, int16_t fragmentNum, int16_t fragmentsCount,
                              const std::vector<uint8_t>& data);
    void StepSendQueue();
    void SendDataToPlayer(NetPlayer& targetPlayer, bool sessionInitializeClass, const NetByteStream& stream);
    void StepReceive();
    void ReceiveData(const NetEndPoint& endPoint, NetByteStream& stream);

    // Raised on the game thread for each game packet (the facade forwards it to the game).
    ReceivePacketEvent receivePacket;

private:
    friend struct NetSessionTestAccess;

    void SocketThread();
    void StepPing();
    // Reads one fragment; false when the rest of the datagram cannot be read any more.
    bool ReceiveFragment(const NetEndPoint& endPoint, int16_t sourcePlayerID, int16_t targetPlayerID,
                         NetByteStream& stream);
    // The join admission for a RequestJoinToSession from a peer without id; returns the
    // id to deliver the fragment with, or none when it was refused or ignored.
    std::optional<int16_t> AdmitJoiningPlayer(const NetEndPoint& endPoint, const std::vector<uint8_t>& data,
                                              int16_t fragmentsCount);
    // Whether a datagram claiming sourcePlayerID may come from endPoint.
    bool IsSourceEndPointAccepted(const NetEndPoint& endPoint, int16_t sourcePlayerID);
    // Whether a control packet that only the host may send came from the current host.
    bool IsFromCurrentHost(int16_t fromPlayerID);
    std::shared_ptr<NetPlayer> FindPlayer(int16_t id);
    void ReceivePacketSession_Ack(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_PingRTTRequest(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_PingRTTReply(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void SendCore(const std::vector<int16_t>& playersID, int32_t channelID, PacketType packetType,
                  const uint8_t* data, int32_t size);

    std::atomic<bool> isGracefulDestroying{false};
    std::atomic<bool> isDestroying{false};
    std::atomic<bool> isDestroyed{false};
    // Lives exactly as long as the session: a game packet waiting in the game-thread queue
    // holds it weakly and is dropped when the session went away before the queue ran.
    std::shared_ptr<int> aliveToken = std::make_shared<int>(0);
    std::atomic<bool> isConnected{false};
    std::atomic<bool> disabledNewPlayers{false};
    std::atomic<bool> enabledHostMigration{false};
    std::unique_ptr<NetCreateSessionParams> sessionParams;
    std::unique_ptr<NetSessionInfo> sessionInfo;
    std::shared_ptr<NetUdpSocket> socket;
    int32_t socketPort = 0;
    std::string publicIPPort;
    std::unique_ptr<NetThread> socketThread;
    std::recursive_mutex threadMutex;  // the session lock
    std::atomic<bool> stopThread{false};
    std::atomic<bool> threadStopped{false};
    bool isServer = false;
    bool isInternalNatDiscovery = false;
    std::vector<std::shared_ptr<NetPlayer>> players;  // sorted by id
    int16_t serverNextPlayerID = 1;
    std::vector<int16_t> removedPlayers;              // sorted, never shortened
    std::vector<std::unique_ptr<NetChannel>> channels;  // by priority, highest first
    std::atomic<int32_t> currentThreadTimeMs{0};
    int16_t sessionKey = 0;
    NetByteStream streamWrite{2560};
    NetByteStream streamRead{2560};
    // Builds datagrams in StepSendQueue, which runs without the lock, so it cannot share
    // streamWrite with code running under the lock on another thread.
    NetByteStream streamSend{2560};
    int32_t lastPingSendTimeMs = 0;
    std::map<int16_t, std::vector<SendPacketFragment>> sendQueue;  // socket thread only
};

}  // namespace Velmora
