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
#include "net/NetEvent.h"
#include "net/SessionDestroyCause.h"

namespace Velmora {

class NetCreateSessionParams;
class NetJoinSessionParams;
class NetSession;
class NetTask;
class NetThread;

class QorNet {
public:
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

    // Handlers of every log line that passes the level filter; add and remove on the game
    // thread only.
    DebugLogEvent customLog;

private:
    friend struct QorNetTestAccess;

    static constexpr int32_t maxQueuedWhilePaused = 1024;

    // Moves the clock's origin so that it reads `elapsedMs` now (tests of the 32-bit wrap).
    static void SetClockElapsedForTests(int64_t elapsedMs);

    void StartTasksThread();
    void MasterCommThread();
    void StepGracefulDestroy();
    std::string ThreadTaskNames();

    std::atomic<bool> isGracefulDestroying{false};
    std::atomic<bool> isDestroying{false};
    std::atomic<bool> isDestroyed{false};
    std::atomic<bool> applicationIsQuiting{false};
    std::atomic<bool> applicationIsPaused{false};
    std::vector<std::shared_ptr<NetSession>> sessions;  // in creation order
    std::unique_ptr<NetThread> tasksThread;
    std::atomic<bool> stopTasksThread{false};
    std::atomic<bool> tasksThreadStopped{false};
    mutable std::recursive_mutex tasksMutex;  // guards threadTasks; held for a whole pass
    std::vector<std::shared_ptr<NetTask>> threadTasks;
    // The facade CreateInstance made, freed by DestroyInstance.
    static std::unique_ptr<QorNet> created;
    mutable std::mutex threadMutex;  // guards gameThreadActions; always the innermost lock
    std::deque<GameAction> gameThreadActions;
    std::atomic<int32_t> queuedActionsCount{0};  // size of gameThreadActions, readable unlocked
    bool executingGameActionFromPaused = false;
};

}  // namespace Velmora
