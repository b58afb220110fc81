// NetSession: session control between connected peers: players joining and leaving as the
// host announces them, the session description, closing to new players, direct reach and
// the choice and take-over of the next host.
#include <algorithm>

#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetMasterQuery_Session.h"
#include "net/NetSessionLANBroadcast.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

// ---- Operations of the game ----

void NetSession::DisableNewPlayers() {
    VerifyValid();
    disabledNewPlayers = true;
    // Callers of the public methods come from outside the socket thread, so the lock is needed
    // before touching the broadcast, the query or the send path, which that thread also uses.
    std::lock_guard lock(threadMutex);
    // The session is no longer announced: neither on the LAN nor on the sessions server,
    // which hears that the game starts and with whom.
    if (lanBroadcast) {
        lanBroadcast->Destroy();
        lanBroadcast.reset();
    }
    // Unlike the broadcast, masterQuery is kept: its unregister query still awaits a reply or
    // time-out, and StepGracefulDestroy resets it once it is destroyed.
    if (masterQuery) masterQuery->SendUnregisterQuery(true, PlayersAccountsUIDs());
    SendSession(SendTarget::Others, PacketTypeSession::DisableNewPlayers, nullptr);
}

void NetSession::EnableHostMigration() {
    VerifyValid();
    enabledHostMigration = true;
    std::lock_guard lock(threadMutex);
    SendSession(SendTarget::Others, PacketTypeSession::EnableHostMigration, nullptr);
    // The flag must already be set here, or the choice would stay at 0. Reports of direct reach
    // that arrived earlier count at once.
    UpdateNextMigratingHostIDLocked();
}

void NetSession::UpdateCustomParams(int32_t idx, const std::string& val) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    // With three parameters, indexes 0 to 2 pass; -1, 3, a missing description or a call on a
    // client are dropped silently.
    if (!sessionInfo || idx < 0 || idx >= static_cast<int32_t>(sessionInfo->customParams.size()) || !isServer) return;
    // The host's own info changes only when its own copy of the packet is delivered.
    NetSessionInfo copy(*sessionInfo);
    copy.customParams[static_cast<size_t>(idx)] = val;
    NetByteStream stream(1024);
    stream.Write(copy);
    SendSession(SendTarget::All, PacketTypeSession::SetSessionInfo, &stream);
}

void NetSession::UpdateConnectedDirectlyInfo() {
    std::lock_guard lock(threadMutex);
    UpdateConnectedDirectlyInfoLocked();
}

void NetSession::UpdateNextMigratingHostID() {
    std::lock_guard lock(threadMutex);
    UpdateNextMigratingHostIDLocked();
}

// Call it after the player has taken its new ID, as the list position is renewed from the player's
// current state.
void NetSession::OnChangedPlayerID(NetPlayer& player) {
    std::lock_guard lock(threadMutex);
    OnChangedPlayerIDLocked(player);
}

// ---- Under the lock ----

void NetSession::UpdateConnectedDirectlyInfoLocked() {
    auto local = LocalPlayer();
    if (!local) return;
    // A player alone in the session counts as reaching everyone. With peers 1 and 2 and a direct
    // link only to 1, the loop ends on 2 with false.
    bool withAll = true;
    for (const auto& p : players) {
        if (p == local || local->IsPlayerConnectedDirectly(p->GetPlayerID())) continue;
        withAll = false;
        break;
    }
    // streamWrite is one buffer shared by many senders, so it is filled and sent in one go under
    // the lock.
    streamWrite.ClearWrite(withAll);
    SendSession(SendTarget::Server, PacketTypeSession::SetConnectedDirectlyWithAll, &streamWrite);
}

// Does nothing on clients. The host runs it again whenever the answer may change: migration
// enabled, a reach report received or a player removed.
void NetSession::UpdateNextMigratingHostIDLocked() {
    VerifyValid();
    if (!isServer) return;
    // 0 stands for no successor; StepHostMigration reads it that way.
    int16_t next = 0;
    if (enabledHostMigration) {
        for (const auto& p : players) {
            // The first match in list order wins. If 2 lacks a link to someone while 3 and 4 reach
            // all, 3 is chosen. Direct reach matters because the successor must talk to each peer
            // once the host is gone.
            if (!p->IsLocal() && p->IsConnectedDirectlyWithAll()) {
                next = p->GetPlayerID();
                break;
            }
        }
    }
    streamWrite.ClearWrite(next);
    SendSession(SendTarget::Others, PacketTypeSession::SetNextMigratingHostID, &streamWrite);
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.UpdateNextMigratingHostID: nextHostID=" + Num(next));
}

void NetSession::OnChangedPlayerIDLocked(NetPlayer& player) {
    auto it = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p.get() == &player; });
    if (it == players.end()) {
        QorNet::InternalLogError("NetSession.OnChangedPlayerID: not found playerID=" + Num(player.GetPlayerID()));
        return;
    }
    // This copy keeps the player alive while it is in no list; without it, erase could free the
    // object that the parameter refers to.
    auto kept = *it;
    players.erase(it);
    InsertPlayer(std::move(kept));
}

// ---- Handlers (socket thread, under the lock) ----

void NetSession::ReceivePacketSession_PlayerJoined(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_PlayerJoined: received during destroy - ignoring");
        return;
    }
    NetByteStream payload(data);
    auto record = std::make_shared<NetPlayer>(payload.Read<NetPlayer>());
    const int16_t id = record->GetPlayerID();
    // A repeated announcement keeps the existing player and its connection; the new record is
    // discarded.
    if (auto existing = FindPlayer(id)) {
        QorNet::InternalLogError("NetSession.ReceivePacketSession_PlayerJoined: already exist playerID=" + Num(id) +
                                 " address=" + existing->GetConnectingAddress().ToString());
        return;
    }
    QorNet::InternalLog(DebugLevel::AllInternal, "NetSession.ReceivePacketSession_PlayerJoined: new player playerID=" +
                                                     Num(id) + " address=" + record->GetConnectingAddress().ToString());
    // The record read from the packet has no session yet, so it is initialised before InsertPlayer
    // makes it visible to the other steps.
    record->InitDeserialized(this);
    record->InitConnectingAddress(record->GetConnectingAddress());
    InsertPlayer(record);
    SendSession(id, PacketClass::SessionInitialize, PacketTypeSession::ConnectClientPeer2Peer, nullptr);
    // A newcomer not yet reached directly turns this report to false, which takes the local player
    // out of the host's choice of successor.
    UpdateConnectedDirectlyInfoLocked();
    // The event runs later on the game thread and carries only the ID, so the player may have left
    // again by then.
    RunOnGameThread([this, id](QorNet& facade) { facade.playerJoined.Fire(this, id); });
}

void NetSession::ReceivePacketSession_PlayerDisconnected(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_PlayerDisconnected: received during destroy - ignoring");
        return;
    }
    NetByteStream payload(data);
    const int16_t id = payload.Read<int16_t>();
    // The cause is 16 bits wide here but 32 bits in GracefulDestroyPlayer, so the two payloads are
    // not interchangeable. Writers must keep the order ID, then cause.
    const auto cause = static_cast<SessionDestroyCause>(payload.Read<int16_t>());
    QorNet::InternalLog(DebugLevel::AllInternal, "NetSession.ReceivePacketSession_PlayerDisconnected: playerID=" +
                                                     Num(id) + " cause=" + SessionDestroyCauseName(cause));
    // An ID no longer in the list is ignored, as the player may already have left by another path.
    if (auto player = FindPlayer(id)) player->Destroy(cause);
}

void NetSession::ReceivePacketSession_SetSessionInfo(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    NetByteStream payload(data);
    // The previous description is freed here, so no pointer to it may be kept across packets.
    sessionInfo = std::make_unique<NetSessionInfo>(payload.Read<NetSessionInfo>());
}

void NetSession::ReceivePacketSession_SetConnectedDirectlyWithAll(int16_t fromPlayerID,
                                                                  const std::vector<uint8_t>& data) {
    NetByteStream payload(data);
    const bool withAll = payload.Read<bool>();
    // The report is about its sender, so the player comes from the packet's origin and not from
    // the payload.
    if (auto player = FindPlayer(fromPlayerID)) {
        player->SetIsConnectedDirectlyWithAll(withAll);
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_SetConnectedDirectlyWithAll: playerID=" + Num(fromPlayerID) +
                                " connectedWithAll=" + NetText::Bool(withAll));
    }
    UpdateNextMigratingHostIDLocked();
}

void NetSession::ReceivePacketSession_SetNextMigratingHostID(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    NetByteStream payload(data);
    nextMigratingHostID = payload.Read<int16_t>();
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetSession.ReceivePacketSession_SetNextMigratingHostID: nextMigratingHostID=" +
                            Num(nextMigratingHostID));
}

void NetSession::ReceivePacketSession_HostMigrated(int16_t fromPlayerID) {
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceivePacketSession_HostMigrated newHostID=" + Num(fromPlayerID));
    // Players and channels learn of the new host first, because the reach report below goes to the
    // server. That report in turn makes the new host choose its own successor.
    for (const auto& p : players) p->OnHostMigrated(fromPlayerID);
    for (const auto& c : channels) c->OnHostMigrated(fromPlayerID);
    UpdateConnectedDirectlyInfoLocked();
    RunOnGameThread([this, fromPlayerID](QorNet& facade) { facade.hostMigrated.Fire(this, fromPlayerID); });
}

// ---- Host migration inside the time-out step (client, under the lock) ----

void NetSession::StepHostMigration() {
    // StepTimeouts calls this only while the local player is not the host. It first handles a
    // silent host, then a session left without one.
    auto local = LocalPlayer();
    if (!local) return;
    const int16_t next = nextMigratingHostID;
    const bool nextPresent = next != 0 && FindPlayer(next) != nullptr;
    auto host = ServerPlayer();
    if (host && isConnected && !host->IsLocal()) {
        // Losing the host.
        if (QorNet::GetTimeDiffMs(currentThreadTimeMs, host->GetLastReceiveTimeMs()) >
                NetConfig::timeoutConnectedPlayerTimeMs &&
            !isDestroySendToGameThread && !IsAnyDestroying()) {
            // Only the successor removes the silent host. Other clients wait for its
            // PlayerDisconnected packet, so with successor 3, client 4 does nothing here.
            if (nextPresent) {
                if (local->GetPlayerID() == next) {
                    QorNet::InternalLog(DebugLevel::Notice,
                                        "NetSession.StepTimeouts deleting timed out server by new migrating Host");
                    const int16_t oldHost = host->GetPlayerID();
                    host->Destroy(SessionDestroyCause::ConnectionToServerTimeout);
                    streamWrite.ClearWrite(oldHost, static_cast<int16_t>(SessionDestroyCause::ConnectionToServerTimeout));
                    SendSession(SendTarget::Others, PacketTypeSession::PlayerDisconnected, &streamWrite);
                }
            } else {
                QorNet::InternalLog(DebugLevel::Notice, "NetSession.StepTimeouts connection to server timed out");
                // Destroy waits for the socket thread to stop, so this thread must hand it to the
                // game thread instead of calling it.
                QueueDestroy(SessionDestroyCause::ConnectionToServerTimeout, 0);
            }
        }
        // Looked up again because the host may just have been removed; the successor then takes
        // over in this same call.
        host = ServerPlayer();
    }
    if (host || IsAnyDestroying()) return;
    // No host present.
    if (!nextPresent) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.StepTimeouts server is disconnected - calling GracefulDestroy");
        GracefulDestroyLocked(SessionDestroyCause::ServerDisconnected);
    } else if (local->GetPlayerID() == next) {
        // From the next tick on, StepTimeouts takes its server branch and watches the clients
        // instead.
        isServer = true;
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.StepTimeouts local player set as new host");
        for (const auto& p : players) p->OnHostMigrated(next);
        for (const auto& c : channels) c->OnHostMigrated(next);
        // The packet has no payload: receivers take the sender's ID as the new host.
        SendSession(SendTarget::Others, PacketTypeSession::HostMigrated, nullptr);
        RunOnGameThread([this, next](QorNet& facade) { facade.hostMigrated.Fire(this, next); });
    }
}

}  // namespace Velmora
