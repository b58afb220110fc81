/*
 * Sends one request to the master server over UDP, repeats it until a reply or the time-out, and
 * hands the outcome to the game thread. Create chooses the server and the socket, SendQuery builds
 * the datagram, and the facade's tasks thread then calls Step, which sends first and receives
 * second. The mutex guards the socket, end points, lookups and packet that the starting thread and
 * the tasks thread share. Ending is only requested through flags; the next StepSend lets the
 * socket go. A shared_ptr must own the query, because it hands out shared_from_this.
 */
#include "net/NetMasterQuery.h"

#include <exception>

#include "net/NetConfig.h"
#include "net/NetText.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

// The resend interval is fixed here from the configuration, whereas the time-out is read afresh at
// each SendQuery.
NetMasterQuery::NetMasterQuery() : resendQueryTimeMs(static_cast<float>(NetConfig::resendMasterServerQueryTimeMs)) {}

// Closes the sockets the query opened itself, retired ones included; a socket passed in by the
// caller stays open for its owner.
NetMasterQuery::~NetMasterQuery() {
    for (const auto& old : retiredSockets) old->Close();
    if (socket && !externalSocketUsed) socket->Close();
}

// The reply type that ends a query of the given type. NoReply marks a request that is not
// answered: StepSend sends it once and stops, without a time-out.
MasterPacketType NetMasterQuery::GetReplyPacket(MasterPacketType packetType) {
    switch (packetType) {
        case MasterPacketType::KeepAlive: return MasterPacketType::NoReply;
        case MasterPacketType::RequestPublicIP: return MasterPacketType::RequestPublicIPReply;
        case MasterPacketType::RequestConnectHostToJoiningClient: return MasterPacketType::NoReply;
        case MasterPacketType::RegisterSession: return MasterPacketType::RegisterSessionReply;
        case MasterPacketType::SetSessionPlayersCount: return MasterPacketType::SetSessionPlayersCountReply;
        case MasterPacketType::UnregisterSession: return MasterPacketType::UnregisterSessionReply;
        case MasterPacketType::GetSessions: return MasterPacketType::GetSessionsReply;
        case MasterPacketType::CustomPacket: return MasterPacketType::CustomPacketReply;
        default:
            QorNet::InternalLogError("NetMasterQuery: invalid packetType=" + MasterPacketTypeName(packetType));
            return MasterPacketType::CustomPacketReply;
    }
}

// The outputs are cleared first, so an invalid type leaves the host empty. RequestPublicIP is the
// one type with a second server, to which StepSend sends the same datagram.
void NetMasterQuery::GetMasterAddress(MasterPacketType packetType, std::string& host, int32_t& port,
                                      std::string& secondHost, int32_t& secondPort) {
    host.clear();
    port = 0;
    secondHost.clear();
    secondPort = 0;
    switch (packetType) {
        case MasterPacketType::KeepAlive:
        case MasterPacketType::RegisterSession:
        case MasterPacketType::SetSessionPlayersCount:
        case MasterPacketType::UnregisterSession:
        case MasterPacketType::GetSessions:
            host = NetConfig::masterSessionsHost;
            port = NetConfig::masterSessionsPort;
            return;
        case MasterPacketType::RequestConnectHostToJoiningClient:
            host = NetConfig::masterIPReplyHost;
            port = NetConfig::masterIPReplyPort;
            return;
        case MasterPacketType::CustomPacket:
            host = NetConfig::masterCustomsHost;
            port = NetConfig::masterCustomsPort;
            return;
        case MasterPacketType::RequestPublicIP:
            host = NetConfig::masterIPReplyHost;
            port = NetConfig::masterIPReplyPort;
            secondHost = NetConfig::masterIPReplySecondHost;
            secondPort = NetConfig::masterIPReplySecondPort;
            return;
        default:
            QorNet::InternalLogError("NetMasterQuery: invalid packetType=" + MasterPacketTypeName(packetType));
            return;
    }
}

// ---- Starting ----

bool NetMasterQuery::Create(MasterPacketType type, const NetByteStream& data) { return Create(nullptr, type, data); }

// With a null useSocket the query opens and owns a socket; otherwise it borrows the caller's and
// leaves it open at the end. The same query can be started again, for example for the next page.
// False means that nothing was started.
bool NetMasterQuery::Create(std::shared_ptr<NetUdpSocket> useSocket, MasterPacketType type, const NetByteStream& data) {
    QorNet* facade = QorNet::instance.load();
    if (!facade) {
        QorNet::InternalLogError("NetMasterQuery: QorNet.Instance is required to start query");
        return false;
    }
    std::string host, secondHost;
    int32_t port = 0, secondPort = 0;
    GetMasterAddress(type, host, port, secondHost, secondPort);
    {
        std::lock_guard lock(mutex);
        // An empty host is accepted only if an earlier start left an end point or a running lookup
        // to use.
        if (!host.empty()) SetServer(host, port, masterEndPoint, masterLookup);
        else if (!masterEndPoint && !masterLookup.lookup) return false;
        if (!secondHost.empty()) SetServer(secondHost, secondPort, masterSecondEndPoint, secondLookup);
    }
    std::shared_ptr<NetUdpSocket> opened = useSocket;
    if (!opened) {
        std::string error;
        try {
            // Opened outside the lock, so a failure returns with the previous socket still in
            // place.
            opened = NetUdpSocket::CreateSocket(0, false, false, &error);
        } catch (const std::exception& e) {
            opened.reset();
            error = e.what();
        }
        if (!opened) {
            QorNet::InternalLogError("NetMasterQuery: socket exception " + error);
            return false;
        }
    }
    {
        std::lock_guard lock(mutex);
        // A socket of our own from an earlier start (the previous page, the previous
        // registration) is closed by the tasks thread's next step, which may be using it
        // right now; nothing reads it any more.
        if (socket && !externalSocketUsed && socket != opened) retiredSockets.push_back(socket);
        socket = std::move(opened);
        externalSocketUsed = useSocket != nullptr;
        destroyed = false;
    }
    // Comes before the task is added, because StepSend gives up a query that has no socket or no
    // packet yet.
    SendQuery(type, data);
    // The exchange keeps a restarted query from being added twice while it is still being stepped.
    if (!inTasks.exchange(true)) facade->AddThreadTask(shared_from_this());
    return true;
}

void NetMasterQuery::SetServer(const std::string& host, int32_t port, std::optional<NetEndPoint>& endPoint,
                               ServerLookup& server) {
    // Address text takes effect at once and drops a lookup that may still be running for an
    // earlier name.
    if (NetHostLookup::IsAddressText(host)) {
        endPoint = NetEndPoint(host, port);
        // A name already resolved for the same host and port keeps its end point, so a restart
        // costs no new lookup. In the other cases the old end point is cleared, so nothing goes to
        // the former server while the new name is looked up.
        server = {};
    } else if (!(endPoint && server.foundHost == host && endPoint->GetPort() == port)) {
        endPoint.reset();
        server = {NetHostLookup::Start(host), port, ""};
    }
}

// Moves a finished lookup into the end point; call it with the mutex held. On failure the end
// point stays empty and the lookup is dropped, so it no longer holds back sending to the other
// server.
void NetMasterQuery::TakeLookup(std::optional<NetEndPoint>& endPoint, ServerLookup& server) {
    if (!server.lookup || !server.lookup->Done()) return;
    const std::string address = server.lookup->Address();
    if (address.empty()) {
        QorNet::InternalLogError("NetMasterQuery: " + server.lookup->Error());
        server = {};
        return;
    }
    endPoint = NetEndPoint(address, server.port);
    // Remembered so that SetServer can tell that the end point belongs to this name.
    server.foundHost = server.lookup->host();
    server.lookup.reset();
}

void NetMasterQuery::SendQuery(MasterPacketType type, const NetByteStream& data) {
    {
        std::lock_guard lock(mutex);
        packetType = type;
        replyPacketType = GetReplyPacket(type);
        if (!sendPacket) sendPacket = std::make_unique<NetByteStream>();
        // The datagram starts with signature, version and type, each read back as 16 bits in the
        // same order by StepReceive; the caller's data follows.
        sendPacket->ClearWrite(masterPacketSignature, masterProtocolVersion, static_cast<uint16_t>(type));
        if (data.GetLength() > 0) sendPacket->WriteRawBytes(data);
        // A negative time means "not sent yet", so the first step sends without waiting for the
        // resend interval.
        lastSendTimeMs = -1;
        timeoutTimeMs = QorNet::GetCurrentTimeInMs() + NetConfig::timeoutMasterServerTimeMs;
        stop = false;
    }
    if (type != MasterPacketType::KeepAlive)
        QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery: start query packetType=" + MasterPacketTypeName(type));
}

void NetMasterQuery::CancelQuery() { EndQuery(); }

void NetMasterQuery::Destroy() { EndQuery(); }

// Only raises flags, so it does not wait for the tasks thread, which may be using the socket right
// now. The stop flag keeps the query silent until StepSend acts on the request.
void NetMasterQuery::EndQuery() {
    stop = true;
    destroyRequest = true;
}

bool NetMasterQuery::HasSecondEndPoint() const {
    std::lock_guard lock(mutex);
    return masterSecondEndPoint.has_value();
}

// An end point still being looked up is empty and matches no sender.
bool NetMasterQuery::IsMasterEndPoint(const NetEndPoint& from) const {
    std::lock_guard lock(mutex);
    return (masterEndPoint && *masterEndPoint == from) || (masterSecondEndPoint && *masterSecondEndPoint == from);
}

std::optional<NetEndPoint> NetMasterQuery::GetMasterEndPoint() const {
    std::lock_guard lock(mutex);
    return masterEndPoint;
}

std::optional<NetEndPoint> NetMasterQuery::GetMasterSecondEndPoint() const {
    std::lock_guard lock(mutex);
    return masterSecondEndPoint;
}

MasterPacketType NetMasterQuery::GetPacketType() const {
    std::lock_guard lock(mutex);
    return packetType;
}

// Can only bring the time-out nearer: with 8000 ms left, a delay of 1000 leaves 1000, but with 500
// left nothing changes.
void NetMasterQuery::ShortenTimeout(int32_t delayMs) {
    std::lock_guard lock(mutex);
    const int32_t candidate = QorNet::GetCurrentTimeInMs() + delayMs;
    if (QorNet::GetTimeDiffMs(timeoutTimeMs, candidate) > 0) timeoutTimeMs = candidate;
}

// Accepts either master server, whatever the packet type.
bool NetMasterQuery::IsExpectedSender(MasterPacketType type, const NetEndPoint& from) {
    (void)type;
    return IsMasterEndPoint(from);
}

// ---- Stepping (tasks thread) ----

bool NetMasterQuery::Step() {
    // Each false result also clears inTasks, so that a later Create adds the query to the tasks
    // again.
    if (!StepSend()) {
        inTasks = false;
        return false;
    }
    if (!StepReceive()) {
        inTasks = false;
        return false;
    }
    return true;
}

bool NetMasterQuery::StepSend() {
    std::shared_ptr<NetUdpSocket> own;
    bool ending = false;
    {
        std::lock_guard lock(mutex);
        for (const auto& old : retiredSockets) old->Close();
        retiredSockets.clear();
        if (!socket || !sendPacket) return false;
        // The socket is taken out under the lock but closed after it. A borrowed socket is only
        // released, since own stays null for it.
        if (destroyRequest) {
            destroyRequest = false;
            ending = true;
            if (!externalSocketUsed) own = socket;
            socket.reset();
        }
    }
    if (ending) {
        if (own) {
            try {
                own->Close();
            } catch (const std::exception& e) {
                QorNet::InternalLogError(std::string("NetMasterQuery: close socket exception ") + e.what());
            }
        }
        // Set only after the socket has been closed.
        destroyed = true;
        return false;
    }
    // An idle query keeps its place among the tasks, so that a later restart or destroy request is
    // still noticed.
    if (stop) return true;
    const int32_t now = QorNet::GetCurrentTimeInMs();
    bool timedOut = false;
    MasterPacketType awaited = MasterPacketType::NoReply;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock, so the time-out is reported for the reply awaited at that moment
        // even if a restart changes it.
        awaited = replyPacketType;
        TakeLookup(masterEndPoint, masterLookup);
        TakeLookup(masterSecondEndPoint, secondLookup);
        // Nothing goes out before the servers' addresses are known.
        const bool looking = masterLookup.lookup || secondLookup.lookup;
        // Tested before sending and also during a lookup, so a slow name service counts against
        // the same time-out.
        if (QorNet::GetTimeDiffMs(now, timeoutTimeMs) > 0) {
            timedOut = true;
        } else if (!looking && (lastSendTimeMs < 0 ||
                                static_cast<float>(QorNet::GetTimeDiffMs(now, lastSendTimeMs)) > resendQueryTimeMs)) {
            // Set before sending, so a failed send also waits for the next interval instead of
            // being retried at every step.
            lastSendTimeMs = now;
            // Send errors are logged by the socket; the resends and the time-out cover them.
            if (masterEndPoint) socket->Send(sendPacket->GetData(), sendPacket->GetLength(), *masterEndPoint);
            if (masterSecondEndPoint)
                socket->Send(sendPacket->GetData(), sendPacket->GetLength(), *masterSecondEndPoint);
            if (replyPacketType == MasterPacketType::NoReply) stop = true;  // sent once
        }
    }
    if (timedOut) {
        stop = true;
        StepTimeout(awaited);
    }
    return true;
}

bool NetMasterQuery::StepReceive() {
    std::shared_ptr<NetUdpSocket> current;
    {
        std::lock_guard lock(mutex);
        // A copy of the pointer keeps the socket alive while it is read without the lock; it is
        // compared again below in case a restart replaced it meanwhile.
        current = socket;
    }
    if (!current) return false;
    if (current->GetAvailableData() <= 0) return true;
    NetEndPoint from;
    std::vector<uint8_t> bytes = current->Receive(from);
    if (bytes.empty()) return true;
    // Checked only after reading, so late datagrams are taken off the socket and discarded instead
    // of piling up.
    if (stop) return true;  // idle: nothing is awaited
    auto stream = std::make_shared<NetByteStream>(std::move(bytes));
    const auto signature = stream->Read<uint16_t>();
    if (signature != masterPacketSignature) {
        QorNet::InternalLogError("NetMasterQuery.StepReceive: received invalid packetSignature=" + Num(signature));
        return true;
    }
    const auto version = stream->Read<uint16_t>();
    if (version != masterProtocolVersion) {
        // Only the server may end the query so; anyone else's datagram is dropped.
        if (!IsExpectedSender(MasterPacketType::NoReply, from)) {
            QorNet::InternalLogError("NetMasterQuery.StepReceive: ignoring datagram from endPoint=" + from.ToString());
            return true;
        }
        QorNet::InternalLogError("NetMasterQuery.StepReceive: received invalid protocolVersion=" + Num(version));
        // Every outcome of another version ends the query, so later datagrams are dropped
        // rather than reported again.
        stop = true;
        // Passes 1 when the server's version is higher than ours and -1 when it is lower.
        StepReceiveInvalidProtocolVersion(version > masterProtocolVersion ? 1 : -1);
        return true;
    }
    const auto reply = static_cast<MasterPacketType>(stream->Read<uint16_t>());
    {
        // A datagram read from a socket the query has since replaced (an earlier page's)
        // answers an earlier request.
        std::lock_guard lock(mutex);
        if (current != socket) return true;
    }
    if (!IsExpectedSender(reply, from)) {
        QorNet::InternalLogError("NetMasterQuery.StepReceive: ignoring " + MasterPacketTypeName(reply) +
                                 " from endPoint=" + from.ToString());
        return true;
    }
    bool valid = false;
    {
        std::lock_guard lock(mutex);
        // Checked and stopped under one lock, so a restart cannot change the awaited type in
        // between. A reply of another type is only logged, and the query goes on waiting.
        if (IsValidReplyPacket(reply)) {
            // Makes the payload the start of the stream, so the handler reads from just after the
            // three header fields.
            stream->SetStartReadPos(stream->GetReadPos());
            stop = true;
            valid = true;
        } else {
            QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery.StepReceive: received not expected replyPacket=" +
                                                        MasterPacketTypeName(reply) +
                                                        " replyPacketType=" + MasterPacketTypeName(replyPacketType));
        }
    }
    if (valid) StepReceiveReply(reply, std::move(stream));
    return true;
}

// ---- Outcomes ----

void NetMasterQuery::StepTimeout(MasterPacketType replyType) {
    QorNet* facade = QorNet::instance.load();
    if (!facade) return;
    facade->RunOnGameThread([self = shared_from_this(), replyType] { self->OnTimeout(replyType); });
}

// The closure shares ownership of the stream, so the reference given to OnReceiveReply stays valid
// for the whole call.
void NetMasterQuery::StepReceiveReply(MasterPacketType replyType, std::shared_ptr<NetByteStream> data) {
    QorNet* facade = QorNet::instance.load();
    if (!facade) return;
    facade->RunOnGameThread(
        [self = shared_from_this(), replyType, data = std::move(data)] { self->OnReceiveReply(replyType, *data); });
}

void NetMasterQuery::StepReceiveInvalidProtocolVersion(int32_t versionDiff) {
    QorNet* facade = QorNet::instance.load();
    if (!facade) return;
    facade->RunOnGameThread(
        [self = shared_from_this(), versionDiff] { self->OnReceiveInvalidProtocolVersion(versionDiff); });
}

// Like the two handlers below, it ends the query, so the next step releases the socket and takes
// the query out of the tasks.
void NetMasterQuery::OnTimeout(MasterPacketType) { EndQuery(); }

void NetMasterQuery::OnReceiveReply(MasterPacketType, NetByteStream&) { EndQuery(); }

void NetMasterQuery::OnReceiveInvalidProtocolVersion(int32_t) { EndQuery(); }

}  // namespace Velmora
