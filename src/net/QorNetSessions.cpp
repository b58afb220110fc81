// QorNet: the facade's lifetime (creation through the host's owner object, graceful and
// immediate shutdown), its list of sessions and the tasks thread.
#include <algorithm>
#include <exception>

#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetHooks.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetSession.h"
#include "net/NetTask.h"
#include "net/NetworkSessionLANDiscovery.h"
#include "net/NetThread.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

// Owns the facade made by CreateInstance; `instance` is the plain pointer through which it is
// found, and does not keep it alive.
std::unique_ptr<QorNet> QorNet::created;

// ---- Lifetime ----

bool QorNet::CreateInstance(bool dontDestroyOnLoad) {
    // While an instance is set, even one that is shutting down, no second facade is made and the
    // caller gets false.
    if (QorNet* existing = instance.load()) {
        if (existing->IsGracefulDestroying())
            InternalLogError("QorNet.CreateInstance: previous instance is graceful destroing; wait until it finishes");
        return false;
    }
    created = std::make_unique<QorNet>();
    // Published before the tasks thread starts, so that thread already finds the instance in its
    // first pass.
    instance = created.get();
    created->StartTasksThread();
    if (NetHooks::createFacadeOwner) NetHooks::createFacadeOwner(dontDestroyOnLoad);
    return true;
}

// Shuts the facade down first, then clears the pointer, then frees the object, so nobody can fetch
// a freed facade through `instance`. The pointer is cleared only if it still refers to the owned
// object.
void QorNet::DestroyInstance() {
    QorNet* facade = instance.load();
    if (facade && !facade->IsDestroying()) facade->Destroy();
    if (created && instance.load() == created.get()) instance = nullptr;
    created.reset();
}

// The graceful shutdown is stepped last, because it may destroy the whole facade; discovery and
// the queued actions have had their turn by then.
void QorNet::Update() {
    StepDiscovery();
    StepGameThreadActions();
    StepGracefulDestroy();
}

void QorNet::GracefulDestroy() {
    if (isGracefulDestroying.load() || isDestroying.load()) return;
    InternalLog(DebugLevel::Notice, "QorNet.GracefulDestroy");
    // Set before the sessions are asked to end. From here StepGracefulDestroy also catches
    // sessions added later, and destroys the facade once the list is empty.
    isGracefulDestroying = true;
    const auto current = sessions;
    for (auto it = current.rbegin(); it != current.rend(); ++it)
        if (!(*it)->IsAnyDestroying()) (*it)->GracefulDestroy();
}

void QorNet::StepGracefulDestroy() {
    // A session's end takes it out of the list, so the walk is over a copy.
    const auto current = sessions;
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
        if (isGracefulDestroying.load() && !(*it)->IsAnyDestroying()) (*it)->GracefulDestroy();
        (*it)->StepGracefulDestroy();
    }
    // With no sessions at all, a graceful shutdown ends here on the first step after the request.
    if (isGracefulDestroying.load() && !isDestroying.load() && sessions.empty()) Destroy();
}

void QorNet::Destroy() {
    // The exchange lets one caller through; a repeated call, such as one made by a handler of the
    // events fired below, returns at once.
    if (isDestroying.exchange(true)) return;
    InternalLog(DebugLevel::Notice, "QorNet.Destroy: start");
    // Read once, so that the two events are either both fired or both left out, even if the
    // application starts quitting in between.
    const bool quitting = applicationIsQuiting.load();
    if (!quitting) destroyingNetworking.Fire();
    if (lanDiscovery) {
        lanDiscovery->Destroy();
        lanDiscovery.reset();
    }
    if (internalNatDiscoverySession) {
        internalNatDiscoverySession->Destroy();
        internalNatDiscoverySession.reset();
    }
    for (const auto& abandoned : abandonedNatDiscoverySessions) abandoned->Destroy();
    abandonedNatDiscoverySessions.clear();
    // Sessions end in the reverse of the order in which they were added, walked over a copy
    // because an ending session may remove itself from the list.
    const auto current = sessions;
    for (auto it = current.rbegin(); it != current.rend(); ++it) (*it)->Destroy();
    sessions.clear();
    stopTasksThread = true;
    // Every task step is short, so the thread sees the flag within one pass. A thread that
    // does not is not cut off while it may hold the tasks lock: it is left to finish and
    // the facade's destructor waits for it.
    const int32_t t0 = GetCurrentTimeInMs();
    // Waits for the flag that MasterCommThread sets as its last act. After a timeout tasksThread
    // stays set, which tells that the thread may still be running.
    while (tasksThread) {
        if (tasksThreadStopped.load()) {
            tasksThread.reset();
            break;
        }
        if (GetTimeDiffMs(GetCurrentTimeInMs(), t0) >= NetConfig::sessionStopTimeoutMs) {
            InternalLogError("QorNet.Destroy: tasksThread not stopped existingTasks=" + ThreadTaskNames());
            break;
        }
        tasksThread->WaitMainThread(NetConfig::tasksThreadSleepMs);
    }
    // A facade that is no longer the current instance leaves the host's owner object alone.
    // DestroyInstance clears the pointer only after this, so the test still holds there.
    if (NetHooks::destroyFacadeOwner && instance.load() == this) NetHooks::destroyFacadeOwner();
    if (!quitting) destroyedNetworking.Fire();
    // Actions the destroyed sessions queued (destroyedSession events) run now.
    StepGameThreadActions();
    InternalLog(DebugLevel::Notice, "QorNet.Destroy: end");
    // Set last: whoever sees it can count on the events and the queued actions being done.
    isDestroyed = true;
}

// ---- Sessions ----

namespace {

// A new session set up by `setUp`; kept in the list when that succeeded.
template <class SetUp>
std::shared_ptr<NetSession> NewSession(QorNet& facade, SetUp&& setUp) {
    facade.VerifyValid();
    auto session = std::make_shared<NetSession>();
    // A failed set-up drops the session, which never reaches the list. While the set-up runs the
    // session is not in the list yet either, so a lookup there does not find it.
    if (!setUp(*session)) return nullptr;
    facade.AddSession(session);
    return session;
}

}  // namespace

std::shared_ptr<NetSession> QorNet::CreateSession(NetCreateSessionParams& sessionParams) {
    return NewSession(*this, [&](NetSession& s) { return s.CreateSession(sessionParams); });
}

std::shared_ptr<NetSession> QorNet::JoinSession(NetJoinSessionParams& joinParams) {
    return NewSession(*this, [&](NetSession& s) { return s.JoinSession(joinParams); });
}

int32_t QorNet::GetSessionsCount() const { return static_cast<int32_t>(sessions.size()); }

std::shared_ptr<NetSession> QorNet::GetSessionAtIndex(int32_t idx) const {
    // A bad index is logged and answered with null; valid ones run from 0 to the count less one.
    if (idx < 0 || idx >= static_cast<int32_t>(sessions.size())) {
        InternalLogError("QorNet.GetSessionAtIndex: invalid index " + std::to_string(idx));
        return nullptr;
    }
    return sessions[static_cast<size_t>(idx)];
}

void QorNet::AddSession(std::shared_ptr<NetSession> session) { sessions.push_back(std::move(session)); }

std::shared_ptr<NetSession> QorNet::RemoveSession(NetSession* session) {
    auto it = std::find_if(sessions.begin(), sessions.end(), [&](const auto& s) { return s.get() == session; });
    if (it == sessions.end()) {
        InternalLogError("QorNet.RemoveSession: not found session on sessions list");
        return nullptr;
    }
    // Moved out before the erase, so that the list's reference is handed to the caller and the
    // session lives at least until the caller lets go of it.
    auto kept = std::move(*it);
    sessions.erase(it);
    return kept;
}

std::string QorNet::GetPrivateIP() { return NetUdpSocket::GetPrivateIP(); }

// ---- Tasks ----

void QorNet::AddThreadTask(std::shared_ptr<NetTask> task) {
    if (!task) return;
    // MasterCommThread holds this lock for a whole pass over the tasks, so a call from another
    // thread may wait until the pass is over.
    std::lock_guard lock(tasksMutex);
    threadTasks.push_back(std::move(task));
}

void QorNet::RemoveThreadTask(const std::shared_ptr<NetTask>& task) {
    std::lock_guard lock(tasksMutex);
    // Compares pointers, not contents; a task that is not in the list changes nothing.
    threadTasks.erase(std::remove(threadTasks.begin(), threadTasks.end(), task), threadTasks.end());
}

int32_t QorNet::GetThreadTasksCount() const {
    std::lock_guard lock(tasksMutex);
    return static_cast<int32_t>(threadTasks.size());
}

std::string QorNet::ThreadTaskNames() {
    std::lock_guard lock(tasksMutex);
    std::string names;
    for (const auto& task : threadTasks) names += task->GetTaskName() + " ";
    return names;
}

void QorNet::StartTasksThread() {
    // Both flags are reset before the thread exists. A stop flag left set would end its loop at
    // once, and resetting the stopped flag later could wipe out what the thread had just reported.
    stopTasksThread = false;
    tasksThreadStopped = false;
    tasksThread = NetThread::CreateThread([this] { MasterCommThread(); });
    if (tasksThread) tasksThread->Start();
    else tasksThreadStopped = true;
}

// Steps each task in turn, pass after pass, until Destroy sets the stop flag. The flag is read
// between passes, so a pass that has begun is completed first.
void QorNet::MasterCommThread() {
    while (!stopTasksThread.load()) {
        {
            std::lock_guard lock(tasksMutex);
            size_t i = 0;
            while (i < threadTasks.size()) {
                // This copy keeps the task alive during its step and the logging after it, even if
                // the list loses its entry.
                auto task = threadTasks[i];
                // Stays false when the step throws, which is how a failing task comes to be
                // removed.
                bool goOn = false;
                // A task that fails is logged and removed; the thread and the other tasks
                // go on.
                try {
                    goOn = task->Step();
                } catch (const std::exception& e) {
                    InternalLogError("QorNet.MasterCommThread: task " + task->GetTaskName() + " exception " + e.what());
                } catch (...) {
                    InternalLogError("QorNet.MasterCommThread: task " + task->GetTaskName() + " exception");
                }
                // Position and identity are tested again, since the list may have changed during
                // the step. After an erase the index stays: when B of A, B, C ends at 1, C moves
                // to 1 and is stepped in this same pass.
                if (!goOn && i < threadTasks.size() && threadTasks[i] == task) {
                    threadTasks.erase(threadTasks.begin() + static_cast<int64_t>(i));
                } else {
                    ++i;
                }
            }
        }
        // Sleeps with the lock released, which gives other threads their chance to add, remove or
        // look up tasks.
        if (tasksThread) tasksThread->WaitInsideThread(NetConfig::tasksThreadSleepMs);
    }
    std::string names;
    size_t count = 0;
    {
        // The names are gathered under the lock, and the log is written after its release.
        std::lock_guard lock(tasksMutex);
        count = threadTasks.size();
        for (const auto& task : threadTasks) names += task->GetTaskName() + " ";
    }
    InternalLog(DebugLevel::Notice, "QorNet.MasterCommThread tasksThread stopped, threadTasks count=" +
                                        std::to_string(count) + (names.empty() ? "" : " existingTasks=" + names));
    // Must remain the last statement: Destroy takes this flag as leave to drop the thread object.
    tasksThreadStopped = true;
}

}  // namespace Velmora
