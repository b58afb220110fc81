#pragma once
// The single entry point of the networking library: the library clock, the log, the queue
// of actions that library threads hand to the game thread, the sessions the game creates
// or joins, the tasks thread and the events through which everything reaches the game.
// One facade exists at a time (static instance), made by CreateInstance; the game's owner
// object calls Update once per frame and DestroyInstance when it goes.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/DebugLevel.h"
#include "net/NatType.h"
#include "net/NetEvent.h"
#include "net/SessionDestroyCause.h"

namespace Velmora {

class NetCreateSessionParams;
class NetJoinSessionParams;
class NetChatRoomTask;
class NetLANDiscoveryParams;
class NetSessionInfo;
class NetSession;
class NetTask;
class NetThread;

class QorNet {
public:
    class NetworkSessionLANDiscovery;
    class NetMasterQuery_GetSessions;
    // One queued action and whether the application was paused when it was queued.
    struct GameAction {
        std::function<void()> action;
        bool inPaused = false;
    };
    using DebugLogEvent = NetEvent<int32_t, const std::string&>;
    using VoidEvent = NetEvent<>;
    using NetSessionEvent = NetEvent<NetSession*>;
    using NetSessionShortEvent = NetEvent<NetSession*, int16_t>;
    using NetSessionIntEvent = NetEvent<NetSession*, int32_t>;
    using NetSessionDestroyCauseEvent = NetEvent<NetSession*, SessionDestroyCause, int32_t>;
    using PlayerDestroyCauseEvent = NetEvent<NetSession*, int16_t, SessionDestroyCause>;
    // (session, sender id, channel id, packet number within its class, payload).
    using PacketEvent = NetEvent<NetSession*, int16_t, int8_t, int16_t, const std::vector<uint8_t>&>;
    using NetSessionInfoEvent = NetEvent<const NetSessionInfo&>;
    using IntBoolEvent = NetEvent<int32_t, bool>;
    using BoolBoolIntEvent = NetEvent<bool, bool, int32_t>;
    // The game's filter of LAN sessions: true keeps the session. Runs on a receive worker
    // thread, so it must not touch state of the game thread.
    using LANFilterCallback = std::function<bool(const NetSessionInfo& info, const std::shared_ptr<void>& filterParams)>;

    // The single live facade, or none. Read from any thread; set by whoever creates the
    // facade, cleared when that facade is destroyed.
    static std::atomic<QorNet*> instance;

    // Construction restarts the library clock (its origin is the facade's construction).
    // A facade made directly (tests) runs no tasks thread; CreateInstance starts it.
    QorNet();
    // Destroy(), then joins the tasks thread.
    ~QorNet();
    QorNet(const QorNet&) = delete;
    QorNet& operator=(const QorNet&) = delete;

    // Milliseconds since the clock's origin, truncated to 32 signed bits (wraps after about
    // 24.8 days). Any thread. Every time stamp and time-out of the library uses it.
    static int32_t GetCurrentTimeInMs();
    // laterMs - earlierMs in wrapping 32-bit arithmetic: right across the wrap of the clock,
    // and never a signed overflow. Compare time stamps only through it.
    static int32_t GetTimeDiffMs(int32_t laterMs, int32_t earlierMs);

    // Logging, any thread. Log writes a line of `level` when NetConfig::debugLevel is at
    // least `level`: to the host's normal log (NetConfig::outputToDefaultLog), and to the
    // customLog handlers through the game-thread queue. LogError does the same at level
    // Errors, writing to the host's error log whatever outputToDefaultLog says.
    static void Log(DebugLevel level, const std::string& str);
    static void LogError(const std::string& str);
    // The library's own lines: "#Velmora " + str, only when NetConfig::debugInternalLog is on.
    static void InternalLog(DebugLevel level, const std::string& str);
    // "#Velmora ERROR " + str, whatever debugInternalLog says.
    static void InternalLogError(const std::string& str);
    // Whether InternalLog at `level` writes anything now: the per-packet paths build their
    // text only then.
    static bool InternalLogWanted(DebugLevel level);

    // Any thread: appends an action to the game-thread queue (strict FIFO over all
    // producers), marked with whether the application is paused now.
    void RunOnGameThread(std::function<void()> action);
    // Game thread: runs queued actions, oldest first, until the queue is empty, each outside
    // the lock; actions queued meanwhile (by other threads or by the actions) run in the
    // same call. An action that throws ends the drain; the rest waits for the next call.
    void StepGameThreadActions();
    // Any thread, no lock: the application is paused and more than 1024 actions wait. The
    // sessions then drop unreliable game packets instead of queueing them.
    bool IsPausedAndExhausedGameThread() const;
    // Inside a queued action: whether it was queued while the application was paused.
    bool IsExecutingGameActionFromPaused() const;
    // Logs "QorNet.VerifyValid: not valid" when the facade is destroyed; callers go on.
    void VerifyValid() const;

    // The application was paused (true) or resumed (false); game thread.
    void OnApplicationPause(bool pause);
    void OnApplicationFocus(bool focus);
    void OnApplicationQuit();
    bool IsApplicationPaused() const;
    bool IsApplicationQuiting() const { return applicationIsQuiting.load(); }

    // ---- Lifetime (game thread) ----
    // Makes the facade when none exists: it becomes instance and starts its tasks thread,
    // and the host's owner object is made (NetHooks::createFacadeOwner, kept across scene
    // loads when asked). False, creating nothing, while an instance exists.
    static bool CreateInstance(bool dontDestroyOnLoad);
    // The owner object went: Destroy() if not done, then the facade made by CreateInstance
    // is freed and instance cleared.
    static void DestroyInstance();
    // Once per frame: the game-thread queue, then the graceful ends of sessions.
    void Update();
    // Sessions tell their peers first; when none is left the facade destroys itself.
    void GracefulDestroy();
    // Destroys every session and stops the tasks thread at once.
    void Destroy();
    bool IsGracefulDestroying() const { return isGracefulDestroying.load(); }
    bool IsDestroying() const { return isDestroying.load(); }
    bool IsDestroyed() const;
    bool IsAnyDestroying() const { return IsGracefulDestroying() || IsDestroying() || IsDestroyed(); }

    // ---- Sessions (game thread) ----
    // A hosted or joining session, kept in the list; none (not kept) when it could not
    // open a socket. The port field of the parameters ends at the port in use.
    std::shared_ptr<NetSession> CreateSession(NetCreateSessionParams& sessionParams);
    std::shared_ptr<NetSession> JoinSession(NetJoinSessionParams& joinParams);
    int32_t GetSessionsCount() const;
    std::shared_ptr<NetSession> GetSessionAtIndex(int32_t idx) const;
    void AddSession(std::shared_ptr<NetSession> session);
    // Takes a destroyed session out of the list and returns the list's hold on it.
    std::shared_ptr<NetSession> RemoveSession(NetSession* session);
    static std::string GetPrivateIP();

    // ---- Finding sessions (game thread) ----
    // Listens for the beacons of LAN hosts (a running search is replaced): lanDiscoveryFound
    // for each beacon kept, lanDiscoveryTimeout at the end. A filter of none keeps all.
    void DiscoverSessionOnLAN(const NetLANDiscoveryParams& discoverParams, LANFilterCallback filterCallback = nullptr,
                              std::shared_ptr<void> filterParams = nullptr);
    // The running search ends without its time-out event; its sockets go at the next frame.
    void StopSessionOnLANDiscovery();
    // Asks the sessions server for up to maxSessionsCount sessions after the given id
    // (0: from the start), with this network's NAT type, learnt first when none is known:
    // receivedMasterServerSession for each, finishedReceiveMasterServerSessions at the end.
    void GetMasterServerSessions(const std::string& filterParams, uint32_t lastReceivedMasterSessionID,
                                 uint8_t maxSessionsCount);
    // Cancels the list (and a list waiting for the NAT discovery) without its end event.
    void StopGettingMasterServerSessions();

    // ---- Chat rooms (any thread; the game calls them from the game thread) ----
    // A connection to the chat room on `port` of the configured chat host (an older one to
    // that port is asked to disconnect first); both callbacks run on the game thread.
    void ConnectToChatRoom(int32_t port, uint32_t playerID, const std::string& playerName,
                           std::function<void(int32_t, int32_t)> changedPlayersCallback,
                           std::function<void(int32_t, uint32_t, const std::string&, const std::string&)> chatCallback);
    // Queues the text on the room's connection; nothing when there is none.
    void SendTextToChatRoom(int32_t port, const std::string& chat);
    // The room's connection closes at its next step.
    void DisconnectFromChat(int32_t port);
    // The first chat task of `port` in list order (one asked to disconnect still counts
    // until the tasks thread removes it), or none.
    std::shared_ptr<NetChatRoomTask> FindChatRoomTask(int32_t port) const;

    // ---- Tasks (any thread) ----
    void AddThreadTask(std::shared_ptr<NetTask> task);
    void RemoveThreadTask(const std::shared_ptr<NetTask>& task);
    int32_t GetThreadTasksCount() const;

    // Events, fired on the game thread (destroyingNetworking and destroyedNetworking run
    // inside Destroy). Add and remove handlers on the game thread only.
    VoidEvent destroyingNetworking;
    VoidEvent destroyedNetworking;
    NetSessionDestroyCauseEvent destroyedSession;
    PacketEvent receivePacket;
    NetSessionEvent joinSessionCompleted;
    NetSessionShortEvent hostMigrated;
    NetSessionShortEvent playerJoined;
    PlayerDestroyCauseEvent playerDisconnected;
    NetSessionEvent failedRegisterSessionInMasterServer;
    NetSessionIntEvent masterServerInvalidProtocolVersion;
    NetSessionInfoEvent lanDiscoveryFound;
    IntBoolEvent lanDiscoveryTimeout;
    NetSessionInfoEvent receivedMasterServerSession;
    BoolBoolIntEvent finishedReceiveMasterServerSessions;

    // Handlers of every log line that passes the level filter; add and remove on the game
    // thread only.
    DebugLogEvent customLog;

private:
    friend struct QorNetTestAccess;
    friend class NetSession;

    static constexpr int32_t maxQueuedWhilePaused = 1024;

    // A received game packet waiting in the game-thread queue for the receivePacket
    // handlers: a plain record rather than a callable, so that queueing one allocates
    // nothing; its payload buffer comes back to sparePayloads once the handlers ran.
    struct GamePacket {
        NetSession* session = nullptr;
        std::weak_ptr<int> alive;  // the session's token: dropped with the session
        int16_t fromPlayerID = 0;
        int8_t channelID = 0;
        int16_t number = 0;
        std::vector<uint8_t> payload;
    };
    struct QueuedEntry {
        GameAction action;
        GamePacket packet;
        bool isPacket = false;
    };

    // Any thread: queues a packet like an action; spare receives an empty buffer from the
    // pool of delivered payloads, when there is one, for the caller's next packet.
    void QueuePacket(GamePacket&& packet, std::vector<uint8_t>& spare);
    // Under threadMutex: appends to the ring, which doubles when full.
    void PushLocked(QueuedEntry&& entry);
    void DeliverPacket(const GamePacket& packet);

    // Moves the clock's origin so that it reads `elapsedMs` now (tests of the 32-bit wrap).
    static void SetClockElapsedForTests(int64_t elapsedMs);

    void StartTasksThread();
    // The per-frame steps of the LAN search and of a list waiting for the NAT discovery.
    void StepDiscovery();
    void StartGetSessionsQuery(NatType natType);
    void MasterCommThread();
    void StepGracefulDestroy();
    std::string ThreadTaskNames();

    std::atomic<bool> isGracefulDestroying{false};
    std::atomic<bool> isDestroying{false};
    std::atomic<bool> isDestroyed{false};
    std::atomic<bool> applicationIsQuiting{false};
    std::atomic<bool> applicationIsPaused{false};
    std::vector<std::shared_ptr<NetSession>> sessions;  // in creation order
    // Game thread: the LAN search, the session list, the NAT discovery a list waits for and
    // that list's parameters.
    std::shared_ptr<NetworkSessionLANDiscovery> lanDiscovery;
    std::shared_ptr<NetMasterQuery_GetSessions> getSessionsQuery;
    std::shared_ptr<NetSession> internalNatDiscoverySession;
    // Discoveries no list waits for any more, kept until they have ended by themselves
    // (their socket thread still runs: dropping the last hold would free it under it).
    std::vector<std::shared_ptr<NetSession>> abandonedNatDiscoverySessions;
    std::string getSessionsFilterParams;
    uint32_t getSessionsLastReceivedMasterSessionID = 0;
    uint8_t getSessionsMaxSessionsCount = 0;
    std::unique_ptr<NetThread> tasksThread;
    std::atomic<bool> stopTasksThread{false};
    std::atomic<bool> tasksThreadStopped{false};
    mutable std::recursive_mutex tasksMutex;  // guards threadTasks; held for a whole pass
    std::vector<std::shared_ptr<NetTask>> threadTasks;
    // The facade CreateInstance made, freed by DestroyInstance.
    static std::unique_ptr<QorNet> created;
    mutable std::mutex threadMutex;  // guards the queue and the spare payloads; always the innermost lock
    // The game-thread queue: a ring of reused entries (queueHead the oldest, queueCount of them).
    std::vector<QueuedEntry> queue;
    size_t queueHead = 0;
    size_t queueCount = 0;
    std::vector<std::vector<uint8_t>> sparePayloads;
    std::atomic<int32_t> queuedActionsCount{0};  // queueCount, readable unlocked
    bool executingGameActionFromPaused = false;
};

}  // namespace Velmora
