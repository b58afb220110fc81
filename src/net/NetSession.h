#pragma once
// One peer's side of a session (the host or a joined client): its players, its delivery
// channels, its UDP socket and the tick that receives, times out, resends and sends, plus
// creating and joining, session control, the send operations, the dispatch of received
// packets and destruction. Created by the facade (or a test) and shared with the game; the
// session lock (threadMutex, a plain mutex) guards players, channels and session state.
//
// Lock rule: public operations take the lock themselves and must not be called with it
// held; everything the tick, the channels and the packet handlers run happens under one
// hold of the lock per phase and only calls the private forms, which expect it held.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "net/MasterPacketType.h"
#include "net/NatType.h"
#include "net/NetByteStream.h"
#include "net/NetDatagram.h"
#include "net/NetworkChannelType.h"
#include "net/PacketType.h"
#include "net/PacketTypeSession.h"
#include "net/SendTarget.h"
#include "net/SessionDestroyCause.h"

namespace Velmora {

class NetAddress;
class NetCreateSessionParams;
class NetEndPoint;
class NetJoinSessionParams;
class NetPlayer;
class NetSessionInfo;
class NetThread;
class NetUdpSocket;
class NetUPnP;
class QorNet;

class NetSession {
public:
    class NetChannel;
    class NetMasterQuery_GetPublicIP;
    class NetMasterQuery_Session;
    class NetSessionLANBroadcast;

    // A fragment waiting in the send queue: where its serialised bytes lie in its target's
    // list and whether it belongs to a SessionInitialize packet (such fragments are never
    // packed with others).
    struct SendPacketFragment {
        int32_t offset = 0;
        int32_t size = 0;
        bool sessionInitializeClass = false;
    };
    // The fragments queued for one target, their bytes back to back in one buffer (packed
    // fragments leave as one run of it); the buffers keep their room from tick to tick.
    struct SendQueueList {
        NetByteStream bytes{0};
        std::vector<SendPacketFragment> fragments;

        bool empty() const { return fragments.empty(); }
        size_t size() const { return fragments.size(); }
        void clear() {
            bytes.Clear();
            fragments.clear();
        }
    };
    // A player announced as leaving, destroyed at the end of the tick.
    struct PlayerForDestroy {
        int16_t playerID = 0;
        SessionDestroyCause cause = SessionDestroyCause::DestroyCalled;
    };

    // Who a send goes to: a group, one player id, or a list of ids.
    class Targets {
    public:
        Targets(SendTarget group) : value(group) {}
        Targets(int16_t playerID) : value(playerID) {}
        Targets(std::vector<int16_t> playersID) : value(std::move(playersID)) {}
        // The ids, with the session lock held; the second form fills ids (its room reused).
        std::vector<int16_t> Resolve(NetSession& session) const;
        void Resolve(NetSession& session, std::vector<int16_t>& ids) const;

    private:
        std::variant<SendTarget, int16_t, std::vector<int16_t>> value;
    };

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
    // Receive and send buffers asked of the system for a session socket: a 1 MB packet
    // leaves as about 2,200 datagrams in one tick and must fit until the peer's next tick
    // reads them (the system's default of about 200 KB drops most of them).
    static constexpr int32_t socketBufferBytes = 4 * 1024 * 1024;
    // How many ports from the asked one a set-up tries.
    static constexpr int32_t portTries = 11;

    NetSession();
    // Stops the socket thread (waits for it) and closes the socket.
    ~NetSession();
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // ---- Set-up (game thread) ----
    // Hosts a new session; false when none of the 11 ports could be opened. The port
    // field of the parameters ends at the port in use (or one past the last tried).
    bool CreateSession(NetCreateSessionParams& sessionParams);
    // Joins the host of joinParams; false when none of the 11 ports could be opened.
    bool JoinSession(NetJoinSessionParams& joinParams);
    // A short-lived host that only learns this device's public address and NAT type.
    bool CreateNatDiscoveryInternalSession();
    // The NAT type an earlier start-up found on the current private address.
    static bool GetPrevNatDiscovery(NatType& natType);
    // Before a set-up: the session runs no thread of its own; whoever owns it calls
    // Service every tick (the start-up phase runs in the first call). Tests and tools.
    void SetSteppedByOwner(bool value) { steppedByOwner = value; }

    // ---- Queries ----
    void VerifyValid() const;
    bool IsGracefulDestroying() const { return isGracefulDestroying; }
    bool IsDestroying() const { return isDestroying; }
    bool IsDestroyed() const { return isDestroyed; }
    bool IsAnyDestroying() const { return isGracefulDestroying || isDestroying || isDestroyed; }
    bool IsServer() const;
    bool IsClient() const;
    bool IsInternalNatDiscovery() const { return isInternalNatDiscovery; }
    bool IsConnected() const;
    bool IsNewPlayersDisabled() const { return disabledNewPlayers; }
    bool IsHostMigrationEnabled() const { return enabledHostMigration; }
    NatType GetNatType() const { return natType; }
    int32_t GetCurrentThreadTimeInMs() const { return currentThreadTimeMs; }
    int32_t GetSocketPort() const { return socketPort; }
    int16_t GetNextMigratingHostID() const { return nextMigratingHostID; }
    // Copies, taken under the lock; empty records when the session has none.
    NetSessionInfo GetSessionInfo();
    NetCreateSessionParams GetSessionParams();
    std::string GetPublicIP();
    uint8_t GetPlayersCount();
    std::vector<int16_t> GetPlayersIDs();
    std::vector<uint32_t> GetPlayersAccountsUIDs();
    std::shared_ptr<NetPlayer> GetPlayerByID(int16_t id);
    int32_t GetPlayerRTTByID(int16_t id);
    bool IsPlayerRemoved(int16_t id);
    std::shared_ptr<NetPlayer> GetLocalPlayer();
    std::shared_ptr<NetPlayer> GetServerPlayer();
    int16_t GetSessionKey() const;
    // The ids of a group, in player-list order.
    std::vector<int16_t> GetPlayersIDFromTarget(SendTarget target);

    // ---- Players and channels ----
    void AddPlayer(std::shared_ptr<NetPlayer> player);
    void SetupInternalChannels();
    bool RegisterSessionChannel(int8_t id, NetworkChannelType type, int32_t priority);
    bool RegisterSessionChannelInternal(int8_t id, NetworkChannelType type, int32_t priority);
    // With the lock held, or on a session no other thread runs.
    NetChannel* GetNetworkChannel(int8_t id);
    void StartSocketThread();

    // ---- Session control (game thread) ----
    void DisableNewPlayers();
    void EnableHostMigration();
    void UpdateCustomParams(int32_t idx, const std::string& val);
    void UpdateConnectedDirectlyInfo();
    void UpdateNextMigratingHostID();
    void OnChangedPlayerID(NetPlayer& player);
    void OnRegisteredSessionInMasterServer(uint32_t masterSessionID, uint32_t masterSessionKey);
    void OnFailedToRegisterSessionInMasterServer();
    void OnMasterServerInvalidProtocolVersion(int32_t versionDiff);
    void RequestNewMasterServerSessionID();

    // ---- Ending ----
    void Destroy();
    void Destroy(SessionDestroyCause cause, int32_t customParam);
    void GracefulDestroy();
    void GracefulDestroy(SessionDestroyCause cause);
    // Game thread, each frame (the facade's update): completes a graceful leave.
    void StepGracefulDestroy();
    // Called by NetPlayer::Destroy only, with the lock held.
    void RemovePlayer(NetPlayer& player, SessionDestroyCause cause);

    // ---- The tick ----
    // One tick at `nowMs` on the library clock: receive, the channels, time-outs, probes,
    // sends, leaving players, keep-alive. Run by the socket thread every 10 ms, or by the
    // owner of a session stepped without its thread (the first call runs the start-up).
    void Service(int32_t nowMs);
    // Between two ticks, on the socket thread's early wake: receive, deliver and the first
    // sends of newly queued packets; no resends, time-outs, pings or keep-alives.
    void ServiceTraffic(int32_t nowMs);
    // One datagram as if it had arrived on the socket from endPoint (tests, fuzzing).
    void ReceiveDatagram(const NetEndPoint& endPoint, const std::vector<uint8_t>& bytes);

    // ---- The send family ----
    // Payload none, a byte array (its whole length) or a stream (its bytes 0 ..
    // GetLength()-1); the channel copies it, so the caller may reuse it at once.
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

private:
    friend class NetChannel;
    friend struct NetSessionTestAccess;

    // ---- Under the lock ----
    std::shared_ptr<NetPlayer> FindPlayer(int16_t id) const;
    // The same without taking a share of the record: for the per-fragment paths.
    NetPlayer* FindPlayerRecord(int16_t id) const;
    std::shared_ptr<NetPlayer> LocalPlayer() const;
    std::shared_ptr<NetPlayer> ServerPlayer() const;
    std::vector<int16_t> TargetIDs(SendTarget target) const;
    void TargetIDs(SendTarget target, std::vector<int16_t>& ids) const;
    bool IsRemoved(int16_t id) const;
    void InsertPlayer(std::shared_ptr<NetPlayer> player);
    bool InsertChannel(int8_t id, NetworkChannelType type, int32_t priority);
    // The six channels every session has: 255, 254, 253, 252, 251, 250.
    void InsertInternalChannels();
    void SendLocked(const int16_t* playersID, size_t playersCount, int32_t channelID, PacketType packetType,
                    const uint8_t* data, int32_t size);
    void SendLocked(const std::vector<int16_t>& playersID, int32_t channelID, PacketType packetType,
                    const uint8_t* data, int32_t size) {
        SendLocked(playersID.data(), playersID.size(), channelID, packetType, data, size);
    }
    // The public sends: the targets resolved, the packet queued, the socket thread woken.
    void SendQueued(const Targets& targets, int32_t channelID, PacketType packetType, const uint8_t* data,
                    int32_t size);
    void SendSession(const Targets& targets, PacketTypeSession type, const NetByteStream* payload);
    void SendSession(const Targets& targets, PacketClass cls, PacketTypeSession type, const NetByteStream* payload);
    void UpdateConnectedDirectlyInfoLocked();
    void UpdateNextMigratingHostIDLocked();
    void OnChangedPlayerIDLocked(NetPlayer& player);
    // Ends the socket thread's wait early (a packet was queued); with the lock held.
    void WakeSocketThread();
    // The tick's traffic steps, with the timed ones (LAN beacon, time-outs, pings, resends)
    // or without; false when the session stopped meanwhile.
    bool RunTick(int32_t nowMs, bool timedSteps);
    void StepPing();
    void StepTimeouts();
    void StepHostMigration();
    void StepPlayersForDestroy();
    void GracefulDestroyLocked(SessionDestroyCause cause);

    // Queues an action for the game thread that is dropped when the session went away.
    void RunOnGameThread(std::function<void(QorNet& facade)> action);
    // Queues Destroy(cause, customParam) once (isDestroySendToGameThread).
    void QueueDestroy(SessionDestroyCause cause, int32_t customParam);

    // ---- Set-up ----
    bool OpenSocketOnPorts(int32_t& port);
    bool CreateSocket(int32_t port);
    // Asks for socketBufferBytes on the socket and logs what the system granted.
    void RequestSocketBuffers();
    void SetUpHost(const NetCreateSessionParams& params, int32_t port);
    static int16_t NewSessionKey();
    void SocketThread();
    // The start-up phase: public address, registration, LAN beacon, the join request.
    // False for a NAT-discovery session, which ends here. Its steps follow.
    bool StartupPhase();
    // Which of the start-up's steps the host's or the client's parameters ask for.
    struct StartupSettings {
        bool getPublicAddress = false;
        bool openUPnP = false;
        bool registerOnMaster = false;
        bool broadcastOnLAN = false;
    };
    // The two candidates for the public address ("ip:port" or empty), carried across steps.
    struct StartupAddresses {
        std::string gatewayAddress;  // the gateway's external IP and mapped port
        std::string masterAddress;   // what the address server saw
        NatType masterNatType = NatType::PublicAddress;
    };
    StartupSettings ReadStartupSettings() const;
    // The tick time becomes the library clock's now (not on a session stepped by its owner).
    void StampStartupClock();
    // The address server's query on the session socket, or none when it cannot start.
    std::shared_ptr<NetMasterQuery_GetPublicIP> StartAddressQuery();
    // Waits for the query's end (cancels it when the session stops) and takes its results.
    void AwaitAddressQuery(NetMasterQuery_GetPublicIP& query, StartupAddresses& addresses);
    // Chooses the public address and NAT type from the two candidates and records them.
    void DecidePublicAddress(const StartupAddresses& addresses);
    // The NAT-discovery session's end: the mapping removed, the session destroyed.
    void EndNatDiscovery();
    // No public address from the address server: no keep-alives, no join relay.
    void ReportNoMasterAddress();
    void RegisterOnMasterServer(const std::string& masterAddress);
    void StartLANBroadcast();
    // The client's join request to the host; the join's timers start here.
    void SendJoinRequest();
    void SendRequestConnectHostToJoiningClient();
    void SendPingHostToJoiningClient(const NetAddress& clientAddress);
    void SendMasterDatagram(NetByteStream& stream, const NetEndPoint& endPoint, const char* what);
    // The tick's last steps: the keep-alive to the address server and the delayed players
    // count to the sessions server (host only).
    void StepKeepAliveToReplyIPServer(int32_t nowMs);
    void StepMasterPlayersCount(int32_t nowMs);
    // Under the lock, after the players changed: when the sessions server is to hear the count.
    void ScheduleMasterPlayersCountUpdate(bool added);
    // The info registered on the sessions server: what the game's callback presents for
    // the session's own, or a copy of it. Under the lock.
    NetSessionInfo SessionInfoForMasterServer() const;
    // A pause of the start-up phase on the socket thread (or the owner's thread).
    void WaitInStartup(int32_t ms);
    // The gateway's port mapping at start-up; the gateway address text ("ip:port") or empty.
    std::string StartupUPnP();
    // Removes the mapping (socket thread's end, or the end of a NAT discovery).
    void CloseUPnP();
    // Under the lock: the accounts of the players, in list order.
    std::vector<uint32_t> PlayersAccountsUIDs() const;
    void WriteJoinRequest(NetByteStream& stream, const NetPlayer& local);

    // ---- Datagrams and fragments (socket thread) ----
    void SendFragmentToPlayer(NetPlayer& targetPlayer, int8_t channelID, uint32_t packetNum, PacketType packetType,
                              int32_t packetSize, int16_t fragmentNum, int16_t fragmentsCount, const uint8_t* data,
                              int32_t length);
    void StepSendQueue();
    // Adds the datagram of a 7-byte header and a body to the tick's batch, towards the
    // route SendDataToPlayer chooses; the batch leaves in one SendMany at the end of the step.
    void SendDataToPlayer(NetPlayer& targetPlayer, bool sessionInitializeClass, const uint8_t* header,
                          const uint8_t* body, int32_t bodyLength, const std::shared_ptr<NetPlayer>& server);
    void StepReceive();
    void ReceiveData(const NetEndPoint& endPoint, NetByteStream& stream);
    void ReceiveMasterPacket(const NetEndPoint& endPoint, NetByteStream& stream);
    // Reads one fragment; false when the rest of the datagram cannot be read any more.
    bool ReceiveFragment(const NetEndPoint& endPoint, int16_t sourcePlayerID, int16_t targetPlayerID,
                         NetByteStream& stream);
    // The join admission for a RequestJoinToSession from a peer without id; returns the
    // id to deliver the fragment with, or none when it was refused or ignored.
    std::optional<int16_t> AdmitJoiningPlayer(const NetEndPoint& endPoint, const std::vector<uint8_t>& data,
                                              int32_t packetSize, int16_t fragmentsCount);
    void SendRefusal(const NetEndPoint& endPoint, PacketTypeSession refusal, int32_t value);
    // Whether a datagram claiming sourcePlayerID may come from endPoint.
    bool IsSourceEndPointAccepted(const NetEndPoint& endPoint, int16_t sourcePlayerID);
    // Whether a packet came from the player that hosts the session now.
    bool IsFromCurrentHost(int16_t fromPlayerID) const;

    // ---- Dispatch (under the lock, called by the channels) ----
    // A game packet's payload is taken for the game thread and data left with a spare
    // (emptied) buffer, if the queue had one; a session packet's is left to the caller.
    // Either way the caller reuses what data holds.
    void ReceivePacket(int16_t fromPlayerID, int8_t fromChannelID, NetworkChannelType channelType, uint32_t packetNum,
                       PacketType packetType, std::vector<uint8_t>&& data);
    void ReceivePacketSession_Ack(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_RequestJoinToSession(int16_t fromPlayerID);
    void ReceivePacketSession_Refuse(int16_t fromPlayerID, PacketTypeSession type, const std::vector<uint8_t>& data);
    void ReceivePacketSession_AgreedJoinedHost(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_PlayerJoined(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_PlayerDisconnected(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_PingRTTRequest(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_PingRTTReply(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_GracefulDestroyPlayer(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_SetSessionInfo(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_SetConnectedDirectlyWithAll(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_SetNextMigratingHostID(int16_t fromPlayerID, const std::vector<uint8_t>& data);
    void ReceivePacketSession_HostMigrated(int16_t fromPlayerID);

    std::atomic<bool> isGracefulDestroying{false};
    int32_t startGracefulDestroyingTimeMs = 0;
    std::atomic<SessionDestroyCause> gracefulDestroyingCause{SessionDestroyCause::DestroyCalled};
    std::atomic<bool> isDestroying{false};
    std::atomic<bool> isDestroyed{false};
    std::atomic<bool> isConnected{false};
    std::atomic<bool> isDestroySendToGameThread{false};
    std::atomic<bool> disabledNewPlayers{false};
    std::atomic<bool> enabledHostMigration{false};
    // Lives exactly as long as the session: an action waiting in the game-thread queue
    // holds it weakly and is dropped when the session went away before the queue ran.
    std::shared_ptr<int> aliveToken = std::make_shared<int>(0);
    std::unique_ptr<NetCreateSessionParams> sessionParams;
    std::unique_ptr<NetJoinSessionParams> joinParams;
    std::unique_ptr<NetSessionInfo> sessionInfo;
    std::shared_ptr<NetUdpSocket> socket;
    int32_t socketPort = 0;
    std::string publicIPPort;
    bool publicIPfromUPnP = false;
    // The gateway's mapping of socketPort, made at start-up and renewed and removed by the
    // socket thread (shared with its renewal tasks); none without UPnP.
    std::shared_ptr<NetUPnP> queryUPnP;
    std::atomic<NatType> natType{NatType::PublicAddress};
    std::unique_ptr<NetThread> socketThread;
    mutable std::mutex threadMutex;  // the session lock
    std::atomic<bool> stopThread{false};
    std::atomic<bool> threadStopped{false};
    std::atomic<bool> isServer{false};
    bool isInternalNatDiscovery = false;
    bool steppedByOwner = false;
    bool startupDone = false;
    std::vector<std::shared_ptr<NetPlayer>> players;  // sorted by id
    int16_t serverNextPlayerID = 1;
    std::vector<PlayerForDestroy> playersForDestroy;
    std::vector<int16_t> removedPlayers;                // sorted, never shortened
    std::vector<std::unique_ptr<NetChannel>> channels;  // by priority, highest first
    std::atomic<int32_t> currentThreadTimeMs{0};
    int16_t sessionKey = 0;
    NetByteStream streamWrite{2560};
    NetByteStream streamRead{2560};
    // Reads the payload of a session packet (an acknowledgement) without copying it out.
    NetByteStream streamPacket{2560};
    // Builds datagrams in StepSendQueue, which runs without the lock, so it cannot share
    // streamWrite with code running under the lock on another thread.
    NetByteStream streamSend{2560};
    int32_t startJoinToSessionTimeMs = 0;
    int32_t lastRequestConnectHostToClientTimeMs = 0;
    int32_t lastPingSendTimeMs = 0;
    std::vector<int16_t> sendTargetIDs;  // SendQueued's, under the lock
    std::map<int16_t, SendQueueList> sendQueue;  // socket thread only
    // StepSendQueue's own, reused from tick to tick: the lists taken out of the queue, one
    // header per datagram and the batch handed to the socket, with the end points it names.
    std::map<int16_t, SendQueueList> sendingLists;
    std::vector<std::pair<std::shared_ptr<NetPlayer>, SendQueueList*>> sendWork;
    std::vector<std::array<uint8_t, datagramHeaderSize>> sendHeaders;
    std::vector<NetOutgoingDatagram> sendBatch;
    std::vector<std::shared_ptr<NetEndPoint>> sendEndPoints;
    // Socket thread: the tick about to run follows a wait that found nothing on the socket.
    bool skipReceive = false;
    // StepReceive's batch of received datagrams.
    std::vector<NetIncomingDatagram> receiveBatch;
    // The LAN beacon of a host created with broadcastSessionOnLAN (socket thread, under the lock).
    std::unique_ptr<NetSessionLANBroadcast> lanBroadcast;
    // The registration on the sessions server; forgotten once it has ended. Guarded by the
    // lock, except that the query itself runs on the tasks thread.
    std::shared_ptr<NetMasterQuery_Session> masterQuery;
    // When to tell the sessions server the new players count (0: nothing pending), and the
    // count last told. Under the lock.
    int32_t delayedUpdateMasterChangedPlayerCountTimeMs = 0;
    int32_t lastUpdatedMasterPlayersCount = 1;
    bool failedGetPublicIPFromMasterServer = false;
    int32_t masterServerInvalidProtocolVersion = 0;
    // The address server returned a public address at start-up (keep-alives go out).
    bool masterAddressReturned = false;
    // The address server's end point as the start-up's address query reached it (its host
    // may be a name); none before that query. Under its own lock.
    std::optional<NetEndPoint> addressServer;
    mutable std::mutex addressServerMutex;
    // The address server's end point: the one the start-up reached, else the configured host
    // when it is an address; none when the server is named but not yet reached.
    std::optional<NetEndPoint> AddressServerEndPoint() const;
    int32_t lastKeepAliveToReplyIPServerTimeMs = 0;
    std::atomic<int16_t> nextMigratingHostID{0};

    // The NAT type each private address's last start-up decided.
    static std::mutex prevNatTypeMutex;
    static std::map<std::string, NatType> prevNatType;
};

}  // namespace Velmora
