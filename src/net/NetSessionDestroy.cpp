// NetSession: the ways a session ends and players leave it: the time-out step of every
// tick, the removal of a player, the graceful leave and the final destruction.
#include <algorithm>

#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetMasterQuery_Session.h"
#include "net/NetSessionLANBroadcast.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"
#include "net/NetThread.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

// ---- Time-outs (socket thread, under the lock) ----

void NetSession::StepTimeouts() {
    const int32_t now = currentThreadTimeMs;
    if (!isServer && !isConnected && !IsAnyDestroying()) {
        // A joining client.
        if (QorNet::GetTimeDiffMs(now, lastRequestConnectHostToClientTimeMs) > NetConfig::timeoutJoinToSessionTimeMs / 5) {
            lastRequestConnectHostToClientTimeMs = now;
            SendRequestConnectHostToJoiningClient();
        }
        if (QorNet::GetTimeDiffMs(now, startJoinToSessionTimeMs) > NetConfig::timeoutJoinToSessionTimeMs &&
            !isDestroySendToGameThread) {
            QorNet::InternalLog(DebugLevel::Notice, "NetSession.StepTimeouts connecting to host timed out");
            QueueDestroy(SessionDestroyCause::JoinSessionFailedTimeout, 0);
        }
    }
    if (isServer) {
        size_t i = 0;
        while (i < players.size()) {
            auto player = players[i];
            if (player->IsLocal() ||
                QorNet::GetTimeDiffMs(now, player->GetLastReceiveTimeMs()) <= NetConfig::timeoutConnectedPlayerTimeMs) {
                ++i;
                continue;
            }
            // Removing it moves the next player up to this index.
            const int16_t id = player->GetPlayerID();
            player->Destroy(SessionDestroyCause::ConnectionToServerTimeout);
            if (i < players.size() && players[i] == player) ++i;  // a removal that did not happen
            streamWrite.ClearWrite(id, static_cast<int16_t>(SessionDestroyCause::ConnectionToServerTimeout));
            SendSession(SendTarget::Others, PacketTypeSession::PlayerDisconnected, &streamWrite);
        }
        return;
    }
    StepHostMigration();
}

void NetSession::QueueDestroy(SessionDestroyCause cause, int32_t customParam) {
    // At most one destruction of the socket thread's own findings reaches the game thread.
    if (isDestroySendToGameThread.exchange(true)) return;
    RunOnGameThread([this, cause, customParam](QorNet&) { Destroy(cause, customParam); });
}

// ---- Removing a player (under the lock) ----

void NetSession::RemovePlayer(NetPlayer& player, SessionDestroyCause cause) {
    const int16_t id = player.GetPlayerID();
    auto it = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p.get() == &player; });
    if (it == players.end()) {
        QorNet::InternalLogError("NetSession.RemovePlayer: not found player on players list playerID=" + Num(id));
    } else {
        players.erase(it);
        if (sessionInfo) sessionInfo->playersCount = static_cast<uint8_t>(players.size());
        removedPlayers.insert(std::upper_bound(removedPlayers.begin(), removedPlayers.end(), id), id);
        if (!isDestroying) {
            for (const auto& p : players) p->OnRemovedPlayer(id);
            for (const auto& c : channels) c->OnRemovedPlayer(id);
            ScheduleMasterPlayersCountUpdate(false);
        }
    }
    UpdateConnectedDirectlyInfoLocked();
    if (isServer) UpdateNextMigratingHostIDLocked();
    QorNet* facade = QorNet::instance.load();
    if (IsAnyDestroying() || (facade && facade->IsDestroying())) return;
    RunOnGameThread([this, id, cause](QorNet& f) { f.playerDisconnected.Fire(this, id, cause); });
}

// ---- A peer leaves gracefully ----

void NetSession::ReceivePacketSession_GracefulDestroyPlayer(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_GracefulDestroyPlayer: received during destroy - ignoring");
        return;
    }
    NetByteStream payload(data);
    const int16_t id = payload.Read<int16_t>();
    const auto cause = static_cast<SessionDestroyCause>(payload.Read<int32_t>());
    if (FindPlayer(id)) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_GracefulDestroyPlayer: player playerID=" + Num(id));
        // Destroyed at the end of the tick, once the acknowledgement of this packet is out.
        playersForDestroy.push_back({id, cause});
    }
    if (!isServer) return;
    // The host passes a client's leave on to everyone else, unchanged.
    for (const auto& p : players) {
        if (p->GetPlayerID() == id || p->IsLocal()) continue;
        SendLocked({p->GetPlayerID()}, channelIDSessionReliable,
                   PacketType(PacketClass::Session, static_cast<int16_t>(PacketTypeSession::GracefulDestroyPlayer)),
                   data.data(), static_cast<int32_t>(data.size()));
    }
}

void NetSession::GracefulDestroy() { GracefulDestroy(SessionDestroyCause::GracefulDestroyCalled); }

void NetSession::GracefulDestroy(SessionDestroyCause cause) {
    std::lock_guard lock(threadMutex);
    GracefulDestroyLocked(cause);
}

void NetSession::GracefulDestroyLocked(SessionDestroyCause cause) {
    if (isGracefulDestroying || isDestroying) return;
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.GracefulDestroy");
    if (masterQuery) masterQuery->SendUnregisterQuery(false, {});
    isGracefulDestroying = true;
    startGracefulDestroyingTimeMs = QorNet::GetCurrentTimeInMs();
    gracefulDestroyingCause = cause;
    auto local = LocalPlayer();
    streamWrite.ClearWrite(local ? local->GetPlayerID() : static_cast<int16_t>(0), static_cast<int32_t>(cause));
    SendSession(isServer ? SendTarget::Others : SendTarget::Server, PacketTypeSession::GracefulDestroyPlayer,
                &streamWrite);
}

void NetSession::StepGracefulDestroy() {
    if (!isGracefulDestroying || isDestroying) return;
    {
        std::lock_guard lock(threadMutex);
        // The sessions server first: its unregister query ends on its reply or time-out.
        if (masterQuery) {
            if (!masterQuery->IsDestroyed()) return;
            masterQuery.reset();
        }
        NetChannel* channel = GetNetworkChannel(channelIDSessionReliable);
        if (channel &&
            channel->HaveSessionPacketInSendQueue(static_cast<int16_t>(PacketTypeSession::GracefulDestroyPlayer))) {
            if (QorNet::GetTimeDiffMs(QorNet::GetCurrentTimeInMs(), startGracefulDestroyingTimeMs) <=
                NetConfig::gracefulDestroyTimeoutMs)
                return;
            QorNet::InternalLog(DebugLevel::Notice, "NetSession.StepGracefulDestroy - packet GracefulDestroyPlayer timedout");
        } else {
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.StepGracefulDestroy - packet GracefulDestroyPlayer processed");
        }
    }
    Destroy(gracefulDestroyingCause, 0);
}

// ---- Destruction ----

void NetSession::Destroy() { Destroy(SessionDestroyCause::DestroyCalled, 0); }

void NetSession::Destroy(SessionDestroyCause cause, int32_t customParam) {
    if (isDestroying.exchange(true)) return;
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.Destroy");
    {
        std::lock_guard lock(threadMutex);
        isConnected = false;
        stopThread = true;
        WakeSocketThread();
    }
    // The socket thread sees the flag at its next check: every wait of the thread, in the
    // tick and in the start-up phase, is a short one that checks it, so this normally
    // takes one tick.
    const int32_t t0 = QorNet::GetCurrentTimeInMs();
    while (socketThread && !threadStopped &&
           QorNet::GetTimeDiffMs(QorNet::GetCurrentTimeInMs(), t0) < NetConfig::sessionStopTimeoutMs)
        socketThread->WaitMainThread(NetConfig::socketThreadSleepMs);
    const bool stopped = threadStopped;
    {
        std::lock_guard lock(threadMutex);
        if (!stopped) {
            // Never cut off: the thread may be inside its work. It touches players and
            // channels only under this lock, so they can go; the socket and the thread
            // handle stay until the session itself goes (its destructor waits for it).
            QorNet::InternalLogError("NetSession.Destroy: socketThread not stopped");
        } else {
            socketThread.reset();
        }
        if (lanBroadcast) {
            lanBroadcast->Destroy();
            lanBroadcast.reset();
        }
        // A registration still running would keep the entry of a session that is gone
        // alive on the sessions server, on a socket of its own, for as long as the library
        // runs: it ends here, without a datagram (the server's own expiry removes the entry).
        if (masterQuery) {
            masterQuery->CancelQuery();
            masterQuery.reset();
        }
        if (stopped) {
            if (socket) socket->Close();
            socket.reset();
        }
        for (size_t i = players.size(); i-- > 0;) {
            if (i >= players.size()) continue;
            auto player = players[i];
            player->Destroy(cause);
        }
        players.clear();
        for (size_t i = channels.size(); i-- > 0;) channels[i]->Destroy();
        channels.clear();
        sendQueue.clear();
    }
    QorNet* facade = QorNet::instance.load();
    std::shared_ptr<NetSession> keep;  // this session lives until the end of this call
    if (!isInternalNatDiscovery && facade) keep = facade->RemoveSession(this);
    if (facade && !facade->IsApplicationQuiting() && !isInternalNatDiscovery) {
        // The event holds the session, so it is raised even when nobody else does any more.
        RunOnGameThread([this, keep, cause, customParam](QorNet& f) { f.destroyedSession.Fire(this, cause, customParam); });
    }
    isDestroyed = true;
}

}  // namespace Velmora
