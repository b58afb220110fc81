/*
 * Runs one peer's side of a session over a datagram socket. Outgoing packets go from the Send
 * family into a channel, whose send step writes fragments into a queue per player; StepSendQueue
 * packs these into datagrams. Incoming datagrams pass through ReceiveData and ReceiveFragment to a
 * channel, and whole packets end in ReceivePacket, which queues custom ones for the game and
 * handles control packets itself. The host also admits new players and relays between clients.
 * threadMutex guards players, channels and queues; helpers such as FindPlayer, InsertPlayer and
 * SendLocked expect the caller to hold it.
 */
#include "net/NetSession.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>
#include <utility>

#include "net/NetAddress.h"
#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetEndPoint.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetMasterQuery_Session.h"
#include "net/NetSessionLANBroadcast.h"
#include "net/NetPlayer.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"
#include "net/NetThread.h"
#include "net/NetUPnP.h"
#include "net/NetUdpSocket.h"
#include "net/PacketTypeSession.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::ClassName;
using NetText::DataBytes;
using NetText::Num;

namespace {

constexpr int16_t Number(PacketTypeSession type) { return static_cast<int16_t>(type); }

}  // namespace

std::mutex NetSession::prevNatTypeMutex;
std::map<std::string, NatType> NetSession::prevNatType;

std::vector<int16_t> NetSession::Targets::Resolve(NetSession& session) const {
    std::vector<int16_t> ids;
    Resolve(session, ids);
    return ids;
}

// Turns the three forms of a target (a group, one id, a list of ids) into ids. The group form
// walks the players list, so the lock must be held. Ids given outright are not checked here;
// SendLocked logs the unknown ones.
void NetSession::Targets::Resolve(NetSession& session, std::vector<int16_t>& ids) const {
    if (const auto* group = std::get_if<SendTarget>(&value)) {
        session.TargetIDs(*group, ids);
    } else if (const auto* one = std::get_if<int16_t>(&value)) {
        ids.assign(1, *one);
    } else {
        ids = std::get<std::vector<int16_t>>(value);
    }
}

NetSession::NetSession() = default;

NetSession::~NetSession() {
    // The flag goes up before the wake, so a thread leaving its wait finds it set and ends instead
    // of waiting for another tick.
    stopThread = true;
    if (socket) socket->Wake();
    // The body uses its thread object until it ends, so the handle is dropped (which
    // joins) only once the body has seen the flag and left; a body that never started
    // never sets the flag, so the wait is bounded.
    if (socketThread) {
        // Polls in steps of at least a millisecond. threadStopped is the last thing the thread
        // body writes, so seeing it means that the body no longer uses the session.
        for (int waited = 0; !threadStopped && waited < NetConfig::sessionStopTimeoutMs; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!threadStopped) QorNet::InternalLogError("NetSession: the socket thread did not stop");
    }
    socketThread.reset();
    // Only now, with the socket thread gone (it makes the queued actions' weak handles),
    // do the actions still waiting in the queue lose their session.
    aliveToken.reset();
    // Closed last, since until the thread has gone it may still be waiting on this socket or
    // sending through it.
    if (socket) socket->Close();
}

// ---- Queries ----

void NetSession::VerifyValid() const {
    if (isDestroyed) QorNet::InternalLogError("NetSession.VerifyValid: not valid");
}

bool NetSession::IsServer() const {
    VerifyValid();
    return isServer;
}

bool NetSession::IsClient() const {
    VerifyValid();
    return !isServer;
}

bool NetSession::IsConnected() const {
    VerifyValid();
    return isConnected;
}

NetSessionInfo NetSession::GetSessionInfo() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    // Returned as a copy made under the lock, so the caller can read it while the session goes on
    // changing its own; without an info the result is a default one.
    return sessionInfo ? NetSessionInfo(*sessionInfo) : NetSessionInfo();
}

NetCreateSessionParams NetSession::GetSessionParams() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return sessionParams ? *sessionParams : NetCreateSessionParams();
}

std::string NetSession::GetPublicIP() {
    std::lock_guard lock(threadMutex);
    std::string ip;
    int32_t port = 0;
    // Empty both when no public address is known yet and when the stored text cannot be split into
    // an IP and a port.
    if (publicIPPort.empty() || !NetAddress::GetIPPortFromString(publicIPPort, ip, port)) return std::string();
    return ip;
}

uint8_t NetSession::GetPlayersCount() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return static_cast<uint8_t>(players.size());
}

std::vector<int16_t> NetSession::GetPlayersIDs() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    std::vector<int16_t> ids;
    for (const auto& p : players) ids.push_back(p->GetPlayerID());
    return ids;
}

std::vector<uint32_t> NetSession::GetPlayersAccountsUIDs() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return PlayersAccountsUIDs();
}

// The form for callers that already hold the lock; GetPlayersAccountsUIDs is the one that takes
// it.
std::vector<uint32_t> NetSession::PlayersAccountsUIDs() const {
    std::vector<uint32_t> uids;
    for (const auto& p : players) uids.push_back(p->GetPlayerAccountUID());
    return uids;
}

// Gives shared ownership, so the record outlives its removal from the list for as long as the
// caller keeps it. Null when the id is unknown.
std::shared_ptr<NetPlayer> NetSession::FindPlayer(int16_t id) const {
    for (const auto& p : players)
        if (p->GetPlayerID() == id) return p;
    return nullptr;
}

// The same search without touching the reference count. The pointer is good only while the lock is
// held, because the list owns the record.
NetPlayer* NetSession::FindPlayerRecord(int16_t id) const {
    for (const auto& p : players)
        if (p->GetPlayerID() == id) return p.get();
    return nullptr;
}

std::shared_ptr<NetPlayer> NetSession::LocalPlayer() const {
    for (const auto& p : players)
        if (p->IsLocal()) return p;
    return nullptr;
}

std::shared_ptr<NetPlayer> NetSession::ServerPlayer() const {
    for (const auto& p : players)
        if (p->IsServer()) return p;
    return nullptr;
}

// A binary search, so removedPlayers has to stay sorted in ascending order; an id appended out of
// order could be missed.
bool NetSession::IsRemoved(int16_t id) const {
    return std::binary_search(removedPlayers.begin(), removedPlayers.end(), id);
}

std::shared_ptr<NetPlayer> NetSession::GetPlayerByID(int16_t id) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return FindPlayer(id);
}

int32_t NetSession::GetPlayerRTTByID(int16_t id) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    auto player = FindPlayer(id);
    // An unknown id gives 0, while a player with no probe yet gives the 200 that a new record
    // starts with.
    return player ? player->GetRTT() : 0;
}

bool NetSession::IsPlayerRemoved(int16_t id) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return IsRemoved(id);
}

std::shared_ptr<NetPlayer> NetSession::GetLocalPlayer() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return LocalPlayer();
}

std::shared_ptr<NetPlayer> NetSession::GetServerPlayer() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return ServerPlayer();
}

int16_t NetSession::GetSessionKey() const {
    // Set once by the set-up from the new session info or the join parameters; a session
    // info the host sends later carries the same key and does not change it.
    if (sessionKey == 0) QorNet::InternalLogError("NetSession.GetSessionKey: no sessionInfo/joinParams");
    return sessionKey;
}

std::vector<int16_t> NetSession::GetPlayersIDFromTarget(SendTarget target) {
    std::lock_guard lock(threadMutex);
    return TargetIDs(target);
}

std::vector<int16_t> NetSession::TargetIDs(SendTarget target) const {
    std::vector<int16_t> ids;
    TargetIDs(target, ids);
    return ids;
}

// Groups are chosen by the local and server marks. With host 1 and clients 2 and 3, Others gives 2
// and 3 on the host but 1 and 3 on client 2, while Clients gives 2 and 3 on both, so a client that
// sends to Clients also addresses itself.
void NetSession::TargetIDs(SendTarget target, std::vector<int16_t>& ids) const {
    ids.clear();
    for (const auto& p : players) {
        bool take = false;
        switch (target) {
            case SendTarget::All: take = true; break;
            case SendTarget::Others: take = !p->IsLocal(); break;
            case SendTarget::Clients: take = !p->IsServer(); break;
            case SendTarget::Server: take = p->IsServer(); break;
            case SendTarget::Self: take = p->IsLocal(); break;
            default:
                QorNet::InternalLogError("NetSession.GetPlayersIDFromTarget: missing case");
                // The value does not depend on the player, so this is reached at the first one and
                // the list is still empty.
                return;
        }
        if (take) ids.push_back(p->GetPlayerID());
    }
}

// ---- Players and channels ----

void NetSession::AddPlayer(std::shared_ptr<NetPlayer> player) {
    if (!player) return;
    std::lock_guard lock(threadMutex);
    InsertPlayer(std::move(player));
}

// Needs the lock, and a player that is not null; AddPlayer sees to both, while AdmitJoiningPlayer
// already holds the lock and calls this directly.
void NetSession::InsertPlayer(std::shared_ptr<NetPlayer> player) {
    // Goes in before the first greater id: 3 added to 1, 2, 5 lands between 2 and 5. An equal id
    // would land behind the one already there, and the searches would find the older record.
    auto pos = std::find_if(players.begin(), players.end(),
                            [&](const auto& p) { return p->GetPlayerID() > player->GetPlayerID(); });
    players.insert(pos, std::move(player));
    // Kept in step with the list, because the count sent to the sessions server is read from here.
    if (sessionInfo) sessionInfo->playersCount = static_cast<uint8_t>(players.size());
    ScheduleMasterPlayersCountUpdate(true);
}

void NetSession::ScheduleMasterPlayersCountUpdate(bool added) {
    // Only a host whose session has an id from the sessions server has an entry to update.
    if (!isServer || !masterQuery || !sessionInfo || sessionInfo->masterServerSessionID == 0) return;
    const int32_t count = static_cast<int32_t>(players.size());
    if (count == lastUpdatedMasterPlayersCount) {
        // Back at the count the server already has, for example after a join and a leave within
        // the delay, so the waiting update is called off.
        delayedUpdateMasterChangedPlayerCountTimeMs = 0;
        return;
    }
    // A session that has just filled up is told sooner: it should leave the lists quickly.
    const bool full = added && count == sessionInfo->maxPlayersCount;
    const int32_t delay = full ? NetConfig::updateMasterChangedPlayerCountDelayTimeMs / 3
                               : NetConfig::updateMasterChangedPlayerCountDelayTimeMs;
    // Each change starts the delay again, so a burst of joins ends in one update with the final
    // count. With a delay of 3000 ms, a join that fills the session is due after 1000 ms.
    delayedUpdateMasterChangedPlayerCountTimeMs = QorNet::GetCurrentTimeInMs() + delay;
    // Zero means that no update is waiting, so a due time that happens to be exactly 0 is moved by
    // one millisecond.
    if (delayedUpdateMasterChangedPlayerCountTimeMs == 0) delayedUpdateMasterChangedPlayerCountTimeMs = 1;
}

void NetSession::SetupInternalChannels() {
    std::lock_guard lock(threadMutex);
    InsertInternalChannels();
}

// InsertChannel sorts by priority, so the order of these calls does not matter. The channels are
// stepped as 100, 5, 4, 3, 1, 0: reliable session traffic first, then the three custom channels,
// then the two unreliable session ones.
void NetSession::InsertInternalChannels() {
    InsertChannel(channelIDSessionReliable, NetworkChannelType::Reliable, 100);
    InsertChannel(channelIDSessionUnreliableOrdered, NetworkChannelType::OrderedUnreliable, 1);
    InsertChannel(channelIDSessionUnreliable, NetworkChannelType::Unreliable, 0);
    InsertChannel(channelIDCustomReliable, NetworkChannelType::Reliable, 5);
    InsertChannel(channelIDCustomUnreliableOrdered, NetworkChannelType::OrderedUnreliable, 4);
    InsertChannel(channelIDCustomUnreliable, NetworkChannelType::Unreliable, 3);
}

bool NetSession::RegisterSessionChannel(int8_t id, NetworkChannelType type, int32_t priority) {
    VerifyValid();
    if (!isServer) {
        QorNet::InternalLogError("NetSession.RegisterSessionChannel: only server requires to register custom channels");
        return false;
    }
    // The id is a signed byte, so 1 to 127 pass; a caller's 200 would arrive here as -56 and be
    // turned away.
    if (id <= 0) {
        QorNet::InternalLogError(
            "NetSession.RegisterSessionChannel: only possitive values are allowed as id's for custom channels");
        return false;
    }
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.RegisterSessionChannel channelId=" + Num(id) +
                                                " type=" + NetworkChannelTypeName(type) +
                                                " priority=" + Num(priority));
    return RegisterSessionChannelInternal(id, type, priority);
}

bool NetSession::RegisterSessionChannelInternal(int8_t id, NetworkChannelType type, int32_t priority) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return InsertChannel(id, type, priority);
}

bool NetSession::InsertChannel(int8_t id, NetworkChannelType type, int32_t priority) {
    // Ids must be unique, as the lookup returns the first match and a second channel with the same
    // id would get no traffic.
    if (GetNetworkChannel(id)) {
        QorNet::InternalLogError("NetSession.RegisterSessionChannel: channelID=" + Num(static_cast<uint8_t>(id)) +
                                 " already exist");
        return false;
    }
    // Keeps the list in falling priority. A channel of equal priority goes behind those already
    // there, so they keep their turn in each step.
    auto pos = std::find_if(channels.begin(), channels.end(),
                            [&](const auto& c) { return c->GetPriority() < priority; });
    channels.insert(pos, std::make_unique<NetChannel>(*this, id, type, priority));
    return true;
}

NetSession::NetChannel* NetSession::GetNetworkChannel(int8_t id) {
    for (const auto& c : channels)
        if (c->GetChannelID() == id) return c.get();
    return nullptr;
}

void NetSession::RunOnGameThread(std::function<void(QorNet& facade)> action) {
    QorNet* facade = QorNet::instance.load();
    // With no library instance there is no game thread to run on, and the action is dropped.
    if (!facade) return;
    facade->RunOnGameThread([alive = std::weak_ptr<int>(aliveToken), facade, action = std::move(action)] {
        // The session and this action both live on the game thread: a session destroyed
        // meanwhile has dropped its token, and its action goes with it.
        if (alive.expired() || QorNet::instance.load() != facade) return;
        action(*facade);
    });
}

// ---- The socket thread and the tick ----

void NetSession::StartSocketThread() {
    // Both flags are reset before the thread exists, as it reads one and sets the other as soon as
    // it runs.
    stopThread = false;
    threadStopped = false;
    // A negative value: no keep-alive yet, with a random offset for the first one.
    lastKeepAliveToReplyIPServerTimeMs =
        -static_cast<int32_t>(1 + (static_cast<uint32_t>(std::rand()) %
                                   static_cast<uint32_t>(std::max(1, NetConfig::keepAliveMasterServerTimeMs - 1))));
    // In this mode the owner calls Service itself, and that runs the same ticks without a thread.
    if (steppedByOwner) {
        threadStopped = true;  // no thread: Destroy has nothing to wait for
        return;
    }
    socketThread = NetThread::CreateThread([this] { SocketThread(); });
    if (socketThread) socketThread->Start();
    else threadStopped = true;
}

void NetSession::SocketThread() {
    // Whatever happens inside, the thread ends by setting its flag, and an exception is
    // logged rather than allowed to end the process.
    try {
        socketThread->WaitInsideThread(NetConfig::socketThreadSleepMs);
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.SocketThread: started");
        // Marks the start-up as done on this path, so that the first Service call goes straight to
        // the tick instead of running StartupPhase again.
        startupDone = true;
        // The start-up runs on the library clock, as every tick does (a session made late
        // in the process life would otherwise start from a stale time).
        currentThreadTimeMs = QorNet::GetCurrentTimeInMs();
        // The NAT-discovery session has destroyed itself: its owner may free it as soon as
        // it reads the end, so nothing of it is touched any more.
        if (!StartupPhase()) return;
        // The whole tick runs every socketThreadSleepMs; between two, the thread waits on the
        // socket and wakes early for a datagram or a packet the game queued, and then only
        // moves traffic (receive, deliver, first sends), so no timed step runs more often.
        // The schedule runs on the steady clock at full resolution, and a wait is rounded up
        // to whole milliseconds, so that a wait that ran out is never a moment short of the
        // tick (which would cost an extra pass and an extra wake-up every tick).
        using Clock = std::chrono::steady_clock;
        // A share held by the loop keeps the socket object alive while the thread waits on it.
        const std::shared_ptr<NetUdpSocket> waitSocket = socket;
        const auto tick = std::chrono::milliseconds(NetConfig::socketThreadSleepMs);
        // The first full tick is run right away below, so the next one is due a whole tick from
        // here.
        auto nextTick = Clock::now() + tick;
        Service(QorNet::GetCurrentTimeInMs());
        while (!stopThread) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(nextTick - Clock::now());
            // An overdue tick gives a negative remainder, which becomes 0 so that the wait returns
            // at once; 4.2 ms left is waited as 5.
            const auto waitMs = static_cast<int32_t>(std::clamp<int64_t>(left.count(), 0, tick.count()));
            bool arrived = true;
            if (waitSocket) arrived = waitSocket->WaitForData(waitMs);
            else socketThread->WaitInsideThread(waitMs);
            // Checked again because the wake may have come from the destructor.
            if (stopThread) break;
            const auto now = Clock::now();
            if (now >= nextTick) {
                // Counted from now and not from the missed time, so a late tick is not followed by
                // a burst. With a tick of 10 ms, one due at 100 that runs at 137 puts the next at
                // 147.
                nextTick = now + tick;
                // A wait that ran out with nothing on the socket spares the tick its read.
                skipReceive = !arrived;
                Service(QorNet::GetCurrentTimeInMs());
                // Cleared right after the tick, since the passes in between have to read the
                // socket.
                skipReceive = false;
            } else {
                ServiceTraffic(QorNet::GetCurrentTimeInMs());
            }
        }
    } catch (const std::exception& e) {
        QorNet::InternalLogError(std::string("NetSession.SocketThread: exception ") + e.what());
    } catch (...) {
        QorNet::InternalLogError("NetSession.SocketThread: exception");
    }
    // Reached when the loop ends or an exception was caught. The early return after StartupPhase
    // passes it by on purpose, as the session may already be freed there.
    CloseUPnP();
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.SocketThread: stopped");
    // This must stay the last statement: once the flag is seen, the destructor goes on and the
    // session's memory may be released.
    threadStopped = true;
}

// One full tick. The timed work after RunTick is left out when the session was told to stop during
// it. It is called by the socket thread or, in a session without one, by its owner.
void NetSession::Service(int32_t nowMs) {
    if (!startupDone) {
        // A session stepped by its owner runs its start-up phase in the first tick.
        startupDone = true;
        currentThreadTimeMs = nowMs;
        if (!StartupPhase()) return;
        // Counts as a ping just sent, so the first real one waits a full interval.
        lastPingSendTimeMs = nowMs;
    }
    if (!RunTick(nowMs, true)) return;
    StepKeepAliveToReplyIPServer(nowMs);
    StepMasterPlayersCount(nowMs);
    if (queryUPnP) queryUPnP->Step();  // lease renewal
}

// The pass between ticks: it receives, delivers and makes first sends, but skips the timeouts,
// pings, broadcasts and the channels' full send step.
void NetSession::ServiceTraffic(int32_t nowMs) { RunTick(nowMs, false); }

// One pass in a fixed order: read the socket, let the channels deliver, run the timed checks, let
// the channels queue fragments, send them, and at the end remove leaving players. False means that
// the session is stopping and the caller should do no more.
bool NetSession::RunTick(int32_t nowMs, bool timedSteps) {
    if (stopThread) return false;
    currentThreadTimeMs = nowMs;
    // Reading comes before the timeout check, so a player heard in this pass already has a fresh
    // receive time when the check looks at it.
    StepReceive();
    bool destroyQueued = false;
    {
        std::lock_guard lock(threadMutex);
        // The stop flag can go up while this thread waits for the lock, so it is read once more
        // before the session is touched.
        if (stopThread) return false;
        if (timedSteps && lanBroadcast) lanBroadcast->StepBroadcasting();
        for (const auto& c : channels) c->StepReceive();
        if (timedSteps) {
            StepTimeouts();
            // Placed before the send step, so a ping goes out in the same tick in which its clock
            // value was written.
            StepPing();
        }
        for (const auto& c : channels) {
            if (timedSteps) c->StepSend();
            else c->StepSendNew();
        }
        destroyQueued = !playersForDestroy.empty();
    }
    // Runs before the removal on purpose: a list whose player is no longer found is thrown away,
    // so the last packets to a leaving player must go out while the record exists. It takes the
    // lock itself for a short time.
    StepSendQueue();
    if (destroyQueued) {
        std::lock_guard lock(threadMutex);
        StepPlayersForDestroy();
    }
    return true;
}

void NetSession::WakeSocketThread() {
    // Without a thread of its own the session has nobody to wake; its owner's next step picks up
    // the work.
    if (socket && !steppedByOwner) socket->Wake();
}

void NetSession::StepKeepAliveToReplyIPServer(int32_t nowMs) {
    // Keep-alive to the address server: only a host the address server answered at
    // start-up, while it still takes new players. It also keeps the way through the
    // device's address translation open for the relayed joins.
    if (!isServer || !masterAddressReturned || disabledNewPlayers) return;
    // Turns the random negative start value into a time ahead of now. With -5000 stored and the
    // clock at 60000 the base becomes 65000, so with an interval of 20000 the first keep-alive
    // goes out after 85000. Sessions started together spread out this way.
    if (lastKeepAliveToReplyIPServerTimeMs < 0)
        lastKeepAliveToReplyIPServerTimeMs = nowMs - lastKeepAliveToReplyIPServerTimeMs;
    if (QorNet::GetTimeDiffMs(nowMs, lastKeepAliveToReplyIPServerTimeMs) <= NetConfig::keepAliveMasterServerTimeMs)
        return;
    // Stamped before the checks below, so a host that has no usable address server tests for one
    // once per interval and not in each tick.
    lastKeepAliveToReplyIPServerTimeMs = nowMs;
    if (NetConfig::masterIPReplyHost.empty() || failedGetPublicIPFromMasterServer) return;
    NetByteStream keepAlive(1024);
    uint32_t masterID = 0;
    {
        // The lock covers just this read; the datagram is built and sent without it. The id stays
        // 0 when the session is not registered.
        std::lock_guard lock(threadMutex);
        if (sessionInfo) masterID = sessionInfo->masterServerSessionID;
    }
    keepAlive.ClearWrite(masterPacketSignature, masterProtocolVersion, static_cast<uint16_t>(MasterPacketType::KeepAlive),
                         masterID);
    if (const auto server = AddressServerEndPoint()) SendMasterDatagram(keepAlive, *server, "KeepAlive");
}

// Sends the count that ScheduleMasterPlayersCountUpdate put on hold, once its time has come. The
// decision is made under the lock and the sending happens outside it.
void NetSession::StepMasterPlayersCount(int32_t nowMs) {
    std::shared_ptr<NetMasterQuery_Session> query;
    uint8_t count = 0;
    {
        std::lock_guard lock(threadMutex);
        if (masterQuery && masterQuery->IsDestroyed()) masterQuery.reset();
        // The query must be idle. While it is still busy the due time is left in place, so a later
        // tick tries again.
        if (!isServer || !masterQuery || !masterQuery->IsStopped() || !sessionInfo ||
            sessionInfo->masterServerSessionID == 0 || delayedUpdateMasterChangedPlayerCountTimeMs == 0 ||
            QorNet::GetTimeDiffMs(nowMs, delayedUpdateMasterChangedPlayerCountTimeMs) <= 0)
            return;
        // Cleared, and the count noted as sent, before the query is called: a player who joins
        // from here on is compared with the new count and schedules an update of its own.
        delayedUpdateMasterChangedPlayerCountTimeMs = 0;
        lastUpdatedMasterPlayersCount = sessionInfo->playersCount;
        count = sessionInfo->playersCount;
        query = masterQuery;
    }
    // The local share keeps the query alive even if the session drops it after the lock was
    // released.
    query->SendChangedPlayersCountQuery(count);
}

void NetSession::StepPing() {
    // A client that has not been let in yet has nobody to ping.
    if (!isServer && !isConnected) return;
    if (QorNet::GetTimeDiffMs(currentThreadTimeMs, lastPingSendTimeMs) <= NetConfig::sendPingIntervalMs) return;
    lastPingSendTimeMs = currentThreadTimeMs;
    // The payload is this peer's clock at the time of sending. The other side returns it
    // unchanged, so the round trip is measured on one clock and the peers' clocks need not agree.
    streamWrite.ClearWrite(QorNet::GetCurrentTimeInMs());
    SendSession(SendTarget::Others, PacketTypeSession::PingRTTRequest, &streamWrite);
}

void NetSession::StepPlayersForDestroy() {
    // The list is taken out first, so a removal that queues another player adds to the emptied
    // member and that player waits for a later pass.
    const auto leaving = std::move(playersForDestroy);
    playersForDestroy.clear();
    for (const PlayerForDestroy& entry : leaving) {
        auto player = FindPlayer(entry.playerID);
        // The same player may have been queued twice or be gone already; the second entry is
        // skipped.
        if (!player) continue;
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.StepPlayersForDestroy destroying playerID=" +
                                                    Num(entry.playerID) +
                                                    " cause=" + SessionDestroyCauseName(entry.cause));
        player->Destroy(entry.cause);
    }
}

// ---- Fragments and datagrams ----

void NetSession::SendFragmentToPlayer(NetPlayer& targetPlayer, int8_t channelID, uint32_t packetNum,
                                      PacketType packetType, int32_t packetSize, int16_t fragmentNum,
                                      int16_t fragmentsCount, const uint8_t* data, int32_t length) {
    // Checked before the text is put together, because it copies the fragment's bytes and would
    // cost that for each fragment sent.
    if (NetConfig::debugLevel > DebugLevel::Notice && QorNet::InternalLogWanted(DebugLevel::AllInternal)) {
        auto local = LocalPlayer();
        QorNet::InternalLog(DebugLevel::AllInternal,
                            "NetSession.SendFragmentToPlayer: chID=" + Num(static_cast<uint8_t>(channelID)) +
                                " sPID=" + Num(local ? local->GetPlayerID() : 0) +
                                " tPID=" + Num(targetPlayer.GetPlayerID()) + " pNum=" + Num(packetNum) +
                                " pClass=" + ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()) +
                                " pSize=" + Num(packetSize) + " fNum=" + Num(fragmentNum) +
                                " fCnt=" + Num(fragmentsCount) +
                                DataBytes(std::vector<uint8_t>(data, data + std::max(0, length))));
    }
    // Serialised straight into the target's list: the fields, then the data as a byte array
    // (its int32 length and its bytes).
    SendQueueList& list = sendQueue[targetPlayer.GetPlayerID()];
    NetByteStream& bytes = list.bytes;
    // Fragments are remembered by offset and not by address, since Alloc below may move the
    // buffer.
    const int32_t offset = bytes.GetLength();
    const int32_t size = fragmentHeaderSize + std::max(0, length);
    const auto capacity = static_cast<int32_t>(bytes.GetData().size());
    // Room at least doubles when it runs out. A buffer of 4096 with 4000 used and a fragment of
    // 200 grows to 8192, the greatest of 8192, 4200 and 4096.
    if (capacity - offset < size) bytes.Alloc(std::max({2 * capacity, offset + size, 4096}));
    // ReceiveFragment reads these fields in the same order, so the two have to change together,
    // along with fragmentHeaderSize.
    bytes.Write(channelID, packetNum, packetType, packetSize, fragmentNum, fragmentsCount, std::max(0, length));
    bytes.WriteRawBytes(data, length);
    list.fragments.push_back({offset, bytes.GetLength() - offset,
                              packetType.GetPacketClass() == PacketClass::SessionInitialize});
}

// Sends what the channels queued, one player after another. The session lock is held while the
// lists are taken over and not during the socket call, so the game's Send calls do not wait for
// the network.
void NetSession::StepSendQueue() {
    // The queue is filled under the lock by the channels' send step; this step takes the
    // lists out under one hold of the lock (swapping in last tick's emptied lists, so the
    // buffers keep their room) and sends them without it.
    int16_t localID = -1;
    std::shared_ptr<NetPlayer> server;
    auto& work = sendWork;
    work.clear();
    {
        std::lock_guard lock(threadMutex);
        if (auto local = LocalPlayer()) localID = local->GetPlayerID();
        server = ServerPlayer();
        for (auto it = sendQueue.begin(); it != sendQueue.end(); ++it) {
            if (it->second.empty()) continue;
            auto player = FindPlayer(it->first);
            if (!player) {
                // The player has left, so the list goes. Erasing ends the use of this iterator,
                // hence the break.
                sendQueue.erase(it);
                break;  // the other lists wait for the next tick
            }
            SendQueueList& taken = sendingLists[it->first];
            std::swap(taken, it->second);
            work.emplace_back(std::move(player), &taken);
        }
    }
    // One header per datagram; the room is made first, since the batch points into it.
    size_t fragmentsTotal = 0;
    for (const auto& entry : work) fragmentsTotal += entry.second->size();
    sendHeaders.clear();
    sendHeaders.reserve(fragmentsTotal);
    sendBatch.clear();
    sendEndPoints.clear();
    for (auto& [target, list] : work) {
        const int16_t targetID = target->GetPlayerID();
        const auto& fragments = list->fragments;
        const uint8_t* bytes = list->bytes.GetData().data();
        // A single fragment of the SessionInitialize class turns packing off for the whole list,
        // so that each fragment travels alone and can be routed by its own class.
        const bool anyInit =
            std::any_of(fragments.begin(), fragments.end(), [](const auto& f) { return f.sessionInitializeClass; });
        const bool pack = NetConfig::useCompactingPackets && !anyInit;
        size_t i = 0;
        while (i < fragments.size()) {
            size_t end = i + 1;
            int32_t total = fragments[i].size;
            // Fills a datagram greedily and in order. With a limit of 1200, sizes 500, 400 and 400
            // give one of 900 and one of 400. The limit is tested only for added fragments, so a
            // larger one still goes out alone. The count is sent as one byte, so
            // maxFragmentsPerDatagram must not exceed 255.
            while (pack && end < fragments.size() && total + fragments[end].size <= maxPackedFragmentsBytes &&
                   static_cast<int32_t>(end - i) < maxFragmentsPerDatagram) {
                total += fragments[end].size;
                ++end;
            }
            // The fragments of a list lie back to back, so those packed together are one run.
            streamSend.ClearWrite(sessionKey, localID, targetID, static_cast<uint8_t>(end - i));
            // The header gets a place of its own, because streamSend is overwritten for the next
            // datagram while the batch still refers to this one.
            auto& header = sendHeaders.emplace_back();
            std::copy_n(streamSend.GetData().begin(), datagramHeaderSize, header.begin());
            SendDataToPlayer(*target, !pack && fragments[i].sessionInitializeClass, header.data(),
                             bytes + fragments[i].offset, total, server);
            i = end;
        }
    }
    if (socket && !sendBatch.empty()) socket->SendMany(sendBatch.data(), static_cast<int32_t>(sendBatch.size()));
    // Emptied only after the socket call, as the batch holds pointers into these lists and not
    // copies.
    for (auto& [target, list] : work) list->clear();
    work.clear();
}

// Adds one datagram to the batch by the best route known: straight to a connected player, to both
// candidates for a SessionInitialize packet to one still connecting, and otherwise through the
// host.
void NetSession::SendDataToPlayer(NetPlayer& targetPlayer, bool sessionInitializeClass, const uint8_t* header,
                                  const uint8_t* body, int32_t bodyLength, const std::shared_ptr<NetPlayer>& server) {
    const auto add = [&](std::shared_ptr<NetEndPoint> endPoint) {
        // The batch keeps a bare pointer to the end point; the shared handle stored beside it
        // keeps that end point alive until the batch is sent, even if the player's record changes.
        sendBatch.push_back({header, datagramHeaderSize, body, bodyLength, endPoint.get()});
        sendEndPoints.push_back(std::move(endPoint));
    };
    if (auto connected = targetPlayer.GetConnectedEndPoint()) {
        add(std::move(connected));
        return;
    }
    if (sessionInitializeClass) {
        if (auto first = targetPlayer.GetConnectingEndPoint1()) {
            add(std::move(first));
            // The same datagram goes to the private address too, as it is not known yet which of
            // the two answers; the first answer settles the route.
            if (auto second = targetPlayer.GetConnectingEndPoint2()) add(std::move(second));
            return;
        }
    }
    if (!server) {
        QorNet::InternalLogError("NetSession.SendDataToPlayer: not found server player");
        return;
    }
    auto serverEndPoint = server->GetConnectedEndPoint();
    // No relay is possible when the host is the very player to be reached, when this peer is the
    // host itself, or when the way to the host is not open yet.
    if (!serverEndPoint || server.get() == &targetPlayer || server->IsLocal()) {
        QorNet::InternalLogError("NetSession.SendDataToPlayer: server player not connected");
        return;
    }
    // The header still names the final target, and by that the host knows where to forward the
    // datagram.
    add(std::move(serverEndPoint));
}

void NetSession::StepReceive() {
    if (!socket || skipReceive) return;
    // One hold of the lock for the whole receive phase; the socket does not block, and
    // hands out what is waiting in batches.
    constexpr int32_t batch = 64;
    // Sized once and reused. Each entry is parsed before the next ReceiveMany call fills the batch
    // again.
    if (receiveBatch.size() < static_cast<size_t>(batch)) receiveBatch.resize(batch);
    std::lock_guard lock(threadMutex);
    while (!stopThread) {
        const int32_t received = socket->ReceiveMany(receiveBatch.data(), batch);
        if (received <= 0) break;
        for (int32_t i = 0; i < received; ++i) {
            const NetIncomingDatagram& datagram = receiveBatch[static_cast<size_t>(i)];
            // One stream serves all datagrams, so whatever ReceiveData passes on must be copied or
            // used up before it returns.
            streamRead.Clear();
            streamRead.WriteRawBytes(datagram.data, datagram.length);
            ReceiveData(datagram.endPoint, streamRead);
        }
    }
    streamRead.Clear();
}

// Takes a datagram from the caller instead of the socket and runs it through the same parsing,
// under the lock that StepReceive would hold.
void NetSession::ReceiveDatagram(const NetEndPoint& endPoint, const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(threadMutex);
    NetByteStream stream(bytes);
    ReceiveData(endPoint, stream);
}

// Compares the sender id written in a datagram with the end point it came from, so that a peer is
// heard only under its own id or through the host.
bool NetSession::IsSourceEndPointAccepted(const NetEndPoint& endPoint, int16_t sourcePlayerID) {
    // A peer that has no id yet can only ask to join; ReceiveFragment drops anything else.
    if (sourcePlayerID < 0) return true;
    auto server = ServerPlayer();
    // True only on a client with an open route to its host; on the host itself it is false, so
    // there each player must match its own end point.
    const bool fromHost = !isServer && server && !server->IsLocal() && server->GetConnectedEndPoint() &&
                          *server->GetConnectedEndPoint() == endPoint;
    auto player = FindPlayer(sourcePlayerID);
    if (!player) {
        // The host knows every player of its session; a client may hear, through the host,
        // from a player the host has not announced yet.
        return fromHost;
    }
    if (player->IsLocal()) return false;  // nobody else may speak as this peer
    if (fromHost) return true;            // the host relays for peers without a direct route
    if (auto connected = player->GetConnectedEndPoint()) return *connected == endPoint;
    // Not connected yet: only from an end point this peer is trying to reach it on.
    auto first = player->GetConnectingEndPoint1();
    auto second = player->GetConnectingEndPoint2();
    // Either candidate will do, since the player may answer from its public or its private
    // address.
    return (first && *first == endPoint) || (second && *second == endPoint);
}

bool NetSession::IsFromCurrentHost(int16_t fromPlayerID) const {
    // On the host its own packets arrive with its own id (delivered locally); nobody else
    // can speak with that id (IsSourceEndPointAccepted).
    auto server = ServerPlayer();
    return server && server->GetPlayerID() == fromPlayerID;
}

// Sorts a datagram by its first two bytes: the session's key leads to the fragments, the master
// signature to ReceiveMasterPacket, and anything else is logged and dropped. The key is compared
// first, so a session key must not equal the signature.
void NetSession::ReceiveData(const NetEndPoint& endPoint, NetByteStream& stream) {
    const int16_t key = stream.Read<int16_t>();
    // An unset key is 0 and would match a datagram that starts with two zero bytes, so 0 is ruled
    // out.
    if (key == sessionKey && key != 0) {
        const int16_t source = stream.Read<int16_t>();
        const int16_t target = stream.Read<int16_t>();
        const uint8_t count = stream.Read<uint8_t>();
        if (!IsSourceEndPointAccepted(endPoint, source)) {
            QorNet::InternalLogError("NetSession.ReceiveData: ignoring datagram of sPID=" + Num(source) +
                                     " from endPoint=" + endPoint.ToString());
            return;
        }
        auto local = LocalPlayer();
        // The host's relay: a datagram for somebody else is sent on whole, header included, and
        // none of its fragments are read here. A client does not turn away here, because the first
        // answer to its join carries an id it does not have yet.
        if (isServer && local && target != local->GetPlayerID()) {
            // A relayed datagram still tells the host that its sender is alive.
            if (auto sender = FindPlayer(source)) sender->OnReceivedPacket();
            auto targetPlayer = FindPlayer(target);
            if (targetPlayer && targetPlayer->GetConnectedEndPoint() && !targetPlayer->IsLocal()) {
                // Only the socket's result is looked at; a lost relay is made good by the channels
                // at the two ends, if at all.
                if (socket && socket->Send(stream.GetData(), stream.GetLength(), *targetPlayer->GetConnectedEndPoint()) <= 0)
                    QorNet::InternalLogError("NetSession.ReceiveData: forward socket.SendTo exception send failed");
            } else if (targetPlayer) {
                QorNet::InternalLogError("NetSession.ReceiveData: forward targetPlayer not connected targetPlayerID=" +
                                         Num(target));
            } else if (IsRemoved(target)) {
                QorNet::InternalLog(DebugLevel::AllInternal,
                                    "NetSession.ReceiveData: ignoring removed forward targetPlayerID=" + Num(target));
            } else {
                QorNet::InternalLogError("NetSession.ReceiveData: forward targetPlayer not found targetPlayerID=" +
                                         Num(target));
            }
            return;
        }
        // Fragments have no common size, so the next one is found only by reading the one before
        // it; a false result ends the loop.
        for (int i = 0; i < count; ++i)
            if (!ReceiveFragment(endPoint, source, target, stream)) break;
        return;
    }
    // The key was read as a signed number. A signature above 32767 would read as negative, so it
    // is compared in its unsigned form.
    if (static_cast<uint16_t>(key) == masterPacketSignature) {
        ReceiveMasterPacket(endPoint, stream);
        return;
    }
    QorNet::InternalLogError("NetSession.ReceiveData: invalid sessionKey");
}

void NetSession::ReceiveMasterPacket(const NetEndPoint& endPoint, NetByteStream& stream) {
    const uint16_t version = stream.Read<uint16_t>();
    if (version != masterProtocolVersion) {
        QorNet::InternalLogError("NetSession.ReceiveData: received master invalid protocolVersion=" + Num(version));
        return;
    }
    const auto type = static_cast<MasterPacketType>(stream.Read<uint16_t>());
    if (type == MasterPacketType::PingHostToJoiningClient) {
        const int16_t key = stream.Read<int16_t>();
        NetAddress hostAddress = stream.Read<NetAddress>();
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceiveData: received master PingHostToJoiningClient from endPoint=" +
                                endPoint.ToString() + " hostAddress=" + hostAddress.ToString());
        // Of use only to a client still waiting to join; a host or a connected peer has no join
        // request to redirect.
        if (isServer || isConnected || !joinParams) return;
        // The host answers a relayed join from its own socket, so the ping comes from the
        // host's public or private IP; it redirects this client's join request, and so is
        // taken only from there and only for the session being joined.
        const NetAddress& host = joinParams->hostAddress;
        const bool fromHost = !endPoint.GetIP().empty() &&
                              (endPoint.GetIP() == host.publicIP || endPoint.GetIP() == host.privateIP);
        if (key != joinParams->sessionKey || !fromHost) {
            QorNet::InternalLogError("NetSession.ReceiveData: ignoring PingHostToJoiningClient from endPoint=" +
                                     endPoint.ToString());
            return;
        }
        // Later join packets then go to the end point the ping really came from, which may have
        // another port than the announced one. The record ignores this once it is connected.
        if (auto server = ServerPlayer(); server && !server->IsLocal())
            server->InitConnectingAddress(std::make_shared<NetEndPoint>(endPoint));
    } else if (type == MasterPacketType::RequestConnectHostToJoiningClient) {
        const int16_t key = stream.Read<int16_t>();
        NetAddress clientAddress = stream.Read<NetAddress>();
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceiveData: received master RequestConnectHostToJoiningClient clientAddress=" +
                                clientAddress.ToString());
        // Only the address server relays joins: anyone else could make the host send to
        // an address of their choosing.
        const auto addressServerEndPoint = AddressServerEndPoint();
        if (NetConfig::masterIPReplyHost.empty() || !addressServerEndPoint || !(endPoint == *addressServerEndPoint)) {
            QorNet::InternalLogError("NetSession.ReceiveData: ignoring RequestConnectHostToJoiningClient from endPoint=" +
                                     endPoint.ToString());
            return;
        }
        // The host pings from its session socket, so the joining client learns an end point that
        // reaches this socket.
        if (isServer && !disabledNewPlayers && key == sessionKey) SendPingHostToJoiningClient(clientAddress);
    }
}

// Reads one fragment and hands it to its channel. False means that the position of the next
// fragment is lost; true means that the loop may go on, even when this fragment itself was
// ignored.
bool NetSession::ReceiveFragment(const NetEndPoint& endPoint, int16_t sourcePlayerID, int16_t targetPlayerID,
                                 NetByteStream& stream) {
    const int8_t channelID = stream.Read<int8_t>();
    const uint32_t packetNum = stream.Read<uint32_t>();
    const PacketType packetType = stream.Read<PacketType>();
    const int32_t packetSize = stream.Read<int32_t>();
    const int16_t fragmentNum = stream.Read<int16_t>();
    const int16_t fragmentsCount = stream.Read<int16_t>();
    // The data field: an int32 length and that many bytes. When it is missing or claims
    // more bytes than are left, the fragment is dropped and so is the rest of the datagram,
    // since nothing after it can be found any more.
    // The bytes are read in place: they stay in the datagram's stream until it is done.
    const int32_t before = stream.GetReadPos();
    const int32_t left = stream.GetLeftReadLength();
    int32_t length = 0;
    const uint8_t* data = left >= 4 ? stream.ReadBytesInPlace(length) : nullptr;
    // The position must have moved by the length field and exactly the bytes it names: from 20
    // with a length of 10, to 34.
    if (left < 4 || stream.GetReadPos() != before + 4 + length) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: missing fragment data sPID=" + Num(sourcePlayerID) +
                                 " chID=" + Num(static_cast<uint8_t>(channelID)));
        return false;
    }
    NetChannel* channel = GetNetworkChannel(channelID);
    if (!channel) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: not found channelID=" + Num(static_cast<uint8_t>(channelID)));
        // The fields and data were read in full, so an unknown channel costs this fragment only
        // and the next can still be read.
        return true;
    }
    std::shared_ptr<NetPlayer> source = sourcePlayerID >= 0 ? FindPlayer(sourcePlayerID) : nullptr;
    auto local = LocalPlayer();
    if (!local) return true;
    if (sourcePlayerID >= 0) {
        if (source) {
            source->OnReceivedPacket();
        } else if (targetPlayerID == local->GetPlayerID() && IsRemoved(sourcePlayerID)) {
            QorNet::InternalLog(DebugLevel::AllInternal,
                                "NetSession.ReceiveFragment: ignoring data from removed player sPID=" +
                                    Num(sourcePlayerID) + " chID=" + Num(static_cast<uint8_t>(channelID)) +
                                    " pNum=" + Num(packetNum) + " pClass=" + ClassName(packetType) +
                                    " pType=" + Num(packetType.GetPacketType()));
            return true;
        }
    }
    const bool isInit = packetType.GetPacketClass() == PacketClass::SessionInitialize;
    // A negative local id means that this peer is still asking to join. The first
    // SessionInitialize fragment from a known player that carries a real target id ends that
    // state.
    if (local->GetPlayerID() < 0) {
        if (!isInit || !source || targetPlayerID < 0) {
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveFragment: ignoring packet for not connected player sPID=" +
                                    Num(sourcePlayerID) + " tPID=" + Num(targetPlayerID) +
                                    " pClass=" + ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()));
            return true;
        }
        // The address that really answered becomes the route to the host, and the other candidate
        // is dropped with it.
        source->InitConnectedAddress(std::make_shared<NetEndPoint>(endPoint));
        // The id is taken from the target field of the datagram. It has to be set before the
        // target check below, which would otherwise drop this very fragment.
        local->InitConnectedPlayerID(targetPlayerID);
        local->AddPlayerConnectedDirectly(sourcePlayerID);
        OnChangedPlayerIDLocked(*local);
        UpdateConnectedDirectlyInfoLocked();
    }
    if (targetPlayerID != local->GetPlayerID()) {
        if (!isServer)
            QorNet::InternalLogError("NetSession.ReceiveFragment: forwarding packet for non-server targetPlayerID=" +
                                     Num(targetPlayerID) + " localPlayerID=" + Num(local->GetPlayerID()));
        return true;
    }
    if (NetConfig::debugLevel > DebugLevel::Notice && QorNet::InternalLogWanted(DebugLevel::AllInternal)) {
        QorNet::InternalLog(DebugLevel::AllInternal,
                            "NetSession.ReceiveFragment: chID=" + Num(static_cast<uint8_t>(channelID)) +
                                " sPID=" + Num(sourcePlayerID) + " tPID=" + Num(targetPlayerID) +
                                " pNum=" + Num(packetNum) + " pClass=" + ClassName(packetType) +
                                " pType=" + Num(packetType.GetPacketType()) + " pSize=" + Num(packetSize) +
                                " fNum=" + Num(fragmentNum) + " fCnt=" + Num(fragmentsCount) +
                                DataBytes(std::vector<uint8_t>(data, data + length)));
    }
    // The sender the channel will see. It differs from the one in the datagram only for a join
    // request, which arrives without an id.
    int16_t deliverFrom = sourcePlayerID;
    if (isInit && packetType.GetPacketType() == Number(PacketTypeSession::ConnectClientPeer2Peer)) {
        if (IsAnyDestroying()) {
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveFragment: received ConnectClientPeer2Peer during destroy - ignoring");
            return true;
        }
        if (!source) return true;
        // Only the first such packet fixes the route; a repeat or a second copy from the other
        // address leaves it alone.
        if (!source->GetConnectedEndPoint()) {
            source->InitConnectedAddress(std::make_shared<NetEndPoint>(endPoint));
            local->AddPlayerConnectedDirectly(sourcePlayerID);
            // The dispatch reports the new route to the host when the packet is delivered.
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveFragment: received ConnectClientPeer2Peer from sPID=" +
                                    Num(sourcePlayerID) + " address=" + endPoint.ToString());
        }
    } else if (isInit && packetType.GetPacketType() == Number(PacketTypeSession::RequestJoinToSession) &&
               sourcePlayerID < 0) {
        auto admitted = AdmitJoiningPlayer(endPoint, std::vector<uint8_t>(data, data + length), packetSize,
                                           fragmentsCount);
        if (!admitted) return true;
        // The request now counts as the new player's first packet, so the channel and the dispatch
        // can answer it by id.
        deliverFrom = *admitted;
    }
    if (deliverFrom < 0) {
        // A peer without an id may only ask to join: nothing else of it is kept.
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceiveFragment: ignoring packet from peer without id pClass=" +
                                                    ClassName(packetType) +
                                                    " pType=" + Num(packetType.GetPacketType()));
        return true;
    }
    channel->ReceiveFragment(deliverFrom, packetNum, packetType, packetSize, fragmentNum, fragmentsCount, data, length);
    return true;
}

// Decides on the host whether a join request becomes a player. It returns the new id, or nothing
// when the request is ignored or refused. Ignored requests get no answer, while the three refusals
// tell the joiner why.
std::optional<int16_t> NetSession::AdmitJoiningPlayer(const NetEndPoint& endPoint, const std::vector<uint8_t>& data,
                                                      int32_t packetSize, int16_t fragmentsCount) {
    if (!isServer) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: RequestJoinToSession for non-server ");
        return std::nullopt;
    }
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceiveFragment: received RequestJoinToSession during destroy - ignoring");
        return std::nullopt;
    }
    // These fields are the request's wire layout, and the check below writes them in the same
    // order; a field added to one has to be added to the other.
    NetByteStream request(data);
    NetAddress address = request.Read<NetAddress>();
    const std::string name = request.Read<std::string>();
    const uint32_t accountUID = request.Read<uint32_t>();
    const uint32_t clanId = request.Read<uint32_t>();
    const std::string clanTag = request.Read<std::string>();
    const std::vector<std::string> customParams = request.Read<std::vector<std::string>>();
    // The request must be whole and exactly what was read: written back, the fields give
    // the received bytes. A request spread over several fragments (a long name or long
    // custom values) or cut short would otherwise admit a player with fields read as
    // defaults.
    NetByteStream check(static_cast<int32_t>(data.size()) + 16);
    check.Write(address);
    check.Write(name, accountUID, clanId, clanTag, customParams);
    // A request cut short by 4 bytes reads its last field as a default, and writing it back gives
    // other bytes than those received, so it is dropped.
    if (fragmentsCount != 1 || packetSize != static_cast<int32_t>(data.size()) || check.CloneData() != data) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: RequestJoinToSession does not fit its fragment from " +
                                 endPoint.ToString() + " - ignoring");
        return std::nullopt;
    }
    // A request may come again before the answer has arrived; a match by address or account keeps
    // it from adding the same peer twice. An account of 0 means none, so several players without
    // an account can join.
    for (const auto& p : players) {
        const char* reason = nullptr;
        if (p->GetConnectingAddress().IsEqual(address)) {
            reason = "(equal connectingAddress)";
        } else if (accountUID != 0 && accountUID == p->GetPlayerAccountUID()) {
            reason = "(equal accountUID)";
        }
        if (reason) {
            QorNet::InternalLog(DebugLevel::Notice, std::string("NetSession.ReceiveFragment: ") + reason +
                                                        " ignoring duplicated RequestJoinToSession from playerUID=" +
                                                        Num(accountUID) + " endpoint=" + endPoint.ToString() +
                                                        " connectingAddress=" + address.ToString());
            return std::nullopt;
        }
    }
    int32_t custom = 0;
    if (sessionParams && sessionParams->checkCustomRefuseJoiningPlayerCallback && sessionInfo)
        custom = sessionParams->checkCustomRefuseJoiningPlayerCallback(*sessionInfo, accountUID, clanId);
    const int32_t maxPlayers = sessionInfo ? sessionInfo->maxPlayersCount : NetConfig::defaultSessionMaxPlayersCount;
    if (custom != 0) {
        SendRefusal(endPoint, PacketTypeSession::RefusePlayerCustom, custom);
        return std::nullopt;
    }
    if (disabledNewPlayers) {
        SendRefusal(endPoint, PacketTypeSession::RefuseNewPlayersDisabled, 0);
        return std::nullopt;
    }
    // The host's own record counts as well: with a limit of 4, a host with three clients refuses
    // the next request.
    if (static_cast<int32_t>(players.size()) >= maxPlayers) {
        SendRefusal(endPoint, PacketTypeSession::RefuseJoinHostMaxPlayers, 0);
        return std::nullopt;
    }
    // The next id is free: set-up moved it past the host's own, and ids only grow; one
    // still in the list (announced by a host this peer took over from) is passed over.
    while (FindPlayer(serverNextPlayerID) || IsRemoved(serverNextPlayerID)) ++serverNextPlayerID;
    const int16_t id = serverNextPlayerID++;
    auto player = std::make_shared<NetPlayer>(this, id, false, false, name, accountUID, clanId, clanTag, customParams);
    // Called for the address it stores, by which a repeated request is recognised; the end points
    // it chooses are replaced right away by the one the request came from.
    player->InitConnectingAddress(address);
    player->InitConnectedAddress(std::make_shared<NetEndPoint>(endPoint));
    // Moves the receive time from the library clock, used by the constructor, to the session's
    // tick time, as for later packets.
    player->OnReceivedPacket();
    InsertPlayer(player);
    if (auto local = LocalPlayer()) local->AddPlayerConnectedDirectly(id);
    UpdateConnectedDirectlyInfoLocked();
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceiveFragment: new player connected from " +
                                                endPoint.ToString() + " / " + address.ToString() +
                                                " playerID=" + Num(id));
    return id;
}

// Answers a peer that gets no player record, so no channel can send to it. The datagram is built
// by hand and sent once; if it is lost, the joiner's next request brings a new one.
void NetSession::SendRefusal(const NetEndPoint& endPoint, PacketTypeSession refusal, int32_t value) {
    auto local = LocalPlayer();
    const int16_t localID = local ? local->GetPlayerID() : 0;
    // A refused peer has no id, but its ReceiveFragment drops a negative target. With this number
    // the joiner takes 2 as its own id, passes the target check and so gets to read the refusal.
    constexpr int16_t refusedTargetID = 2;
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceiveFragment: received RequestJoinToSession - replying " +
                                                PacketTypeSessionName(Number(refusal)) + " sPID=" + Num(localID) +
                                                " tPID=" + Num(refusedTargetID));
    NetByteStream payload;
    // One int32, so the packet size written below is 4. The value carries the game's own reason
    // for a custom refusal and is 0 for the others.
    payload.Write(value);
    NetByteStream reply;
    // The same header as StepSendQueue writes, for a datagram with a single fragment.
    reply.Write(sessionKey, localID, refusedTargetID, static_cast<uint8_t>(1));
    // The fields in the order of SendFragmentToPlayer: packet number 0, fragment 0 of 1, then the
    // payload with its length in front.
    reply.Write(channelIDSessionUnreliable, static_cast<uint32_t>(0),
                PacketType(PacketClass::SessionInitialize, Number(refusal)), static_cast<int32_t>(4),
                static_cast<int16_t>(0), static_cast<int16_t>(1), payload.CloneData());
    if (socket && socket->Send(reply.GetData(), reply.GetLength(), endPoint) <= 0)
        QorNet::InternalLogError("NetSession.ReceiveFragment: RefuseJoin socket sendTo exception send failed");
}

// ---- Send family ----

void NetSession::SendLocked(const int16_t* playersID, size_t playersCount, int32_t channelID, PacketType packetType,
                            const uint8_t* data, int32_t size) {
    // A channel id is one byte, given in its signed or unsigned reading; any other number
    // names no channel (it must not wrap onto one).
    const bool oneByte = channelID >= std::numeric_limits<int8_t>::min() && channelID <= std::numeric_limits<uint8_t>::max();
    // 200 and -56 name the same channel. 300 is turned away, since cut to one byte it would become
    // 44 and could hit a channel of that number.
    NetChannel* channel = oneByte ? GetNetworkChannel(static_cast<int8_t>(channelID)) : nullptr;
    if (!channel) {
        QorNet::InternalLogError("NetSession.Send: channelID=" +
                                 (oneByte ? Num(static_cast<uint8_t>(channelID)) : Num(channelID)) + " not found");
        return;
    }
    // Comes after the channel check, so a wrong channel is reported even when the group happens to
    // be empty.
    if (playersCount == 0) return;
    for (size_t i = 0; i < playersCount; ++i) {
        // An unknown id is only logged. The list goes to the channel unchanged, so the other
        // players still get the packet.
        if (!FindPlayerRecord(playersID[i]))
            QorNet::InternalLogError("NetSession.Send: not found playerID=" + Num(playersID[i]) + " pClass=" +
                                     ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()));
    }
    channel->Send(playersID, playersCount, packetType, data, size);
}

void NetSession::SendSession(const Targets& targets, PacketTypeSession type, const NetByteStream* payload) {
    SendSession(targets, PacketClass::Session, type, payload);
}

// Sends a control packet with the lock already held. It does not wake the socket thread, unlike
// SendQueued; the packet leaves with the next send step.
void NetSession::SendSession(const Targets& targets, PacketClass cls, PacketTypeSession type,
                             const NetByteStream* payload) {
    // Acknowledgements and round-trip probes go on the unreliable session channel, every
    // other control packet on the reliable one.
    const bool unreliable = type == PacketTypeSession::Ack || type == PacketTypeSession::PingRTTRequest ||
                            type == PacketTypeSession::PingRTTReply;
    // Without a payload the channel gets a null pointer with size 0, so a packet made of its type
    // alone is valid.
    SendLocked(targets.Resolve(*this), unreliable ? channelIDSessionUnreliable : channelIDSessionReliable,
               PacketType(cls, Number(type)), payload ? payload->GetData().data() : nullptr,
               payload ? payload->GetLength() : 0);
}

// The common end of the game's Send calls. It copies nothing itself and only borrows the bytes for
// the length of the call.
void NetSession::SendQueued(const Targets& targets, int32_t channelID, PacketType packetType, const uint8_t* data,
                            int32_t size) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    // Resolved under the lock, so the group matches the players of this moment. sendTargetIDs is a
    // shared buffer that the same lock protects.
    targets.Resolve(*this, sendTargetIDs);
    SendLocked(sendTargetIDs, channelID, packetType, data, size);
    // Lets the thread make the first send at once instead of at its next tick.
    WakeSocketThread();
}
void NetSession::Send(const Targets& targets, int32_t channelID, PacketType packetType) {
    SendQueued(targets, channelID, packetType, nullptr, 0);
}
void NetSession::Send(const Targets& targets, int32_t channelID, PacketType packetType,
                      const std::vector<uint8_t>& data) {
    SendQueued(targets, channelID, packetType, data.data(), static_cast<int32_t>(data.size()));
}
void NetSession::Send(const Targets& targets, int32_t channelID, PacketType packetType, const NetByteStream& data) {
    SendQueued(targets, channelID, packetType, data.GetData().data(), data.GetLength());
}
// The overloads that take a bare number put it in the Custom class, so the game's numbers cannot
// be mistaken for control packets with the same value.
void NetSession::Send(const Targets& targets, int32_t channelID, int16_t packetType) {
    Send(targets, channelID, PacketType(PacketClass::Custom, packetType));
}
void NetSession::Send(const Targets& targets, int32_t channelID, int16_t packetType,
                      const std::vector<uint8_t>& data) {
    Send(targets, channelID, PacketType(PacketClass::Custom, packetType), data);
}
void NetSession::Send(const Targets& targets, int32_t channelID, int16_t packetType, const NetByteStream& data) {
    Send(targets, channelID, PacketType(PacketClass::Custom, packetType), data);
}
// SendR, SendUO and SendU differ only in the built-in custom channel they name: reliable, ordered
// but unreliable, and plain unreliable.
void NetSession::SendR(const Targets& targets, int16_t packetType) {
    Send(targets, channelIDCustomReliable, packetType);
}
void NetSession::SendR(const Targets& targets, int16_t packetType, const std::vector<uint8_t>& data) {
    Send(targets, channelIDCustomReliable, packetType, data);
}
void NetSession::SendR(const Targets& targets, int16_t packetType, const NetByteStream& data) {
    Send(targets, channelIDCustomReliable, packetType, data);
}
void NetSession::SendUO(const Targets& targets, int16_t packetType) {
    Send(targets, channelIDCustomUnreliableOrdered, packetType);
}
void NetSession::SendUO(const Targets& targets, int16_t packetType, const std::vector<uint8_t>& data) {
    Send(targets, channelIDCustomUnreliableOrdered, packetType, data);
}
void NetSession::SendUO(const Targets& targets, int16_t packetType, const NetByteStream& data) {
    Send(targets, channelIDCustomUnreliableOrdered, packetType, data);
}
void NetSession::SendU(const Targets& targets, int16_t packetType) {
    Send(targets, channelIDCustomUnreliable, packetType);
}
void NetSession::SendU(const Targets& targets, int16_t packetType, const std::vector<uint8_t>& data) {
    Send(targets, channelIDCustomUnreliable, packetType, data);
}
void NetSession::SendU(const Targets& targets, int16_t packetType, const NetByteStream& data) {
    Send(targets, channelIDCustomUnreliable, packetType, data);
}

// ---- Dispatch ----

void NetSession::ReceivePacket(int16_t fromPlayerID, int8_t fromChannelID, NetworkChannelType channelType,
                               uint32_t packetNum, PacketType packetType, std::vector<uint8_t>&& data) {
    if (QorNet::InternalLogWanted(DebugLevel::AllInternal))
        QorNet::InternalLog(DebugLevel::AllInternal,
                            "NetSession.ReceivePacket: sPID=" + Num(fromPlayerID) +
                                " chID=" + Num(static_cast<uint8_t>(fromChannelID)) + " pNum=" + Num(packetNum) +
                                " pClass=" + ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()) +
                                " pSize=" + Num(data.size()));
    const PacketClass cls = packetType.GetPacketClass();
    if (cls == PacketClass::Custom) {
        // Once a player is being destroyed the game gets no further packets, while control packets
        // below are still handled.
        if (IsAnyDestroying()) return;
        QorNet* facade = QorNet::instance.load();
        if (!facade) return;
        // A paused game does not empty its queue, so unreliable packets are dropped when it has
        // run out of room; reliable ones are queued regardless, since the sender will not repeat
        // them after delivery.
        if (channelType != NetworkChannelType::Reliable && facade->IsPausedAndExhausedGameThread()) return;
        QorNet::GamePacket packet;
        packet.session = this;
        // The packet waits for the game thread with a bare session pointer, so the token goes
        // along to tell whether that session still lives.
        packet.alive = aliveToken;
        packet.fromPlayerID = fromPlayerID;
        packet.channelID = fromChannelID;
        packet.number = packetType.GetPacketType();
        // The bytes are moved and not copied, which leaves the caller's buffer empty.
        packet.payload = std::move(data);
        // data leaves with an emptied buffer of an earlier packet, for the channel's next one.
        data = std::vector<uint8_t>();
        facade->QueuePacket(std::move(packet), data);
        return;
    }
    // Other packet classes are dropped here without a log line.
    if (cls != PacketClass::SessionInitialize && cls != PacketClass::Session) return;
    const int16_t number = packetType.GetPacketType();
    // A packet for the other kind of peer (a client's packet at a client, a host's at the
    // host) is not handled.
    const auto wrongKindOfPeer = [&](const char* kind) {
        QorNet::InternalLogError("NetSession.ReceivePacket: received " + PacketTypeSessionName(number) + " for " +
                                 kind + " - shouldn't happen");
    };
    // A packet from a player who may not send it.
    const auto refused = [&](const char* text) {
        QorNet::InternalLogError(std::string("NetSession.ReceivePacket: ") + text + " " +
                                 PacketTypeSessionName(number) + " sPID=" + Num(fromPlayerID) + " - ignoring");
    };
    // Packets that only the current host may send, and only to a client.
    const auto fromHostToClient = [&] {
        if (isServer) {
            wrongKindOfPeer("server");
            return false;
        }
        if (!IsFromCurrentHost(fromPlayerID)) {
            refused("from non-host");
            return false;
        }
        return true;
    };
    // The number comes from the wire and may fit no case. Each case returns, so only an unknown
    // number reaches the error at the end.
    switch (static_cast<PacketTypeSession>(number)) {
        case PacketTypeSession::Ack: ReceivePacketSession_Ack(fromPlayerID, data); return;
        case PacketTypeSession::RequestJoinToSession:
            if (!isServer) {
                wrongKindOfPeer("non-server");
                return;
            }
            ReceivePacketSession_RequestJoinToSession(fromPlayerID);
            return;
        case PacketTypeSession::RefuseJoinHostMaxPlayers:
        case PacketTypeSession::RefuseNewPlayersDisabled:
        case PacketTypeSession::RefusePlayerCustom:
            if (fromHostToClient())
                ReceivePacketSession_Refuse(fromPlayerID, static_cast<PacketTypeSession>(number), data);
            return;
        case PacketTypeSession::AgreedJoinedHost:
            if (fromHostToClient()) ReceivePacketSession_AgreedJoinedHost(fromPlayerID, data);
            return;
        case PacketTypeSession::PlayerJoined:
            if (fromHostToClient()) ReceivePacketSession_PlayerJoined(fromPlayerID, data);
            return;
        case PacketTypeSession::PlayerDisconnected: {
            if (isServer) {
                wrongKindOfPeer("server");
                return;
            }
            // The host announces leaving players; the announced next host announces only
            // the host it is taking over from.
            NetByteStream payload(data);
            const int16_t leaving = payload.Read<int16_t>();
            auto server = ServerPlayer();
            // Zero means that no next host was announced. With host 1 and next host 2, a packet
            // from 2 saying that 1 left is taken, and one from 2 saying that 3 left is refused.
            const bool byNextHost = nextMigratingHostID != 0 && fromPlayerID == nextMigratingHostID && server &&
                                    leaving == server->GetPlayerID();
            if (!IsFromCurrentHost(fromPlayerID) && !byNextHost) {
                refused("from non-host");
                return;
            }
            ReceivePacketSession_PlayerDisconnected(fromPlayerID, data);
            return;
        }
        // ReceiveFragment has already stored the route when the packet came in, so just the
        // direct-connection state is worked out again.
        case PacketTypeSession::ConnectClientPeer2Peer: UpdateConnectedDirectlyInfoLocked(); return;
        case PacketTypeSession::PingRTTRequest: ReceivePacketSession_PingRTTRequest(fromPlayerID, data); return;
        case PacketTypeSession::PingRTTReply: ReceivePacketSession_PingRTTReply(fromPlayerID, data); return;
        case PacketTypeSession::GracefulDestroyPlayer: {
            // A client may announce only its own leaving; the host may announce anyone's.
            NetByteStream payload(data);
            const int16_t leaving = payload.Read<int16_t>();
            // Player 3 may say that 3 is leaving; 3 saying that 4 is leaving counts only if 3 is
            // the host. The payload is read here through a copy, so the handler starts again at
            // its first byte.
            if (!IsFromCurrentHost(fromPlayerID) && leaving != fromPlayerID) {
                refused("for another player");
                return;
            }
            ReceivePacketSession_GracefulDestroyPlayer(fromPlayerID, data);
            return;
        }
        case PacketTypeSession::SetSessionInfo:
        case PacketTypeSession::DisableNewPlayers:
        case PacketTypeSession::EnableHostMigration:
        case PacketTypeSession::SetNextMigratingHostID:
            // Session-wide settings: only the current host may change them.
            if (!IsFromCurrentHost(fromPlayerID)) {
                refused("from non-host");
                return;
            }
            // The four settings share the host check above, which is why they are told apart here.
            // Two of them carry no value and can only switch their flag on.
            if (number == Number(PacketTypeSession::SetSessionInfo)) ReceivePacketSession_SetSessionInfo(fromPlayerID, data);
            if (number == Number(PacketTypeSession::DisableNewPlayers)) disabledNewPlayers = true;
            if (number == Number(PacketTypeSession::EnableHostMigration)) enabledHostMigration = true;
            if (number == Number(PacketTypeSession::SetNextMigratingHostID))
                ReceivePacketSession_SetNextMigratingHostID(fromPlayerID, data);
            return;
        case PacketTypeSession::SetConnectedDirectlyWithAll:
            if (!isServer) {
                wrongKindOfPeer("client");
                return;
            }
            ReceivePacketSession_SetConnectedDirectlyWithAll(fromPlayerID, data);
            return;
        case PacketTypeSession::HostMigrated:
            // Only the announced next host may take over.
            if (isServer || nextMigratingHostID == 0 || fromPlayerID != nextMigratingHostID) {
                refused("not from the announced next host");
                return;
            }
            ReceivePacketSession_HostMigrated(fromPlayerID);
            return;
    }
    QorNet::InternalLogError("NetSession.ReceivePacket: unknown packet type " + Num(number));
}

// Reads which fragment the other player confirms, a channel, a packet number and a fragment
// number, and passes that to the channel that sent it. fromPlayerID is the player who received the
// fragment.
void NetSession::ReceivePacketSession_Ack(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    // A member stream is refilled for each acknowledgement, so its buffer is reused. Its content
    // holds only until the next one, under the session lock.
    NetByteStream& payload = streamPacket;
    payload.Clear();
    payload.WriteRawBytes(data.data(), static_cast<int32_t>(data.size()));
    const int8_t channelID = payload.Read<int8_t>();
    const uint32_t packetNum = payload.Read<uint32_t>();
    const int16_t fragmentNum = payload.Read<int16_t>();
    if (QorNet::InternalLogWanted(DebugLevel::AllInternal))
        QorNet::InternalLog(DebugLevel::AllInternal, "NetSession.ReceivePacketSession_Ack: pID=" + Num(fromPlayerID) +
                                                         " chID=" + Num(static_cast<uint8_t>(channelID)) +
                                                         " pNum=" + Num(packetNum) + " fNum=" + Num(fragmentNum));
    NetChannel* channel = GetNetworkChannel(channelID);
    if (!channel) {
        QorNet::InternalLogError("NetSession.ReceivePacketSession_Ack: ack not found channelID=" +
                                 Num(static_cast<uint8_t>(channelID)));
        return;
    }
    channel->ReceiveAck(fromPlayerID, packetNum, fragmentNum);
}

void NetSession::ReceivePacketSession_PingRTTRequest(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    if (IsAnyDestroying()) return;
    // The bytes go back as they came and are not read here, because they hold the asking peer's
    // clock and mean nothing on this one.
    SendLocked(&fromPlayerID, 1, channelIDSessionUnreliable,
               PacketType(PacketClass::Session, Number(PacketTypeSession::PingRTTReply)), data.data(),
               static_cast<int32_t>(data.size()));
}

void NetSession::ReceivePacketSession_PingRTTReply(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    NetByteStream payload(data);
    // This peer's own clock value from StepPing. Sent at 10000 and back at 10085, it gives a probe
    // of 85 ms.
    const int32_t sent = payload.Read<int32_t>();
    // The player may have left while the reply was on its way; the probe is then dropped.
    if (auto player = FindPlayer(fromPlayerID))
        player->AddRTTProbe(QorNet::GetTimeDiffMs(QorNet::GetCurrentTimeInMs(), sent));
}

}  // namespace Velmora
