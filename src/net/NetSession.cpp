#include "net/NetSession.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <utility>

#include "net/NetAddress.h"
#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetEndPoint.h"
#include "net/NetPlayer.h"
#include "net/NetSessionInfo.h"
#include "net/NetThread.h"
#include "net/NetUdpSocket.h"
#include "net/PacketTypeSession.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

std::string Num(int64_t value) { return std::to_string(value); }

std::string ClassName(PacketType type) { return PacketClassName(static_cast<int32_t>(type.GetPacketClass())); }

std::string DataBytes(const std::vector<uint8_t>& data) {
    std::string text;
    for (uint8_t b : data) text += " " + Num(b);
    return text;
}

constexpr int16_t Number(PacketTypeSession type) { return static_cast<int16_t>(type); }

}  // namespace

std::vector<int16_t> NetSession::Targets::Resolve(NetSession& session) const {
    if (const auto* group = std::get_if<SendTarget>(&value)) return session.GetPlayersIDFromTarget(*group);
    return std::get<std::vector<int16_t>>(value);
}

NetSession::NetSession() = default;

NetSession::~NetSession() {
    stopThread = true;
    // The body uses its thread object until it ends, so the handle is dropped (which
    // joins) only once the body has seen the flag and left.
    if (socketThread) {
        // Bounded: a thread that could not start never sets the flag.
        for (int waited = 0; !threadStopped && waited < 5000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!threadStopped) QorNet::InternalLogError("NetSession: the socket thread did not stop");
    }
    socketThread.reset();
    // Only now, with the socket thread gone (it makes the queued actions' weak handles),
    // do the game packets still waiting in the queue lose their session.
    aliveToken.reset();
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

std::string NetSession::GetPublicIP() {
    std::lock_guard lock(threadMutex);
    if (publicIPPort.empty()) return std::string();
    return publicIPPort.substr(0, publicIPPort.find(':'));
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
    std::vector<uint32_t> uids;
    for (const auto& p : players) uids.push_back(p->GetPlayerAccountUID());
    return uids;
}

std::shared_ptr<NetPlayer> NetSession::FindPlayer(int16_t id) {
    std::lock_guard lock(threadMutex);
    for (const auto& p : players)
        if (p->GetPlayerID() == id) return p;
    return nullptr;
}

std::shared_ptr<NetPlayer> NetSession::GetPlayerByID(int16_t id) {
    VerifyValid();
    return FindPlayer(id);
}

int32_t NetSession::GetPlayerRTTByID(int16_t id) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    auto player = FindPlayer(id);
    return player ? player->GetRTT() : 0;
}

bool NetSession::IsPlayerRemoved(int16_t id) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    return std::binary_search(removedPlayers.begin(), removedPlayers.end(), id);
}

std::shared_ptr<NetPlayer> NetSession::GetLocalPlayer() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    for (const auto& p : players)
        if (p->IsLocal()) return p;
    return nullptr;
}

std::shared_ptr<NetPlayer> NetSession::GetServerPlayer() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    for (const auto& p : players)
        if (p->IsServer()) return p;
    return nullptr;
}

std::vector<int16_t> NetSession::GetPlayersIDFromTarget(SendTarget target) {
    std::lock_guard lock(threadMutex);
    std::vector<int16_t> ids;
    for (const auto& p : players) {
        bool take = false;
        switch (target) {
            case SendTarget::All: take = true; break;
            case SendTarget::Others: take = !p->IsLocal(); break;
            case SendTarget::Clients: take = !p->IsServer(); break;
            case SendTarget::Server: take = p->IsServer(); break;
            case SendTarget::Self: take = p->IsLocal(); break;
        }
        if (take) ids.push_back(p->GetPlayerID());
    }
    return ids;
}

// ---- Set-up ----

void NetSession::AddPlayer(std::shared_ptr<NetPlayer> player) {
    if (!player) return;
    std::lock_guard lock(threadMutex);
    auto pos = std::find_if(players.begin(), players.end(),
                            [&](const auto& p) { return p->GetPlayerID() > player->GetPlayerID(); });
    players.insert(pos, std::move(player));
    if (sessionInfo) sessionInfo->playersCount = static_cast<uint8_t>(players.size());
}

void NetSession::SetupInternalChannels() {
    RegisterSessionChannelInternal(channelIDSessionReliable, NetworkChannelType::Reliable, 100);
    RegisterSessionChannelInternal(channelIDSessionUnreliableOrdered, NetworkChannelType::OrderedUnreliable, 1);
    RegisterSessionChannelInternal(channelIDSessionUnreliable, NetworkChannelType::Unreliable, 0);
    RegisterSessionChannelInternal(channelIDCustomReliable, NetworkChannelType::Reliable, 5);
    RegisterSessionChannelInternal(channelIDCustomUnreliableOrdered, NetworkChannelType::OrderedUnreliable, 4);
    RegisterSessionChannelInternal(channelIDCustomUnreliable, NetworkChannelType::Unreliable, 3);
}

bool NetSession::RegisterSessionChannel(int8_t id, NetworkChannelType type, int32_t priority) {
    VerifyValid();
    if (!isServer) {
        QorNet::InternalLogError("NetSession.RegisterSessionChannel: only server requires to register custom channels");
        return false;
    }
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
    if (GetNetworkChannel(id)) {
        QorNet::InternalLogError("NetSession.RegisterSessionChannel: channelID=" + Num(static_cast<uint8_t>(id)) +
                                 " already exist");
        return false;
    }
    auto pos = std::find_if(channels.begin(), channels.end(),
                            [&](const auto& c) { return c->GetPriority() < priority; });
    channels.insert(pos, std::make_unique<NetChannel>(*this, id, type, priority));
    return true;
}

NetSession::NetChannel* NetSession::GetNetworkChannel(int8_t id) {
    std::lock_guard lock(threadMutex);
    for (const auto& c : channels)
        if (c->GetChannelID() == id) return c.get();
    return nullptr;
}

// ---- Socket thread ----

void NetSession::StartSocketThread() {
    stopThread = false;
    threadStopped = false;
    socketThread = NetThread::CreateThread([this] { SocketThread(); });
    if (socketThread) socketThread->Start();
    else threadStopped = true;
}

void NetSession::SocketThread() {
    socketThread->WaitInsideThread(NetConfig::socketThreadSleepMs);
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.SocketThread: started");
    // The start-up phase (public address, NAT type, master-server registration, LAN beacon,
    // join request) belongs to session creation and joining and runs before this loop once
    // it is built; the tick below does not depend on it.
    lastPingSendTimeMs = QorNet::GetCurrentTimeInMs();
    while (!stopThread) {
        currentThreadTimeMs = QorNet::GetCurrentTimeInMs();
        StepReceive();
        {
            std::lock_guard lock(threadMutex);
            if (stopThread) break;
            for (const auto& c : channels) c->StepReceive();
            StepPing();
            for (const auto& c : channels) c->StepSend();
        }
        StepSendQueue();
        socketThread->WaitInsideThread(NetConfig::socketThreadSleepMs);
    }
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.SocketThread: stopped");
    threadStopped = true;
}

void NetSession::StepPing() {
    if (!isServer && !isConnected) return;
    if (QorNet::GetTimeDiffMs(currentThreadTimeMs, lastPingSendTimeMs) <= NetConfig::sendPingIntervalMs) return;
    lastPingSendTimeMs = currentThreadTimeMs;
    streamWrite.ClearWrite(QorNet::GetCurrentTimeInMs());
    Send(SendTarget::Others, channelIDSessionUnreliable,
         PacketType(PacketClass::Session, Number(PacketTypeSession::PingRTTRequest)), streamWrite);
}

// ---- Fragments and datagrams ----

void NetSession::SendFragmentToPlayer(NetPlayer& targetPlayer, int8_t channelID, uint32_t packetNum,
                                      PacketType packetType, int32_t packetSize, int16_t fragmentNum,
                                      int16_t fragmentsCount, const std::vector<uint8_t>& data) {
    if (NetConfig::debugLevel > DebugLevel::Notice) {
        auto local = GetLocalPlayer();
        QorNet::InternalLog(DebugLevel::AllInternal,
                            "NetSession.SendFragmentToPlayer: chID=" + Num(static_cast<uint8_t>(channelID)) +
                                " sPID=" + Num(local ? local->GetPlayerID() : 0) +
                                " tPID=" + Num(targetPlayer.GetPlayerID()) + " pNum=" + Num(packetNum) +
                                " pClass=" + ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()) +
                                " pSize=" + Num(packetSize) + " fNum=" + Num(fragmentNum) +
                                " fCnt=" + Num(fragmentsCount) + DataBytes(data));
    }
    streamWrite.ClearWrite(channelID, packetNum, packetType, packetSize, fragmentNum, fragmentsCount, data);
    sendQueue[targetPlayer.GetPlayerID()].push_back(
        SendPacketFragment{streamWrite.CloneData(), packetType.GetPacketClass() == PacketClass::SessionInitialize});
    streamWrite.Clear();
}

void NetSession::StepSendQueue() {
    int16_t localID = -1;
    {
        auto local = GetLocalPlayer();
        if (local) localID = local->GetPlayerID();
    }
    // The queue is filled under the lock by the channels' send step; this step takes the
    // lists out under the lock and sends them without it.
    std::vector<std::pair<std::shared_ptr<NetPlayer>, std::vector<SendPacketFragment>>> work;
    {
        std::lock_guard lock(threadMutex);
        for (auto it = sendQueue.begin(); it != sendQueue.end(); ++it) {
            if (it->second.empty()) continue;
            auto player = FindPlayer(it->first);
            if (!player) {
                sendQueue.erase(it);
                break;  // the other lists wait for the next tick
            }
            work.emplace_back(std::move(player), std::move(it->second));
            it->second.clear();
        }
    }
    for (auto& [target, list] : work) {
        const bool anyInit = std::any_of(list.begin(), list.end(), [](const auto& f) { return f.sessionInitializeClass; });
        const int16_t targetID = target->GetPlayerID();
        if (NetConfig::useCompactingPackets && !anyInit) {
            size_t i = 0;
            while (i < list.size()) {
                size_t end = i + 1;
                int32_t total = static_cast<int32_t>(list[i].data.size());
                while (end < list.size() && total + static_cast<int32_t>(list[end].data.size()) <= maxPackedFragmentsBytes &&
                       static_cast<int32_t>(end - i) < maxFragmentsPerDatagram) {
                    total += static_cast<int32_t>(list[end].data.size());
                    ++end;
                }
                streamSend.ClearWrite(sessionKey, localID, targetID, static_cast<uint8_t>(end - i));
                for (size_t k = i; k < end; ++k) streamSend.WriteRawBytes(list[k].data);
                SendDataToPlayer(*target, false, streamSend);
                streamSend.Clear();
                i = end;
            }
        } else {
            for (const SendPacketFragment& fragment : list) {
                streamSend.ClearWrite(sessionKey, localID, targetID, static_cast<uint8_t>(1));
                streamSend.WriteRawBytes(fragment.data);
                SendDataToPlayer(*target, fragment.sessionInitializeClass, streamSend);
                streamSend.Clear();
            }
        }
    }
}

void NetSession::SendDataToPlayer(NetPlayer& targetPlayer, bool sessionInitializeClass, const NetByteStream& stream) {
    if (!socket) return;
    const auto& bytes = stream.GetData();
    const int32_t length = stream.GetLength();
    if (auto connected = targetPlayer.GetConnectedEndPoint()) {
        socket->Send(bytes, length, *connected);
        return;
    }
    if (sessionInitializeClass) {
        if (auto first = targetPlayer.GetConnectingEndPoint1()) {
            socket->Send(bytes, length, *first);
            if (auto second = targetPlayer.GetConnectingEndPoint2()) socket->Send(bytes, length, *second);
            return;
        }
    }
    auto server = GetServerPlayer();
    if (!server) {
        QorNet::InternalLogError("NetSession.SendDataToPlayer: not found server player");
        return;
    }
    auto serverEndPoint = server->GetConnectedEndPoint();
    if (!serverEndPoint || server.get() == &targetPlayer || server->IsLocal()) {
        QorNet::InternalLogError("NetSession.SendDataToPlayer: server player not connected");
        return;
    }
    socket->Send(bytes, length, *serverEndPoint);
}

void NetSession::StepReceive() {
    if (!socket) return;
    while (!stopThread && socket->Available() > 0) {
        NetEndPoint endPoint;
        std::vector<uint8_t> datagram = socket->Receive(endPoint);
        if (datagram.empty()) continue;
        streamRead.Attach(std::move(datagram));
        {
            std::lock_guard lock(threadMutex);
            ReceiveData(endPoint, streamRead);
        }
        streamRead.Detach();
    }
}

bool NetSession::IsSourceEndPointAccepted(const NetEndPoint& endPoint, int16_t sourcePlayerID) {
    // A peer that has no id yet can only ask to join; ReceiveFragment drops anything else.
    if (sourcePlayerID < 0) return true;
    auto server = GetServerPlayer();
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
    return (first && *first == endPoint) || (second && *second == endPoint);
}

bool NetSession::IsFromCurrentHost(int16_t fromPlayerID) {
    auto server = GetServerPlayer();
    return server && !server->IsLocal() && server->GetPlayerID() == fromPlayerID;
}

void NetSession::ReceiveData(const NetEndPoint& endPoint, NetByteStream& stream) {
    std::lock_guard lock(threadMutex);
    const int16_t key = stream.Read<int16_t>();
    if (key == sessionKey) {
        const int16_t source = stream.Read<int16_t>();
        const int16_t target = stream.Read<int16_t>();
        const uint8_t count = stream.Read<uint8_t>();
        if (!IsSourceEndPointAccepted(endPoint, source)) {
            QorNet::InternalLogError("NetSession.ReceiveData: ignoring datagram of sPID=" + Num(source) +
                                     " from endPoint=" + endPoint.ToString());
            return;
        }
        auto local = GetLocalPlayer();
        if (isServer && local && target != local->GetPlayerID()) {
            auto targetPlayer = FindPlayer(target);
            if (targetPlayer && targetPlayer->GetConnectedEndPoint() && !targetPlayer->IsLocal()) {
                if (socket && socket->Send(stream.GetData(), stream.GetLength(), *targetPlayer->GetConnectedEndPoint()) <= 0)
                    QorNet::InternalLogError("NetSession.ReceiveData: forward socket.SendTo exception send failed");
            } else if (targetPlayer) {
                QorNet::InternalLogError("NetSession.ReceiveData: forward targetPlayer not connected targetPlayerID=" +
                                         Num(target));
            } else if (std::binary_search(removedPlayers.begin(), removedPlayers.end(), target)) {
                QorNet::InternalLog(DebugLevel::AllInternal,
                                    "NetSession.ReceiveData: ignoring removed forward targetPlayerID=" + Num(target));
            } else {
                QorNet::InternalLogError("NetSession.ReceiveData: forward targetPlayer not found targetPlayerID=" +
                                         Num(target));
            }
            return;
        }
        for (int i = 0; i < count; ++i)
            if (!ReceiveFragment(endPoint, source, target, stream)) break;
        return;
    }
    if (static_cast<uint16_t>(key) == masterSignature) {
        const uint16_t version = stream.Read<uint16_t>();
        if (version != masterProtocolVersion) {
            QorNet::InternalLogError("NetSession.ReceiveData: received master invalid protocolVersion=" + Num(version));
            return;
        }
        const uint16_t type = stream.Read<uint16_t>();
        if (type == 21) {
            (void)stream.Read<int16_t>();
            NetAddress hostAddress = stream.Read<NetAddress>();
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveData: received master PingHostToJoiningClient from endPoint=" +
                                    endPoint.ToString() + " hostAddress=" + hostAddress.ToString());
            if (!isServer && !isConnected) {
                if (auto server = GetServerPlayer(); server && !server->IsLocal())
                    server->InitConnectingAddress(std::make_shared<NetEndPoint>(endPoint));
            }
        } else if (type == 10) {
            // Answering needs the joining-client ping of session joining, which is built with
            // it; the request is read and logged here.
            (void)stream.Read<int16_t>();
            NetAddress clientAddress = stream.Read<NetAddress>();
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveData: received master RequestConnectHostToJoiningClient clientAddress=" +
                                    clientAddress.ToString());
        }
        return;
    }
    QorNet::InternalLogError("NetSession.ReceiveData: invalid sessionKey");
}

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
    const int32_t before = stream.GetReadPos();
    const int32_t left = stream.GetLeftReadLength();
    std::vector<uint8_t> data;
    if (left >= 4) stream.Read(data);
    if (left < 4 || stream.GetReadPos() != before + 4 + static_cast<int32_t>(data.size())) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: missing fragment data sPID=" + Num(sourcePlayerID) +
                                 " chID=" + Num(static_cast<uint8_t>(channelID)));
        return false;
    }
    NetChannel* channel = GetNetworkChannel(channelID);
    if (!channel) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: not found channelID=" + Num(static_cast<uint8_t>(channelID)));
        return true;
    }
    std::shared_ptr<NetPlayer> source = sourcePlayerID >= 0 ? FindPlayer(sourcePlayerID) : nullptr;
    auto local = GetLocalPlayer();
    if (!local) return true;
    if (sourcePlayerID >= 0) {
        if (!source && targetPlayerID == local->GetPlayerID() &&
            std::binary_search(removedPlayers.begin(), removedPlayers.end(), sourcePlayerID)) {
            QorNet::InternalLog(DebugLevel::AllInternal,
                                "NetSession.ReceiveFragment: ignoring data from removed player sPID=" +
                                    Num(sourcePlayerID) + " chID=" + Num(static_cast<uint8_t>(channelID)) +
                                    " pNum=" + Num(packetNum) + " pClass=" + ClassName(packetType) +
                                    " pType=" + Num(packetType.GetPacketType()));
            return true;
        }
    }
    const bool isInit = packetType.GetPacketClass() == PacketClass::SessionInitialize;
    if (local->GetPlayerID() < 0) {
        if (!isInit || !source) {
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveFragment: ignoring packet for not connected player sPID=" +
                                    Num(sourcePlayerID) + " tPID=" + Num(targetPlayerID) +
                                    " pClass=" + ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()));
            return true;
        }
        source->InitConnectedAddress(std::make_shared<NetEndPoint>(endPoint));
        local->InitConnectedPlayerID(targetPlayerID);
        local->AddPlayerConnectedDirectly(sourcePlayerID);
        // Keep the list ordered now that the local id changed.
        std::stable_sort(players.begin(), players.end(),
                         [](const auto& a, const auto& b) { return a->GetPlayerID() < b->GetPlayerID(); });
    }
    if (targetPlayerID != local->GetPlayerID()) {
        if (!isServer)
            QorNet::InternalLogError("NetSession.ReceiveFragment: forwarding packet for non-server targetPlayerID=" +
                                     Num(targetPlayerID) + " localPlayerID=" + Num(local->GetPlayerID()));
        return true;
    }
    if (NetConfig::debugLevel > DebugLevel::Notice) {
        QorNet::InternalLog(DebugLevel::AllInternal,
                            "NetSession.ReceiveFragment: chID=" + Num(static_cast<uint8_t>(channelID)) +
                                " sPID=" + Num(sourcePlayerID) + " tPID=" + Num(targetPlayerID) +
                                " pNum=" + Num(packetNum) + " pClass=" + ClassName(packetType) +
                                " pType=" + Num(packetType.GetPacketType()) + " pSize=" + Num(packetSize) +
                                " fNum=" + Num(fragmentNum) + " fCnt=" + Num(fragmentsCount) + DataBytes(data));
    }
    int16_t deliverFrom = sourcePlayerID;
    if (isInit && packetType.GetPacketType() == Number(PacketTypeSession::ConnectClientPeer2Peer)) {
        if (IsAnyDestroying()) {
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveFragment: received ConnectClientPeer2Peer during destroy - ignoring");
            return true;
        }
        if (!source) return true;
        if (!source->GetConnectedEndPoint()) {
            source->InitConnectedAddress(std::make_shared<NetEndPoint>(endPoint));
            local->AddPlayerConnectedDirectly(sourcePlayerID);
            QorNet::InternalLog(DebugLevel::Notice,
                                "NetSession.ReceiveFragment: received ConnectClientPeer2Peer from sPID=" +
                                    Num(sourcePlayerID) + " address=" + endPoint.ToString());
        }
    } else if (isInit && packetType.GetPacketType() == Number(PacketTypeSession::RequestJoinToSession) &&
               sourcePlayerID < 0) {
        auto admitted = AdmitJoiningPlayer(endPoint, data, fragmentsCount);
        if (!admitted) return true;
        deliverFrom = *admitted;
    }
    if (deliverFrom < 0) {
        // A peer without an id may only ask to join: nothing else of it is kept.
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceiveFragment: ignoring packet from peer without id pClass=" +
                                                    ClassName(packetType) +
                                                    " pType=" + Num(packetType.GetPacketType()));
        return true;
    }
    channel->ReceiveFragment(deliverFrom, packetNum, packetType, packetSize, fragmentNum, fragmentsCount, data);
    return true;
}

std::optional<int16_t> NetSession::AdmitJoiningPlayer(const NetEndPoint& endPoint, const std::vector<uint8_t>& data,
                                                      int16_t fragmentsCount) {
    if (!isServer) {
        QorNet::InternalLogError("NetSession.ReceiveFragment: RequestJoinToSession for non-server ");
        return std::nullopt;
    }
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceiveFragment: received RequestJoinToSession during destroy - ignoring");
        return std::nullopt;
    }
    NetByteStream request(data);
    const NetAddress address = request.Read<NetAddress>();
    const std::string name = request.Read<std::string>();
    const uint32_t accountUID = request.Read<uint32_t>();
    const uint32_t clanId = request.Read<uint32_t>();
    const std::string clanTag = request.Read<std::string>();
    const std::vector<std::string> customParams = request.Read<std::vector<std::string>>();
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
    PacketTypeSession refusal = PacketTypeSession::AgreedJoinedHost;
    int32_t refusalValue = 0;
    int32_t custom = 0;
    if (sessionParams && sessionParams->checkCustomRefuseJoiningPlayerCallback && sessionInfo)
        custom = sessionParams->checkCustomRefuseJoiningPlayerCallback(*sessionInfo, accountUID, clanId);
    const int32_t maxPlayers = sessionInfo ? sessionInfo->maxPlayersCount : NetConfig::defaultSessionMaxPlayersCount;
    if (custom != 0) {
        refusal = PacketTypeSession::RefusePlayerCustom;
        refusalValue = custom;
    } else if (disabledNewPlayers) {
        refusal = PacketTypeSession::RefuseNewPlayersDisabled;
    } else if (static_cast<int32_t>(players.size()) >= maxPlayers) {
        refusal = PacketTypeSession::RefuseJoinHostMaxPlayers;
    }
    auto local = GetLocalPlayer();
    const int16_t localID = local ? local->GetPlayerID() : 0;
    if (refusal != PacketTypeSession::AgreedJoinedHost) {
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceiveFragment: received RequestJoinToSession - replying " +
                                                    PacketTypeSessionName(Number(refusal)) + " sPID=" + Num(localID) +
                                                    " tPID=" + Num(2));
        NetByteStream value;
        value.Write(refusalValue);
        NetByteStream reply;
        reply.Write(sessionKey, localID, static_cast<int16_t>(2), static_cast<uint8_t>(1));
        reply.Write(channelIDSessionUnreliable, static_cast<uint32_t>(0),
                    PacketType(PacketClass::SessionInitialize, Number(refusal)), static_cast<int32_t>(4),
                    static_cast<int16_t>(0), static_cast<int16_t>(1), value.CloneData());
        if (socket && socket->Send(reply.GetData(), reply.GetLength(), endPoint) <= 0)
            QorNet::InternalLogError("NetSession.ReceiveFragment: RefuseJoin socket sendTo exception send failed");
        return std::nullopt;
    }
    if (fragmentsCount > 1)
        QorNet::InternalLogError("NetSession.ReceiveFragment: ups, RequestJoinToSession contains more then one fragment");
    const int16_t id = serverNextPlayerID++;
    auto player = std::make_shared<NetPlayer>(this, id, false, false, name, accountUID, clanId, clanTag, customParams);
    player->InitConnectingAddress(address);
    player->InitConnectedAddress(std::make_shared<NetEndPoint>(endPoint));
    AddPlayer(player);
    if (local) local->AddPlayerConnectedDirectly(id);
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceiveFragment: new player connected from " +
                                                endPoint.ToString() + " / " + address.ToString() +
                                                " playerID=" + Num(id));
    return id;
}

// ---- Send family ----

void NetSession::SendCore(const std::vector<int16_t>& playersID, int32_t channelID, PacketType packetType,
                          const uint8_t* data, int32_t size) {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    NetChannel* channel = GetNetworkChannel(static_cast<int8_t>(channelID));
    if (!channel) {
        QorNet::InternalLogError("NetSession.Send: channelID=" + Num(static_cast<uint8_t>(channelID)) + " not found");
        return;
    }
    if (playersID.empty()) return;
    for (int16_t id : playersID) {
        if (!FindPlayer(id))
            QorNet::InternalLogError("NetSession.Send: not found playerID=" + Num(id) + " pClass=" +
                                     ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()));
    }
    channel->Send(playersID, packetType, data, size);
}

void NetSession::Send(const Targets& targets, int32_t channelID, PacketType packetType) {
    SendCore(targets.Resolve(*this), channelID, packetType, nullptr, 0);
}
void NetSession::Send(const Targets& targets, int32_t channelID, PacketType packetType,
                      const std::vector<uint8_t>& data) {
    SendCore(targets.Resolve(*this), channelID, packetType, data.data(), static_cast<int32_t>(data.size()));
}
void NetSession::Send(const Targets& targets, int32_t channelID, PacketType packetType, const NetByteStream& data) {
    SendCore(targets.Resolve(*this), channelID, packetType, data.GetData().data(), data.GetLength());
}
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
                               uint32_t packetNum, PacketType packetType, std::vector<uint8_t> data) {
    QorNet::InternalLog(DebugLevel::AllInternal,
                        "NetSession.ReceivePacket: sPID=" + Num(fromPlayerID) +
                            " chID=" + Num(static_cast<uint8_t>(fromChannelID)) + " pNum=" + Num(packetNum) +
                            " pClass=" + ClassName(packetType) + " pType=" + Num(packetType.GetPacketType()) +
                            " pSize=" + Num(data.size()));
    const PacketClass cls = packetType.GetPacketClass();
    if (cls == PacketClass::Custom) {
        if (IsAnyDestroying()) return;
        QorNet* facade = QorNet::instance.load();
        if (!facade) return;
        if (channelType != NetworkChannelType::Reliable && facade->IsPausedAndExhausedGameThread()) return;
        const int16_t number = packetType.GetPacketType();
        facade->RunOnGameThread([this, alive = std::weak_ptr<int>(aliveToken), fromPlayerID, fromChannelID, number,
                                 payload = std::move(data)] {
            // The session lives on the game thread, as does this action: a session destroyed
            // meanwhile has dropped its token, and its packet goes with it.
            if (alive.expired()) return;
            if (receivePacket.HasHandlers()) receivePacket.Fire(this, fromPlayerID, fromChannelID, number, payload);
        });
        return;
    }
    if (cls != PacketClass::SessionInitialize && cls != PacketClass::Session) return;
    const int16_t number = packetType.GetPacketType();
    const auto wrongPeer = [&](const char* text) { QorNet::InternalLogError(std::string("NetSession.ReceivePacket: ") + text); };
    switch (static_cast<PacketTypeSession>(number)) {
        case PacketTypeSession::Ack: ReceivePacketSession_Ack(fromPlayerID, data); return;
        case PacketTypeSession::RequestJoinToSession:
            if (!isServer) wrongPeer("received RequestJoinToSession for non-server - shouldn't happen");
            return;
        case PacketTypeSession::RefuseJoinHostMaxPlayers:
            if (isServer) wrongPeer("received RefuseJoinHostMaxPlayers for server - shouldn't happen");
            return;
        case PacketTypeSession::RefuseNewPlayersDisabled:
            if (isServer) wrongPeer("received RefuseNewPlayersDisabled for server - shouldn't happen");
            return;
        case PacketTypeSession::RefusePlayerCustom:
            if (isServer) wrongPeer("received RefusePlayerCustom for server - shouldn't happen");
            return;
        case PacketTypeSession::AgreedJoinedHost:
            if (isServer) wrongPeer("received AgreedJoinedHost for server - shouldn't happen");
            return;
        case PacketTypeSession::PlayerJoined:
            if (isServer) wrongPeer("received PlayerJoined for server - shouldn't happen");
            return;
        case PacketTypeSession::PlayerDisconnected:
            if (isServer) wrongPeer("received PlayerDisconnected for server - shouldn't happen");
            return;
        case PacketTypeSession::ConnectClientPeer2Peer: return;
        case PacketTypeSession::PingRTTRequest: ReceivePacketSession_PingRTTRequest(fromPlayerID, data); return;
        case PacketTypeSession::PingRTTReply: ReceivePacketSession_PingRTTReply(fromPlayerID, data); return;
        case PacketTypeSession::GracefulDestroyPlayer: {
            // A client may announce only its own leaving; the host may announce anyone's.
            NetByteStream payload(data);
            const int16_t leaving = payload.Read<int16_t>();
            if (!IsFromCurrentHost(fromPlayerID) && leaving != fromPlayerID) {
                QorNet::InternalLogError("NetSession.ReceivePacket: GracefulDestroyPlayer for playerID=" + Num(leaving) +
                                         " from sPID=" + Num(fromPlayerID) + " ignored");
            }
            return;
        }
        case PacketTypeSession::SetSessionInfo:
        case PacketTypeSession::DisableNewPlayers:
        case PacketTypeSession::EnableHostMigration:
        case PacketTypeSession::SetNextMigratingHostID:
            // Session-wide settings: only the current host may change them.
            if (!IsFromCurrentHost(fromPlayerID)) {
                QorNet::InternalLogError("NetSession.ReceivePacket: " + PacketTypeSessionName(number) +
                                         " from non-host sPID=" + Num(fromPlayerID) + " ignored");
                return;
            }
            if (number == Number(PacketTypeSession::DisableNewPlayers)) disabledNewPlayers = true;
            if (number == Number(PacketTypeSession::EnableHostMigration)) enabledHostMigration = true;
            return;
        case PacketTypeSession::SetConnectedDirectlyWithAll:
            if (!isServer) wrongPeer("received SetConnectedDirectlyWithAll for client - shouldn't happen");
            return;
        case PacketTypeSession::HostMigrated: return;
    }
    QorNet::InternalLogError("NetSession.ReceivePacket: unknown packet type " + Num(number));
}

void NetSession::ReceivePacketSession_Ack(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    NetByteStream payload(data);
    const int8_t channelID = payload.Read<int8_t>();
    const uint32_t packetNum = payload.Read<uint32_t>();
    const int16_t fragmentNum = payload.Read<int16_t>();
    NetChannel* channel = GetNetworkChannel(channelID);
    if (!channel) {
        QorNet::InternalLogError("NetSession.ReceivePacketSession_Ack: ack not found channelID=" +
                                 Num(static_cast<uint8_t>(channelID)));
        return;
    }
    channel->ReceiveAck(fromPlayerID, packetNum, fragmentNum);
}

void NetSession::ReceivePacketSession_PingRTTRequest(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    Send(fromPlayerID, channelIDSessionUnreliable,
         PacketType(PacketClass::Session, Number(PacketTypeSession::PingRTTReply)), data);
}

void NetSession::ReceivePacketSession_PingRTTReply(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    NetByteStream payload(data);
    const int32_t sent = payload.Read<int32_t>();
    if (auto player = FindPlayer(fromPlayerID))
        player->AddRTTProbe(QorNet::GetTimeDiffMs(QorNet::GetCurrentTimeInMs(), sent));
}

}  // namespace Velmora
