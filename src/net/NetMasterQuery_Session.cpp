/*
 * Registers a session with the master server, keeps the registration alive and removes it, with
 * one long-lived query. masterSessionID links the steps: it is 0 until the register reply brings
 * an id, and count changes, keep-alives and removal are sent just for an id other than 0. After a
 * register or count reply the query idles instead of ending, and Step wakes it for keep-alives on
 * the tasks thread, while replies and time-outs are handled on the game thread.
 */
#include "net/NetMasterQuery_Session.h"

#include "net/NetConfig.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

NetSession::NetMasterQuery_Session::NetMasterQuery_Session(NetSession& session)
    : session(&session), sessionAlive(session.aliveToken) {}

NetByteStream NetSession::NetMasterQuery_Session::RegisterRequest(const NetSessionInfo& info) {
    NetSessionInfo copy(info);
    NetByteStream embedded;
    embedded.Write(copy);
    NetByteStream request;
    request.Write(NetConfig::gameID, NetConfig::GetProtocolVersion(), embedded);
    return request;
}

bool NetSession::NetMasterQuery_Session::Start(const NetSessionInfo& info) {
    return Create(MasterPacketType::RegisterSession, RegisterRequest(info));
}

void NetSession::NetMasterQuery_Session::SendNewRegisterQuery(const NetSessionInfo& info) {
    QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_Session.SendNewRegisterQuery");
    // Cleared before the new request starts, so that Step on the tasks thread does not send a
    // KeepAlive for the old id in its place.
    masterSessionID = 0;
    Create(MasterPacketType::RegisterSession, RegisterRequest(info));
}

void NetSession::NetMasterQuery_Session::SendChangedPlayersCountQuery(uint8_t playersCount) {
    const uint32_t id = masterSessionID.load();
    if (IsEnding() || id == 0) return;
    const MasterPacketType running = GetPacketType();
    // The query carries one request at a time, so a count change must not replace a registration
    // or removal still waiting for its reply. Once stopped, the type is that of a finished request
    // and no longer blocks.
    if (!IsStopped() &&
        (running == MasterPacketType::RegisterSession || running == MasterPacketType::UnregisterSession))
        return;
    // The count request also serves as a sign of life and puts off the next KeepAlive.
    lastKeepAliveTimeMs = QorNet::GetCurrentTimeInMs();
    NetByteStream request;
    request.Write(id, playersCount);
    SendQuery(MasterPacketType::SetSessionPlayersCount, request);
}

void NetSession::NetMasterQuery_Session::SendUnregisterQuery(bool startingGame,
                                                             const std::vector<uint32_t>& accountIDs) {
    const uint32_t id = masterSessionID.load();
    if (id == 0) {
        EndQuery();  // nothing to remove: no datagram
        return;
    }
    NetByteStream request;
    // The list is written even when empty, which keeps the layout the same in both cases.
    request.Write(id, startingGame, startingGame ? accountIDs : std::vector<uint32_t>{});
    SendQuery(MasterPacketType::UnregisterSession, request);
}

bool NetSession::NetMasterQuery_Session::Step() {
    const uint32_t id = masterSessionID.load();
    const int32_t now = QorNet::GetCurrentTimeInMs();
    // The difference must exceed the interval: if that were 20000 ms, 20000 would still wait and
    // 20001 would send.
    if (IsStopped() && !IsEnding() && id != 0 &&
        QorNet::GetTimeDiffMs(now, lastKeepAliveTimeMs.load()) > NetConfig::keepAliveMasterServerTimeMs) {
        lastKeepAliveTimeMs = now;
        NetByteStream request;
        request.Write(id);
        SendQuery(MasterPacketType::KeepAlive, request);  // sent once, then idle again
    }
    return NetMasterQuery::Step();
}

void NetSession::NetMasterQuery_Session::OnReceiveReply(MasterPacketType replyType, NetByteStream& data) {
    switch (replyType) {
        case MasterPacketType::RegisterSessionReply: {
            const auto id = data.Read<uint32_t>();
            const auto key = data.Read<uint32_t>();
            // The key admits joins through the relay: it is never logged.
            QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_Session: registered, masterSessionID=" + Num(id));
            masterSessionID = id;
            lastKeepAliveTimeMs = QorNet::GetCurrentTimeInMs();
            // The session can be gone by the time the reply reaches the game thread, so the token
            // is checked before the raw pointer is used.
            if (!sessionAlive.expired()) session->OnRegisteredSessionInMasterServer(id, key);
            return;
        }
        case MasterPacketType::SetSessionPlayersCountReply:
            QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_Session: received SetSessionPlayersCountReply");
            return;
        case MasterPacketType::UnregisterSessionReply:
            QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_Session: unregistered");
            EndQuery();
            return;
        default: return;
    }
}

// Unlike the base, which ends the query on a time-out, this keeps it after a lost count reply, so
// the registration goes on. A failed registration is reported to the session without ending the
// query here.
void NetSession::NetMasterQuery_Session::OnTimeout(MasterPacketType replyType) {
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetMasterQuery_Session: timeout for packetType=" + MasterPacketTypeName(GetPacketType()));
    if (replyType == MasterPacketType::UnregisterSessionReply) {
        EndQuery();
    } else if (replyType == MasterPacketType::RegisterSessionReply) {
        if (!sessionAlive.expired()) session->OnFailedToRegisterSessionInMasterServer();
    }
}

void NetSession::NetMasterQuery_Session::OnReceiveInvalidProtocolVersion(int32_t versionDiff) {
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetMasterQuery_Session: OnReceiveInvalidProtocolVersion versionDiff=" + Num(versionDiff));
    EndQuery();
}

}  // namespace Velmora
