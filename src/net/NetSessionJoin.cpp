// NetSession: the three set-ups (hosting, joining, NAT discovery), the start-up phase of the
// socket thread, the join handshake on both sides and the sessions-server callbacks.
#include <cstdlib>
#include <exception>
#include <random>
#include <thread>

#include "net/NetAddress.h"
#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetEndPoint.h"
#include "net/NetHostLookup.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetMasterQuery_GetPublicIP.h"
#include "net/NetMasterQuery_Session.h"
#include "net/NetSessionLANBroadcast.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"
#include "net/NetThread.h"
#include "net/NetUPnP.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

namespace {

// After cancelling the address query, the start-up waits this many periods of the tasks
// thread, so that the query's next step has let go of the session socket.
constexpr int32_t cancelledQueryWaitTasksPeriods = 2;

}  // namespace

// ---- Opening the socket ----

bool NetSession::CreateSocket(int32_t port) {
    std::string error;
    try {
        socket = NetUdpSocket::CreateSocket(port, false, false, &error);
    } catch (const std::exception& e) {
        // A throw ends in the same state as a null return, an empty socket with a text in error,
        // so the single test below covers both failures.
        socket.reset();
        error = e.what();
    }
    if (!socket) {
        QorNet::InternalLogError("NetSession.CreateSocket: socket exception " + error);
        return false;
    }
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.CreateSocket: created socket listening on IP=" +
                                                NetUdpSocket::GetPrivateIP() + " port=" + Num(port));
    // Set only once the socket is open. StartupUPnP maps this port, and CloseUPnP takes 0 to mean
    // that there is nothing to close.
    socketPort = port;
    RequestSocketBuffers();
    return true;
}

// The system may grant other sizes than those asked for, so the granted ones are logged; nothing
// here fails if they are smaller.
void NetSession::RequestSocketBuffers() {
    if (!socket) return;
    int32_t grantedReceive = 0;
    int32_t grantedSend = 0;
    socket->RequestBuffers(socketBufferBytes, grantedReceive, grantedSend);
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.CreateSocket: asked for socket buffers of " +
                                                Num(socketBufferBytes) + " bytes, granted receive=" +
                                                Num(grantedReceive) + " send=" + Num(grantedSend));
}

// Tries up to portTries consecutive ports and leaves the one that opened in port, which the
// callers then use. Starting at 7000 with 7000 and 7001 taken, it returns true with port at 7002.
bool NetSession::OpenSocketOnPorts(int32_t& port) {
    for (int32_t i = 0; i < portTries; ++i) {
        if (CreateSocket(port)) return true;
        ++port;
    }
    // Nothing else is set up: the session is finished before it began.
    isDestroying = true;
    isDestroyed = true;
    return false;
}

// All sessions of the process share one generator, which is not thread-safe in itself, hence the
// static mutex. Keys run from 1 to 32765, so they are never 0 and always fit a positive int16_t.
int16_t NetSession::NewSessionKey() {
    static std::mutex mutex;
    static std::mt19937 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    int16_t key = static_cast<int16_t>(std::uniform_int_distribution<int32_t>(1, 32765)(random));
    // 6515 opens every master-server packet; a session key never equals it.
    if (key == static_cast<int16_t>(masterPacketSignature)) key = static_cast<int16_t>(masterPacketSignature + 1);
    return key;
}

// ---- The set-ups ----

void NetSession::SetUpHost(const NetCreateSessionParams& params, int32_t port) {
    // Fills in the host's records before the socket thread exists. The address holds only the
    // private part here; DecidePublicAddress adds the public one during start-up.
    auto local = std::make_shared<NetAddress>(NetUdpSocket::GetPrivateIP(), port, "", 0);
    std::lock_guard lock(threadMutex);
    sessionParams = std::make_unique<NetCreateSessionParams>(params);
    // This copy has its own localUID, and the caller's hostAddress and sessionKey are replaced
    // just below, so values set there by the game have no effect.
    sessionInfo = std::make_unique<NetSessionInfo>(params.sessionInfo);
    sessionInfo->hostAddress.Copy(*local);
    sessionInfo->sessionKey = NewSessionKey();
    sessionKey = sessionInfo->sessionKey;
    isServer = true;
    // A host has no handshake to wait for, so it counts as connected from the start.
    isConnected = true;
    // The host takes the next id and the counter moves past it, so the first admitted
    // player gets a free id.
    const int16_t id = serverNextPlayerID++;
    auto player = std::make_shared<NetPlayer>(this, id, true, true, params.localPlayerName, params.localPlayerAccountUID,
                                              params.localPlayerClanId, params.localPlayerClanTag,
                                              params.localPlayerCustomParams);
    // The player shares this address object, while sessionInfo holds a copy of it. A later change
    // must therefore be made in both places, as DecidePublicAddress does.
    player->InitLocalAddress(local);
    InsertPlayer(player);
    InsertInternalChannels();
}

// Runs in a fixed order: socket, records, broadcaster, thread. On success params.gamePort holds
// the port really opened, which may be higher than the one asked for.
bool NetSession::CreateSession(NetCreateSessionParams& params) {
    VerifyValid();
    if (!OpenSocketOnPorts(params.gamePort)) return false;
    SetUpHost(params, params.gamePort);
    if (params.broadcastSessionOnLAN) {
        // It starts sending in the start-up phase.
        std::lock_guard lock(threadMutex);
        lanBroadcast = std::make_unique<NetSessionLANBroadcast>(*this);
    }
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetSession.CreateSession: created session on " + GetSessionInfo().hostAddress.ToString());
    // Started last, so that the thread finds the session's records and the broadcaster in place
    // when StartupPhase reads them.
    StartSocketThread();
    return true;
}

// True means only that the attempt has begun. The outcome comes later, either as
// joinSessionCompleted or as a destroy with one of the JoinSessionFailed causes.
bool NetSession::JoinSession(NetJoinSessionParams& params) {
    VerifyValid();
    if (!OpenSocketOnPorts(params.localGamePort)) return false;
    const int32_t port = params.localGamePort;
    {
        std::lock_guard lock(threadMutex);
        joinParams = std::make_unique<NetJoinSessionParams>(params);
        sessionKey = params.sessionKey;
        isServer = false;
        isConnected = false;
        // The local player starts with the id -1, because ids are handed out from the host's
        // counter and none has been received yet.
        auto local = std::make_shared<NetPlayer>(this, -1, true, false, params.localPlayerName,
                                                 params.localPlayerAccountUID, params.localPlayerClanId,
                                                 params.localPlayerClanTag, params.localPlayerCustomParams);
        local->InitLocalAddress(std::make_shared<NetAddress>(NetUdpSocket::GetPrivateIP(), port, "", 0));
        InsertPlayer(local);
        // The host's placeholder: its real record arrives with AgreedJoinedHost.
        auto host = std::make_shared<NetPlayer>(this, serverNextPlayerID, false, true, "", 0u, 0u, "",
                                                std::vector<std::string>{});
        // SendJoinRequest sends to this placeholder, so it needs the address now. Its id is the
        // counter's current value, not advanced, just as SetUpHost takes the current value for the
        // host itself.
        host->InitConnectingAddress(params.hostAddress);
        InsertPlayer(host);
    }
    SetupInternalChannels();
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.JoinSession: started joining to host=" +
                                                params.hostAddress.ToString() + " on localPort=" + Num(port));
    StartSocketThread();
    return true;
}

// Runs a short-lived host session whose only purpose is the address search. StartupPhase records
// the NAT type through DecidePublicAddress and then ends the session by EndNatDiscovery.
bool NetSession::CreateNatDiscoveryInternalSession() {
    isInternalNatDiscovery = true;
    VerifyValid();
    NetCreateSessionParams params;
    params.gamePort = NetConfig::natDiscoveryInternalSessionPort;
    // Both searches are switched on because DecidePublicAddress compares their answers to settle
    // the NAT type.
    params.openUPnP = true;
    params.getPublicAddress = true;
    params.registerOnMasterServer = false;
    params.broadcastSessionOnLAN = false;
    if (!OpenSocketOnPorts(params.gamePort)) return false;
    SetUpHost(params, params.gamePort);
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.CreateNatDiscoveryInternalSession: created session on " +
                                                GetSessionInfo().hostAddress.ToString());
    StartSocketThread();
    return true;
}

// Looks the type up by the machine's current private IP, so a result found on another network is
// not reused once that IP changes. With no entry it returns false and sets natType to Open.
bool NetSession::GetPrevNatDiscovery(NatType& natType) {
    std::lock_guard lock(prevNatTypeMutex);
    auto it = prevNatType.find(NetUdpSocket::GetPrivateIP());
    if (it == prevNatType.end()) {
        natType = NatType::Open;
        return false;
    }
    natType = it->second;
    return true;
}

// ---- The start-up phase ----

bool NetSession::StartupPhase() {
    // The settings are copied out once under the lock, so the lock need not be held during the
    // long searches that follow.
    const StartupSettings settings = ReadStartupSettings();
    StartupAddresses addresses;
    std::shared_ptr<NetMasterQuery_GetPublicIP> addressQuery;
    // The address query is started before the UPnP search and awaited after it. The two overlap
    // that way: the query runs from the tasks thread while this thread searches for a gateway.
    if (settings.getPublicAddress) addressQuery = StartAddressQuery();
    if (settings.openUPnP) addresses.gatewayAddress = StartupUPnP();
    if (addressQuery) AwaitAddressQuery(*addressQuery, addresses);
    // The searches above took their time; what follows runs at the time it happens.
    StampStartupClock();
    // A stop can arrive during any wait, so stopThread is tested again before each further step
    // rather than once at the top.
    if (!stopThread) DecidePublicAddress(addresses);
    masterAddressReturned = !addresses.masterAddress.empty();
    // The only path that returns false: a discovery session has its answer by now and must not go
    // on to register, broadcast or join.
    if (isInternalNatDiscovery) {
        EndNatDiscovery();
        return false;
    }
    if (settings.getPublicAddress && !stopThread && addresses.masterAddress.empty()) ReportNoMasterAddress();
    // The address from the address server is passed on, not the one chosen by DecidePublicAddress,
    // so a UPnP address alone is not enough to register.
    if (!stopThread && isServer && settings.registerOnMaster) RegisterOnMasterServer(addresses.masterAddress);
    if (!stopThread && isServer && settings.broadcastOnLAN) StartLANBroadcast();
    // Must follow DecidePublicAddress, since the request carries the local player's address and
    // the host should receive its public part too.
    if (!stopThread && !isServer) SendJoinRequest();
    // Makes the ping interval count from the end of the start-up instead of including the time the
    // searches took.
    lastPingSendTimeMs = currentThreadTimeMs;
    return true;
}

// A joining session fills in only the two search settings, because registering and broadcasting
// are steps for a host. With neither set of parameters present, the defaults of StartupSettings
// stand.
NetSession::StartupSettings NetSession::ReadStartupSettings() const {
    StartupSettings settings;
    std::lock_guard lock(threadMutex);
    if (sessionParams) {
        settings.getPublicAddress = sessionParams->getPublicAddress;
        settings.openUPnP = sessionParams->openUPnP;
        settings.registerOnMaster = sessionParams->registerOnMasterServer;
        settings.broadcastOnLAN = sessionParams->broadcastSessionOnLAN;
    } else if (joinParams) {
        settings.getPublicAddress = joinParams->getPublicAddress;
        settings.openUPnP = joinParams->openUPnP;
    }
    return settings;
}

void NetSession::StampStartupClock() {
    // A session stepped by its owner keeps the owner's clock, which stands still within
    // the call that runs the start-up.
    if (!steppedByOwner) currentThreadTimeMs = QorNet::GetCurrentTimeInMs();
}

// Returns null when the query could not start, and StartupPhase then skips the wait. The own
// address is turned into text under the lock, which is released before the query starts.
std::shared_ptr<NetSession::NetMasterQuery_GetPublicIP> NetSession::StartAddressQuery() {
    // The address server's query runs on this session's socket, from the tasks thread,
    // while this thread only waits.
    std::string ownAddress;
    {
        std::lock_guard lock(threadMutex);
        if (auto local = LocalPlayer(); local && local->GetLocalAddress()) ownAddress = local->GetLocalAddress()->ToString();
    }
    auto query = std::make_shared<NetMasterQuery_GetPublicIP>();
    // A query that could not start (no address server configured) would never end.
    if (!query->Start(socket, ownAddress)) {
        QorNet::InternalLog(DebugLevel::Notice, "NetSession.SocketThread: no address server configured");
        return nullptr;
    }
    return query;
}

void NetSession::AwaitAddressQuery(NetMasterQuery_GetPublicIP& query, StartupAddresses& addresses) {
    while (!query.IsDestroyed() && !stopThread) WaitInStartup(NetConfig::socketThreadSleepMs);
    // Reached with a query still running only when the session is being stopped. It is cancelled
    // and then given time to finish its step; with a tasks period of 50 ms the wait is 100 ms.
    if (stopThread && !query.IsDestroyed()) {
        query.CancelQuery();
        WaitInStartup(cancelledQueryWaitTasksPeriods * NetConfig::tasksThreadSleepMs);
    }
    // After a stop the addresses stay empty, even if the query had finished in the meantime.
    if (stopThread) return;
    {
        std::lock_guard lock(addressServerMutex);
        // Kept for the whole session, so that AddressServerEndPoint can send later relay requests
        // to the endpoint this query used.
        addressServer = query.GetMasterEndPoint();
    }
    addresses.masterAddress = query.GetPublicIP();
    addresses.masterNatType = query.GetNatType();
    // Any value but 0 means the server speaks another protocol version; ReportNoMasterAddress and
    // RegisterOnMasterServer choose their events by it.
    masterServerInvalidProtocolVersion = query.GetInvalidProtocolVersion();
}

// Chooses between the gateway's and the address server's view. If both name the same IP, or only
// the gateway answered, the UPnP address is used with type Open. If the IPs differ, another NAT
// lies between the gateway and the internet, so the server's view is used with the type it
// measured.
void NetSession::DecidePublicAddress(const StartupAddresses& addresses) {
    const std::string& gatewayAddress = addresses.gatewayAddress;
    const std::string& masterAddress = addresses.masterAddress;
    std::string gatewayIP, masterIP;
    int32_t port = 0;
    // Text that does not parse counts as no address. Only the IPs are compared; port is just a
    // place for the parser's second result, and the published address keeps its own port.
    const bool haveGateway = !gatewayAddress.empty() && NetAddress::GetIPPortFromString(gatewayAddress, gatewayIP, port);
    const bool haveMaster = !masterAddress.empty() && NetAddress::GetIPPortFromString(masterAddress, masterIP, port);
    // Filled in under the lock and logged after it is released, which keeps logging out of the
    // locked part.
    std::string notice;
    {
        std::lock_guard lock(threadMutex);
        if (!haveGateway && !haveMaster) {
            publicIPPort.clear();
            publicIPfromUPnP = false;
            natType = NatType::Open;
            notice = "NetSession.SocketThread: no publicIP";
        } else if (!haveGateway || (haveMaster && gatewayIP != masterIP)) {
            // masterAddress is certain to be usable here: without a gateway address the first test
            // has already ruled out that both are missing.
            publicIPPort = masterAddress;
            publicIPfromUPnP = false;
            natType = addresses.masterNatType;
            notice = "NetSession.SocketThread: publicIP from master used=" + masterAddress +
                     " natType=" + NatTypeName(natType);
        } else {
            publicIPPort = gatewayAddress;
            publicIPfromUPnP = true;
            natType = NatType::Open;
            notice = "NetSession.SocketThread: publicIP from UPnP used=" + gatewayAddress +
                     " natType=" + NatTypeName(natType);
        }
        // The host updates its session record and its player's address. A joining session has no
        // sessionInfo at this point, so only the local player's address changes.
        if (!publicIPPort.empty()) {
            if (isServer && sessionInfo) sessionInfo->hostAddress.SetPublicAddress(publicIPPort, publicIPfromUPnP, natType);
            if (auto local = LocalPlayer(); local && local->GetLocalAddress())
                local->GetLocalAddress()->SetPublicAddress(publicIPPort, publicIPfromUPnP, natType);
        }
    }
    QorNet::InternalLog(DebugLevel::Notice, notice);
    // The type is remembered for GetPrevNatDiscovery after every kind of session, including the
    // Open that stands in when no address was found.
    std::lock_guard lock(prevNatTypeMutex);
    prevNatType[NetUdpSocket::GetPrivateIP()] = natType;
}

// The port mapping served only the search, so it is removed before the session ends. threadStopped
// is set ahead of Destroy, so it already reads true while Destroy runs, although this code is
// still on that thread.
void NetSession::EndNatDiscovery() {
    CloseUPnP();
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.SocketThread: internalNatDiscovery stopped");
    threadStopped = true;
    Destroy(SessionDestroyCause::DestroyCalled, 0);
}

void NetSession::ReportNoMasterAddress() {
    // From here on SendRequestConnectHostToJoiningClient sends nothing, since the server that
    // would relay the request gave no answer.
    failedGetPublicIPFromMasterServer = true;
    if (masterServerInvalidProtocolVersion != 0) OnMasterServerInvalidProtocolVersion(masterServerInvalidProtocolVersion);
}

void NetSession::RegisterOnMasterServer(const std::string& masterAddress) {
    // Registration needs the public address from the address server.
    if (masterAddress.empty()) {
        // With a version mismatch the game has already been told by ReportNoMasterAddress, so it
        // gets one event for the cause and not a second one for the registration.
        if (masterServerInvalidProtocolVersion == 0) OnFailedToRegisterSessionInMasterServer();
        return;
    }
    auto query = std::make_shared<NetMasterQuery_Session>(*this);
    NetSessionInfo info;
    {
        std::lock_guard lock(threadMutex);
        // Built under the lock because it reads sessionInfo and sessionParams. The game's
        // callback, if set, therefore runs on this thread with threadMutex held.
        info = SessionInfoForMasterServer();
    }
    // A query that could not start would never end, and a graceful leave would wait for it
    // for ever: it is kept only when it runs.
    std::lock_guard lock(threadMutex);
    // OnRegisteredSessionInMasterServer takes the same lock, so an answer arriving on another
    // thread waits until masterQuery has been stored.
    if (query->Start(info)) masterQuery = std::move(query);
}

void NetSession::StartLANBroadcast() {
    std::lock_guard lock(threadMutex);
    // lanBroadcast exists only when CreateSession made it, so other kinds of session do nothing
    // here.
    if (lanBroadcast && sessionParams)
        lanBroadcast->StartBroadcasting(sessionParams->lanBroadcastLocalPort1, sessionParams->lanBroadcastPort1,
                                        sessionParams->lanBroadcastLocalPort2, sessionParams->lanBroadcastPort2,
                                        sessionParams->lanBroadcastMulticastGroup2,
                                        sessionParams->lanBroadcastSendIntervalMs);
}

void NetSession::SendJoinRequest() {
    // The join's time-out and its relay requests count from now, when the request goes
    // out, not from the start of the searches before it.
    StampStartupClock();
    std::lock_guard lock(threadMutex);
    startJoinToSessionTimeMs = currentThreadTimeMs;
    // Starts equal to the join time, so the first relay request is due one full interval after the
    // join request and the host has a chance to answer directly.
    lastRequestConnectHostToClientTimeMs = currentThreadTimeMs;
    auto local = LocalPlayer();
    auto host = ServerPlayer();
    if (!local || !host) return;
    // streamWrite is a buffer shared by several senders; it is filled and sent under threadMutex
    // so that no other message gets mixed in.
    WriteJoinRequest(streamWrite, *local);
    SendSession(host->GetPlayerID(), PacketClass::SessionInitialize, PacketTypeSession::RequestJoinToSession,
                &streamWrite);
}

// Returns the gateway's address as "ip:port", or an empty string if any step fails or the session
// is stopping. The port is the external one: if local port 7000 is mapped to 7005, the text ends
// in ":7005".
std::string NetSession::StartupUPnP() {
    auto upnp = std::make_shared<NetUPnP>();
    // Discovery waits through WaitInStartup and asks the second function whether to give up, so
    // that destroying the session can cut the search short.
    const bool found = upnp->DiscoverUPnP([this](int ms) { WaitInStartup(ms); }, [this] { return IsAnyDestroying(); });
    int32_t externalPort = 0;
    if (!found || stopThread || !upnp->OpenPort(socketPort, true, externalPort)) return std::string();
    // Stored as soon as the port is open and before the next stop test; otherwise a stop at this
    // moment would leave a mapping that CloseUPnP does not know of.
    queryUPnP = upnp;
    if (stopThread) return std::string();
    const std::string ip = queryUPnP->GetExternalIP();
    return ip.empty() ? std::string() : ip + ":" + std::to_string(externalPort);
}

// queryUPnP is set only after OpenPort succeeded, so ClosePort runs only for a mapping that was
// made. The reset turns a second call into a no-op.
void NetSession::CloseUPnP() {
    if (queryUPnP && socketPort != 0) queryUPnP->ClosePort(socketPort, true);
    queryUPnP.reset();
}

// Falls back to a plain sleep of the calling thread when the session has no socket thread of its
// own.
void NetSession::WaitInStartup(int32_t ms) {
    if (socketThread) socketThread->WaitInsideThread(ms);
    else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Both callers hold threadMutex. The callback lets the game register different details from those
// in sessionInfo, and the result is returned by value, so it can be used after the lock is
// released.
NetSessionInfo NetSession::SessionInfoForMasterServer() const {
    if (!sessionInfo) return NetSessionInfo();
    if (sessionParams && sessionParams->getSessionInfoForMasterServerCallback)
        return sessionParams->getSessionInfoForMasterServerCallback(*sessionInfo);
    return NetSessionInfo(*sessionInfo);
}

void NetSession::WriteJoinRequest(NetByteStream& stream, const NetPlayer& local) {
    stream.Clear();
    // A missing address is written as a default one, which keeps the field order the same for the
    // reader in every case.
    NetAddress address = local.GetLocalAddress() ? *local.GetLocalAddress() : NetAddress();
    stream.Write(address);
    stream.Write(local.GetName(), local.GetPlayerAccountUID(), local.GetPlayerClanId(), local.GetPlayerClanTag(),
                 local.GetCustomParams());
}

// ---- Join-relay datagrams ----

void NetSession::SendMasterDatagram(NetByteStream& stream, const NetEndPoint& endPoint, const char* what) {
    if (!socket) return;
    // A failed send is only logged. These datagrams go straight through the socket and not through
    // SendSession, so nothing here repeats them.
    if (socket->Send(stream.GetData(), stream.GetLength(), endPoint) <= 0)
        QorNet::InternalLogError(std::string("NetSession_Master: send ") + what + " failed to " + endPoint.ToString());
}

// Asks the address server to have the host contact this client, for the case where a NAT in front
// of the host drops the direct join request. It carries the session key and both sides' addresses,
// and is skipped if no server is configured or the address query failed.
void NetSession::SendRequestConnectHostToJoiningClient() {
    if (NetConfig::masterIPReplyHost.empty() || failedGetPublicIPFromMasterServer || !joinParams) return;
    QorNet::InternalLog(DebugLevel::Notice, "NetSession_Master: send RequestConnectHostToJoiningClient");
    NetByteStream stream(1024);
    // The header fields come first and in this order: signature, protocol version, packet type as
    // 16 bits, session key. SendPingHostToJoiningClient opens its packet the same way.
    stream.Write(masterPacketSignature, masterProtocolVersion,
                 static_cast<uint16_t>(MasterPacketType::RequestConnectHostToJoiningClient), joinParams->sessionKey);
    stream.Write(joinParams->hostAddress);
    auto local = LocalPlayer();
    NetAddress localAddress = local && local->GetLocalAddress() ? *local->GetLocalAddress() : NetAddress();
    stream.Write(localAddress);
    if (const auto server = AddressServerEndPoint()) SendMasterDatagram(stream, *server, "RequestConnectHostToJoiningClient");
}

std::optional<NetEndPoint> NetSession::AddressServerEndPoint() const {
    {
        std::lock_guard lock(addressServerMutex);
        if (addressServer) return addressServer;
    }
    // Used when no query has supplied an endpoint. Only a literal address is accepted; a host name
    // gives nullopt, so this call never waits for a name lookup.
    if (NetHostLookup::IsAddressText(NetConfig::masterIPReplyHost))
        return NetEndPoint(NetConfig::masterIPReplyHost, NetConfig::masterIPReplyPort);
    return std::nullopt;
}

// An outgoing datagram makes the host's NAT accept packets coming back from that address, which is
// what lets the client's join request through.
void NetSession::SendPingHostToJoiningClient(const NetAddress& clientAddress) {
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetSession_Master: send PingHostToJoiningClient clientAddress=" + clientAddress.ToString());
    NetByteStream stream(1024);
    stream.Write(masterPacketSignature, masterProtocolVersion,
                 static_cast<uint16_t>(MasterPacketType::PingHostToJoiningClient),
                 sessionInfo ? sessionInfo->sessionKey : sessionKey);
    auto local = LocalPlayer();
    NetAddress localAddress = local && local->GetLocalAddress() ? *local->GetLocalAddress() : NetAddress();
    stream.Write(localAddress);
    // The public and private addresses are each tried if present, because a client on the same
    // local network may be reachable only by the private one.
    if (!clientAddress.publicIP.empty())
        SendMasterDatagram(stream, NetEndPoint(clientAddress.publicIP, clientAddress.publicPort),
                           "PingHostToJoiningClient");
    if (!clientAddress.privateIP.empty())
        SendMasterDatagram(stream, NetEndPoint(clientAddress.privateIP, clientAddress.privatePort),
                           "PingHostToJoiningClient");
}

// ---- The handshake: host side ----

void NetSession::ReceivePacketSession_RequestJoinToSession(int16_t fromPlayerID) {
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_RequestJoinToSession: received during destroy - ignoring");
        return;
    }
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetSession.ReceivePacketSession_RequestJoinToSession: replying with AgreedJoinedHost");
    auto joined = FindPlayer(fromPlayerID);
    // A request from a player already removed is merely late and is dropped quietly; an id that
    // was never known is logged as an error.
    if (!joined) {
        if (!IsRemoved(fromPlayerID))
            QorNet::InternalLogError(
                "NetSession.ReceivePacketSession_RequestJoinToSession: player not found fromPlayerID=" +
                Num(fromPlayerID));
        return;
    }
    // AgreedJoinedHost: session info, the players, the custom channels, host migration.
    streamWrite.Clear();
    // The fields from here to the host-migration flag must be written exactly as
    // ReceivePacketSession_AgreedJoinedHost reads them. Without a sessionInfo a default record
    // fills its place, so the later fields do not shift.
    if (sessionInfo) streamWrite.Write(*sessionInfo);
    else {
        NetSessionInfo none;
        streamWrite.Write(none);
    }
    streamWrite.Write(static_cast<uint8_t>(players.size()));
    for (const auto& p : players) streamWrite.Write(*p);
    // The count goes ahead of the entries, so the channels are walked twice with the same test.
    // Negative ids are internal channels, which each side creates for itself: ids -2, -1, 0 and 5
    // give a count of 2.
    int32_t customChannels = 0;
    for (const auto& c : channels)
        if (c->GetChannelID() >= 0) ++customChannels;
    streamWrite.Write(customChannels);
    for (const auto& c : channels) {
        if (c->GetChannelID() < 0) continue;
        streamWrite.Write(c->GetChannelID(), static_cast<int32_t>(c->GetChannelType()), c->GetPriority());
    }
    streamWrite.Write(static_cast<bool>(enabledHostMigration));
    SendSession(fromPlayerID, PacketClass::SessionInitialize, PacketTypeSession::AgreedJoinedHost, &streamWrite);
    // PlayerJoined to every other remote player, one send each.
    streamWrite.Clear();
    streamWrite.Write(*joined);
    // The new player is among the others but has just received the full list, so it is left out.
    // With remote players 4, 5 and 6, and 6 joining, the message goes to 4 and 5.
    const auto ids = TargetIDs(SendTarget::Others);
    for (int16_t id : ids)
        if (id != fromPlayerID) SendSession(id, PacketTypeSession::PlayerJoined, &streamWrite);
    // Captures the id and not the player record, since the event runs later on the game thread and
    // the player may have left by then.
    RunOnGameThread([this, fromPlayerID](QorNet& facade) { facade.playerJoined.Fire(this, fromPlayerID); });
}

// ---- The handshake: client side ----

void NetSession::ReceivePacketSession_Refuse(int16_t fromPlayerID, PacketTypeSession type,
                                            const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    const std::string name = PacketTypeSessionName(static_cast<int16_t>(type));
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_" + name + ": received during destroy - ignoring");
        return;
    }
    // One refusal is enough: once a destroy is queued, a repeated packet must not queue another
    // with a different cause.
    if (isDestroySendToGameThread) return;
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceivePacketSession_" + name + ": received");
    NetByteStream payload(data);
    // Read for every kind of refusal but passed on only by the default case, where it is the
    // game's own reason code.
    const int32_t value = payload.Read<int32_t>();
    switch (type) {
        case PacketTypeSession::RefuseJoinHostMaxPlayers:
            QueueDestroy(SessionDestroyCause::JoinSessionFailedMaxPlayersInSession, 0);
            break;
        case PacketTypeSession::RefuseNewPlayersDisabled:
            QueueDestroy(SessionDestroyCause::JoinSessionFailedNewPlayersDisabled, 0);
            break;
        default: QueueDestroy(SessionDestroyCause::JoinSessionFailedCustomRefuse, value); break;
    }
}

void NetSession::ReceivePacketSession_AgreedJoinedHost(int16_t fromPlayerID, const std::vector<uint8_t>& data) {
    (void)fromPlayerID;
    if (IsAnyDestroying()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_AgreedJoinedHost: received during destroy - ignoring");
        return;
    }
    if (isConnected) return;  // a repeat of the reply: the session is set up already
    QorNet::InternalLog(DebugLevel::AllInternal, "NetSession.ReceivePacketSession_AgreedJoinedHost: received");
    NetByteStream payload(data);
    // Creates the client's session record, which JoinSession left unset. The reads below follow
    // the host's writing order, so none can be moved or skipped.
    sessionInfo = std::make_unique<NetSessionInfo>(payload.Read<NetSessionInfo>());
    const uint8_t count = payload.Read<uint8_t>();
    for (uint8_t i = 0; i < count; ++i) {
        auto record = std::make_shared<NetPlayer>(payload.Read<NetPlayer>());
        // Three cases follow: an unknown id is another client to connect to, a known remote player
        // gets its real details, and the local player keeps its own.
        auto existing = FindPlayer(record->GetPlayerID());
        if (!existing) {
            QorNet::InternalLog(DebugLevel::Notice, "NetSession.ReceivePacketSession_AgreedJoinedHost: new player playerID=" +
                                                        Num(record->GetPlayerID()) +
                                                        " address=" + record->GetConnectingAddress().ToString());
            // A record read from a packet belongs to no session yet, so it is attached to this one
            // before it is inserted and used for sending.
            record->InitDeserialized(this);
            record->InitConnectingAddress(record->GetConnectingAddress());
            InsertPlayer(record);
            SendSession(record->GetPlayerID(), PacketClass::SessionInitialize, PacketTypeSession::ConnectClientPeer2Peer,
                        nullptr);
        } else if (!existing->IsLocal()) {
            // This is how the host's placeholder, made with an empty name, gets its real data. Its
            // address is not touched.
            existing->SetParams(record->GetName(), record->GetPlayerAccountUID(), record->GetPlayerClanId(),
                                record->GetPlayerClanTag(), record->GetCustomParams());
        }
    }
    // Counts the players really held here, so the number agrees with the local list whatever the
    // received record said.
    if (sessionInfo) sessionInfo->playersCount = static_cast<uint8_t>(players.size());
    const int32_t channelCount = payload.Read<int32_t>();
    // The second condition ends the loop when the data runs out, so a count larger than the
    // packet's content cannot keep it going.
    for (int32_t i = 0; i < channelCount && payload.GetLeftReadLength() > 0; ++i) {
        const int8_t id = payload.Read<int8_t>();
        const auto type = static_cast<NetworkChannelType>(payload.Read<int32_t>());
        const int32_t priority = payload.Read<int32_t>();
        // All three fields are read before this test, so skipping a bad entry leaves the stream at
        // the start of the next one. The type is a raw number cast to the enum and must be one of
        // the known values; negative ids are reserved for internal channels.
        if (id < 0 || (type != NetworkChannelType::Reliable && type != NetworkChannelType::OrderedUnreliable &&
                       type != NetworkChannelType::Unreliable)) {
            QorNet::InternalLogError("NetSession.ReceivePacketSession_AgreedJoinedHost: invalid custom channelId=" +
                                     Num(id));
            continue;
        }
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.ReceivePacketSession_AgreedJoinedHost registering custom channelId=" + Num(id) +
                                " type=" + NetworkChannelTypeName(type));
        InsertChannel(id, type, priority);
    }
    // The host can only switch migration on; a false leaves the client's own setting as it is.
    if (payload.Read<bool>()) enabledHostMigration = true;
    // Set only after players and channels are in place, because from now on the test near the top
    // discards further replies.
    isConnected = true;
    UpdateConnectedDirectlyInfoLocked();
    RunOnGameThread([this](QorNet& facade) { facade.joinSessionCompleted.Fire(this); });
}

// ---- Sessions-server callbacks ----

void NetSession::OnRegisteredSessionInMasterServer(uint32_t masterSessionID, uint32_t masterSessionKey) {
    // The key admits joins to the session through the relay: it is never logged.
    QorNet::InternalLog(DebugLevel::Notice, "NetSession.OnRegisteredSessionInMasterServer ID=" + Num(masterSessionID));
    std::lock_guard lock(threadMutex);
    // The answer may come after the session began to end, or when there is no record to publish;
    // it is then dropped.
    if (!isServer || !sessionInfo || IsAnyDestroying()) return;
    // The id and key are put into a copy and sent out as SetSessionInfo; sessionInfo itself is not
    // changed here.
    NetSessionInfo copy(*sessionInfo);
    copy.masterServerSessionID = masterSessionID;
    copy.masterServerSessionKey = masterSessionKey;
    NetByteStream stream(1024);
    stream.Write(copy);
    SendSession(SendTarget::All, PacketTypeSession::SetSessionInfo, &stream);
}

void NetSession::OnFailedToRegisterSessionInMasterServer() {
    // A session that is ending raises no event for a failed registration.
    if (IsAnyDestroying()) return;
    RunOnGameThread([this](QorNet& facade) { facade.failedRegisterSessionInMasterServer.Fire(this); });
}

void NetSession::OnMasterServerInvalidProtocolVersion(int32_t versionDiff) {
    if (IsAnyDestroying()) return;
    RunOnGameThread(
        [this, versionDiff](QorNet& facade) { facade.masterServerInvalidProtocolVersion.Fire(this, versionDiff); });
}

// Gives up the current registration and asks for a new one, through the running query if there is
// one and otherwise through a new query.
void NetSession::RequestNewMasterServerSessionID() {
    VerifyValid();
    std::lock_guard lock(threadMutex);
    // An id of 0 means there is no registration to replace. It also stops a second call made
    // before the new id has arrived, since the first call sets the id to 0.
    if (sessionInfo && sessionInfo->masterServerSessionID == 0) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetSession.RequestNewMasterServerSessionID -> no previous masterServerSessionID");
        return;
    }
    QorNet::InternalLog(DebugLevel::Notice, std::string("NetSession.RequestNewMasterServerSessionID masterQuery=") +
                                                (masterQuery ? "yes" : "null"));
    if (!sessionInfo) return;
    // Cleared before the request goes out, so the record shows the session as unregistered until
    // the new answer comes.
    sessionInfo->masterServerSessionID = 0;
    sessionInfo->masterServerSessionKey = 0;
    if (masterQuery) {
        // Its own info this time, not the callback's.
        masterQuery->SendNewRegisterQuery(*sessionInfo);
        return;
    }
    auto query = std::make_shared<NetMasterQuery_Session>(*this);
    // As in RegisterOnMasterServer, the query is kept only if it started. The callback's version
    // of the info is used here, as for a first registration.
    if (query->Start(SessionInfoForMasterServer())) masterQuery = std::move(query);
}

}  // namespace Velmora
