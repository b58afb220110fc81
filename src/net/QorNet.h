#pragma once
// The networking facade's machinery that every layer of the library relies on: the library
// clock, the log, and the queue of actions that library threads hand to the game thread,
// run once per frame. The game owns the one facade (static instance); its per-frame update
// drains the queue. The rest of the facade (sessions, tasks thread, events) builds on this.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "net/DebugLevel.h"
#include "net/NetEvent.h"

namespace Velmora {

class QorNet {
public:
    // One queued action and whether the application was paused when it was queued.
    struct GameAction {
        std::function<void()> action;
        bool inPaused = false;
    };
    using DebugLogEvent = NetEvent<int32_t, const std::string&>;

    // The single live facade, or none. Read from any thread; set by whoever creates the
    // facade, cleared when that facade is destroyed.
    static std::atomic<QorNet*> instance;

    // Construction restarts the library clock (its origin is the facade's construction).
    QorNet();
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
    bool IsApplicationPaused() const;
    bool IsDestroyed() const;

    // Handlers of every log line that passes the level filter; add and remove on the game
    // thread only.
    DebugLogEvent customLog;

private:
    friend struct QorNetTestAccess;

    static constexpr int32_t maxQueuedWhilePaused = 1024;

    // Moves the clock's origin so that it reads `elapsedMs` now (tests of the 32-bit wrap).
    static void SetClockElapsedForTests(int64_t elapsedMs);

    std::atomic<bool> isDestroyed{false};
    std::atomic<bool> applicationIsPaused{false};
    mutable std::mutex threadMutex;  // guards gameThreadActions; always the innermost lock
    std::deque<GameAction> gameThreadActions;
    std::atomic<int32_t> queuedActionsCount{0};  // size of gameThreadActions, readable unlocked
    bool executingGameActionFromPaused = false;
};

}  // namespace Velmora
