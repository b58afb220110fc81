#include "net/QorNet.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "net/NetSession.h"
#include "net/NetTask.h"
#include "net/NetThread.h"

namespace Velmora {

std::atomic<QorNet*> QorNet::instance{nullptr};

namespace {

// The game-thread queue's first room and the room it keeps once drained; delivered
// payloads kept for reuse, and the largest kept.
constexpr size_t minQueueRoom = 256;
constexpr size_t maxKeptQueueRoom = 16384;
constexpr size_t maxSparePayloads = 4096;
constexpr size_t maxSparePayloadBytes = 64 * 1024;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The origin of the library clock (the facade's startTime). It is process-wide so that the
// clock can be read on any thread without a facade; it starts at the first use and
// restarts when a facade is constructed. The monotonic clock is used rather than the wall
// clock so that a change of the system time cannot move time stamps or fire time-outs.
std::atomic<int64_t>& StartTime() {
    static std::atomic<int64_t> startTime{NowNs()};
    return startTime;
}

void WriteLine(const std::function<void(const std::string&)>& hook, const std::string& line) {
    if (hook) {
        hook(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// Queues the customLog handlers of the live facade, when it has any and is not destroyed.
void QueueCustomLog(int32_t level, const std::string& str) {
    QorNet* net = QorNet::instance.load();
    if (net == nullptr || !net->customLog.HasHandlers() || net->IsDestroyed()) return;
    net->RunOnGameThread([net, level, str] { net->customLog.Fire(level, str); });
}

}  // namespace

QorNet::QorNet() { StartTime().store(NowNs()); }

QorNet::~QorNet() {
    if (!isDestroying.load()) Destroy();
    QorNet* self = this;
    instance.compare_exchange_strong(self, nullptr);
}

int32_t QorNet::GetCurrentTimeInMs() {
    const int64_t elapsedMs = (NowNs() - StartTime().load()) / 1000000;
    // Conversion to a narrower signed type is modular (C++20): keeps the low 32 bits.
    return static_cast<int32_t>(elapsedMs);
}

void QorNet::SetClockElapsedForTests(int64_t elapsedMs) { StartTime().store(NowNs() - elapsedMs * 1000000); }

int32_t QorNet::GetTimeDiffMs(int32_t laterMs, int32_t earlierMs) {
    return static_cast<int32_t>(static_cast<uint32_t>(laterMs) - static_cast<uint32_t>(earlierMs));
}

void QorNet::Log(DebugLevel level, const std::string& str) {
    if (static_cast<int32_t>(NetConfig::debugLevel) < static_cast<int32_t>(level)) return;
    if (NetConfig::outputToDefaultLog) WriteLine(NetHooks::writeLog, str);
    QueueCustomLog(static_cast<int32_t>(level), str);
}

void QorNet::LogError(const std::string& str) {
    if (static_cast<int32_t>(NetConfig::debugLevel) < static_cast<int32_t>(DebugLevel::Errors)) return;
    QueueCustomLog(static_cast<int32_t>(DebugLevel::Errors), str);
    WriteLine(NetHooks::writeErrorLog, str);
}

void QorNet::InternalLog(DebugLevel level, const std::string& str) {
    if (NetConfig::debugInternalLog) Log(level, "#Velmora " + str);
}

void QorNet::InternalLogError(const std::string& str) { LogError("#Velmora ERROR " + str); }

bool QorNet::InternalLogWanted(DebugLevel level) {
    return NetConfig::debugInternalLog && static_cast<int32_t>(NetConfig::debugLevel) >= static_cast<int32_t>(level);
}

void QorNet::RunOnGameThread(std::function<void()> action) {
    VerifyValid();
    QueuedEntry entry;
    entry.action = GameAction{std::move(action), applicationIsPaused.load(std::memory_order_relaxed)};
    std::lock_guard<std::mutex> lock(threadMutex);
    PushLocked(std::move(entry));
}

void QorNet::QueuePacket(GamePacket&& packet, std::vector<uint8_t>& spare) {
    VerifyValid();
    QueuedEntry entry;
    entry.action.inPaused = applicationIsPaused.load(std::memory_order_relaxed);
    entry.packet = std::move(packet);
    entry.isPacket = true;
    std::lock_guard<std::mutex> lock(threadMutex);
    PushLocked(std::move(entry));
    if (!sparePayloads.empty()) {
        spare = std::move(sparePayloads.back());
        sparePayloads.pop_back();
    }
}

void QorNet::PushLocked(QueuedEntry&& entry) {
    if (queueCount == queue.size()) {
        std::vector<QueuedEntry> grown(std::max<size_t>(minQueueRoom, 2 * queue.size()));
        for (size_t i = 0; i < queueCount; ++i) grown[i] = std::move(queue[(queueHead + i) % queue.size()]);
        queue = std::move(grown);
        queueHead = 0;
    }
    queue[(queueHead + queueCount) % queue.size()] = std::move(entry);
    ++queueCount;
    queuedActionsCount.store(static_cast<int32_t>(queueCount));
}

void QorNet::StepGameThreadActions() {
    std::vector<uint8_t> delivered;  // the last packet's payload, for the pool
    for (;;) {
        QueuedEntry next;
        {
            std::lock_guard<std::mutex> lock(threadMutex);
            if (delivered.capacity() > 0 && delivered.capacity() <= maxSparePayloadBytes &&
                sparePayloads.size() < maxSparePayloads) {
                delivered.clear();
                sparePayloads.push_back(std::move(delivered));
            }
            if (queueCount == 0) {
                // A burst's room goes back once it has been drained.
                if (queue.size() > maxKeptQueueRoom) {
                    std::vector<QueuedEntry>().swap(queue);
                    queueHead = 0;
                }
                return;
            }
            next = std::move(queue[queueHead]);
            queueHead = (queueHead + 1) % queue.size();
            --queueCount;
            queuedActionsCount.store(static_cast<int32_t>(queueCount));
        }
        executingGameActionFromPaused = next.action.inPaused;
        try {
            if (next.isPacket) {
                DeliverPacket(next.packet);
                delivered = std::move(next.packet.payload);
            } else if (next.action.action) {
                next.action.action();
            }
        } catch (const std::exception& e) {
            InternalLogError(std::string("QorNet.StepGameThreadActions: action exception ") + e.what());
            return;
        } catch (...) {
            InternalLogError("QorNet.StepGameThreadActions: action exception");
            return;
        }
    }
}

void QorNet::DeliverPacket(const GamePacket& packet) {
    // The session lives on the game thread, as does its packet: a session destroyed
    // meanwhile has dropped its token, and its packet goes with it.
    if (packet.alive.expired() || instance.load() != this) return;
    if (receivePacket.HasHandlers())
        receivePacket.Fire(packet.session, packet.fromPlayerID, packet.channelID, packet.number, packet.payload);
}

bool QorNet::IsPausedAndExhausedGameThread() const {
    return applicationIsPaused.load(std::memory_order_relaxed) && queuedActionsCount.load() > maxQueuedWhilePaused;
}

bool QorNet::IsExecutingGameActionFromPaused() const { return executingGameActionFromPaused; }

void QorNet::VerifyValid() const {
    if (isDestroyed.load()) InternalLogError("QorNet.VerifyValid: not valid");
}

void QorNet::OnApplicationPause(bool pause) {
    InternalLog(DebugLevel::Notice, std::string("QorNet.OnApplicationPause: pause=") + (pause ? "True" : "False"));
    applicationIsPaused.store(pause, std::memory_order_relaxed);
}

bool QorNet::IsApplicationPaused() const { return applicationIsPaused.load(std::memory_order_relaxed); }

bool QorNet::IsDestroyed() const { return isDestroyed.load(); }

void QorNet::OnApplicationFocus(bool focus) {
    InternalLog(DebugLevel::Notice, std::string("QorNet.OnApplicationFocus: focus=") + (focus ? "True" : "False"));
}

void QorNet::OnApplicationQuit() {
    InternalLog(DebugLevel::Notice, "QorNet.OnApplicationQuit");
    applicationIsQuiting.store(true);
}

}  // namespace Velmora
