/*
 * Listens for session beacons on two UDP sockets, one plain broadcast and one joined to a
 * multicast group, and reports the sessions that pass its checks. StartDiscovery opens both; after
 * that each completed receive parses its datagram on the socket's worker thread and begins the
 * next receive. Found sessions and the timeout are posted to the game thread. Step has to be
 * called repeatedly, since it alone notices the timeout. The finishedDiscovery flag stops the
 * receive chains, while Destroy closes the sockets.
 */
#include "net/NetworkSessionLANDiscovery.h"

#include "net/NetAsyncResult.h"
#include "net/NetByteStream.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"
#include "net/NetUdpSocket.h"

namespace Velmora {

using NetText::Num;

QorNet::NetworkSessionLANDiscovery::NetworkSessionLANDiscovery(QorNet& facade) : facade(facade) {}

// The receive callbacks hold a plain this, so the sockets must be closed before the members go
// away.
QorNet::NetworkSessionLANDiscovery::~NetworkSessionLANDiscovery() { Destroy(); }

// Returns a shared copy taken under the lock, so the socket object outlives a Destroy that runs
// while the caller still uses it. Gives none once Destroy has taken the sockets.
std::shared_ptr<NetUdpSocket> QorNet::NetworkSessionLANDiscovery::Receiver(int num) {
    std::lock_guard lock(socketsMutex);
    return num == 1 ? receiver1 : receiver2;
}

// Arms one receive on socket 1 or 2. False means no completion will come from this call, either
// because the socket is gone or because the receive could not be started.
bool QorNet::NetworkSessionLANDiscovery::BeginReceive(int num) {
    auto socket = Receiver(num);
    if (!socket) return false;
    std::string error;
    auto handle = socket->BeginReceive(
        [this, num](const std::shared_ptr<NetAsyncResult>& result) { OnReceiveServerData(result, num); }, nullptr,
        &error);
    if (!handle) {
        QorNet::InternalLogError("NetworkSessionLANDiscovery.OnReceiveServerData: BeginReceive #" + Num(num) +
                                 " exception " + error);
        return false;
    }
    return true;
}

void QorNet::NetworkSessionLANDiscovery::StartDiscovery(const NetLANDiscoveryParams& params,
                                                        LANFilterCallback callback, std::shared_ptr<void> parameter) {
    // Ends an earlier search first, so that its callbacks do not read the parameters and filter
    // while they are replaced below.
    Destroy();
    discoveryParams.Copy(params);
    filterCallback = std::move(callback);
    filterParams = std::move(parameter);
    invalidGameVersionOnLAN = 0;
    startDiscoveryTime = std::chrono::steady_clock::now();
    foundFilteredSession = false;
    // Destroy has just set this flag. It must be cleared before the sockets open, because a
    // datagram can complete at once and its callback would return without beginning another
    // receive.
    finishedDiscovery = false;
    // Opens one socket and starts its receive chain. The two calls below are independent: if one
    // fails, it is logged and the other still listens.
    const auto open = [&](int num, auto&& make) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetworkSessionLANDiscovery.StartDiscovery: creating serverDiscover " + Num(num));
        std::string error;
        std::shared_ptr<NetUdpSocket> socket = make(error);  // failures come back as none, never thrown
        // A socket can come back together with an error, as when joining the multicast group
        // fails; it is then never published and gets closed below.
        if (socket && error.empty()) {
            {
                // Published before BeginReceive, which looks the socket up by number, as does the
                // completion.
                std::lock_guard lock(socketsMutex);
                (num == 1 ? receiver1 : receiver2) = socket;
            }
            if (BeginReceive(num)) return;
            error = "BeginReceive failed";
        }
        QorNet::InternalLogError("NetworkSessionLANDiscovery.StartDiscovery: create socket #" + Num(num) +
                                 " exception " + error);
        std::shared_ptr<NetUdpSocket> failed;
        {
            std::lock_guard lock(socketsMutex);
            failed = std::move(num == 1 ? receiver1 : receiver2);
        }
        // Two cases: a socket that was published but could not start receiving is taken back out
        // and closed, and one that was never published is closed directly. Either way the close
        // happens outside the lock.
        if (failed) failed->Close();
        else if (socket) socket->Close();
    };
    open(1, [&](std::string& error) {
        return NetUdpSocket::CreateSocket(discoveryParams.lanBroadcastPort1, true, false, &error);
    });
    open(2, [&](std::string& error) {
        auto socket = NetUdpSocket::CreateSocket(NetEndPoint(discoveryParams.lanBroadcastPort2), true, false, &error);
        if (socket) socket->JoinMulticastGroup(discoveryParams.lanBroadcastMulticastGroup2, NetUdpSocket::GetPrivateIP(),
                                               &error);
        return socket;
    });
}

void QorNet::NetworkSessionLANDiscovery::OnReceiveServerData(const std::shared_ptr<NetAsyncResult>& result, int num) {
    if (finishedDiscovery) return;
    auto socket = Receiver(num);
    if (!socket) return;
    NetEndPoint endPoint(num == 1 ? discoveryParams.lanBroadcastPort1 : discoveryParams.lanBroadcastPort2);
    std::string error;
    std::vector<uint8_t> data = socket->EndReceive(result, endPoint, &error);
    if (!error.empty()) {
        QorNet::InternalLogError("NetworkSessionLANDiscovery.OnReceiveServerData: EndReceive #" + Num(num) +
                                 " exception " + error);
        return;
    }
    // Checked again because the search may have ended while the datagram was being fetched.
    if (finishedDiscovery) return;
    if (!data.empty()) ParseReceivedData(num, data, endPoint);
    // An empty datagram is skipped above but still leads to the next receive, so it does not end
    // the listening.
    if (!finishedDiscovery) BeginReceive(num);
}

void QorNet::NetworkSessionLANDiscovery::ParseReceivedData(int num, const std::vector<uint8_t>& data,
                                                           const NetEndPoint& endPoint) {
    // The reads must follow the order in which the beacon was written: game ID, protocol version,
    // session info.
    NetByteStream stream(data);
    const std::string gameID = stream.Read<std::string>();
    const auto version = stream.Read<int32_t>();
    NetSessionInfo info = stream.Read<NetSessionInfo>();
    QorNet::InternalLog(DebugLevel::Notice, "NetworkSessionLANDiscovery.ParseReceivedData: #" + Num(num) +
                                                " received from " + endPoint.ToString() + " gameID=" + gameID +
                                                " protocolVersion=" + Num(version) +
                                                " hostAddress=" + info.hostAddress.ToString() +
                                                " players=" + Num(info.playersCount) + "/" + Num(info.maxPlayersCount));
    if (gameID != NetConfig::gameID) {
        QorNet::InternalLog(DebugLevel::Notice, "NetworkSessionLANDiscovery.ParseReceivedData: wrong gameID " + gameID +
                                                    "!=" + NetConfig::gameID);
        return;
    }
    const int32_t own = NetConfig::GetProtocolVersionOnLAN();
    if (version != own) {
        QorNet::InternalLog(DebugLevel::Notice, "NetworkSessionLANDiscovery.ParseReceivedData: wrong protocolVersion " +
                                                    Num(version) + "!=" + Num(own));
        // Keeps the direction of the latest mismatch for the timeout event: with own version 5, a
        // beacon of 7 stores 1 and one of 3 stores -1. It stays 0 when no beacon mismatched.
        invalidGameVersionOnLAN = version > own ? 1 : -1;
        return;
    }
    // The join goes to the host address the beacon names, so it must be the sender's own:
    // otherwise anyone on the network could point players' joins at a third address. The
    // private part must be the sender's IP (or, for a host with a public address of its
    // own, the public part); a public part elsewhere is dropped, since a session heard on
    // the LAN is joined through the LAN.
    NetAddress& host = info.hostAddress;
    const std::string& sender = endPoint.GetIP();
    const bool privateIsSender = !host.privateIP.empty() && host.privateIP == sender;
    const bool publicIsSender = host.privateIP.empty() && !host.publicIP.empty() && host.publicIP == sender;
    if (!privateIsSender && !publicIsSender) {
        QorNet::InternalLogError("NetworkSessionLANDiscovery.ParseReceivedData: hostAddress=" + host.ToString() +
                                 " is not the sender " + endPoint.ToString() + " - ignoring");
        return;
    }
    // A public part equal to the sender is kept along with its port; a different one is cleared,
    // leaving only the private address to join.
    if (privateIsSender && host.publicIP != sender) {
        host.publicIP.clear();
        host.publicPort = 0;
    }
    // The filter runs here, on the receiving thread, not on the game thread. A refused session is
    // not reported, only remembered for the timeout event.
    if (filterCallback && !filterCallback(info, filterParams)) {
        foundFilteredSession = true;
        return;
    }
    // The job captures the facade pointer and a copy of the info instead of this, as it may run
    // after this object is gone. It compares the pointer with the current instance before using
    // it.
    QorNet* target = &facade;
    facade.RunOnGameThread([target, info] {
        if (QorNet::instance.load() == target && target->lanDiscoveryFound.HasHandlers())
            target->lanDiscoveryFound.Fire(info);
    });
}

// Returns true while the search runs, and false from the very call that finds the timeout.
bool QorNet::NetworkSessionLANDiscovery::Step() {
    if (!finishedDiscovery) {
        const double elapsedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startDiscoveryTime).count();
        // Strictly greater: with a timeout of 3000 ms, 3000.0 elapsed goes on and 3000.1 ends the
        // search.
        if (elapsedMs > static_cast<double>(discoveryParams.discoveryTimeoutMs)) {
            QorNet::InternalLog(DebugLevel::Notice, "NetworkSessionLANDiscovery.Step: timeout");
            // Set before the event is posted, so later steps skip this block and one search posts
            // at most one timeout. The sockets stay open until Destroy.
            finishedDiscovery = true;
            QorNet* target = &facade;
            const int32_t versionDiff = invalidGameVersionOnLAN.load();
            const bool filtered = foundFilteredSession.load();
            facade.RunOnGameThread([target, versionDiff, filtered] {
                if (QorNet::instance.load() == target && target->lanDiscoveryTimeout.HasHandlers())
                    target->lanDiscoveryTimeout.Fire(versionDiff, filtered);
            });
        }
    }
    return !finishedDiscovery;
}

void QorNet::NetworkSessionLANDiscovery::Destroy() {
    // Set before the sockets are closed, so a callback still running does not begin another
    // receive.
    finishedDiscovery = true;
    std::shared_ptr<NetUdpSocket> first, second;
    {
        std::lock_guard lock(socketsMutex);
        first = std::move(receiver1);
        second = std::move(receiver2);
        receiver1.reset();
        receiver2.reset();
    }
    // Closed outside the lock: a close waits for a receive completion that is running,
    // and the completion takes the lock to find its socket.
    if (first) first->Close();
    if (second) second->Close();
    // Silent when there was nothing to close, as on the first StartDiscovery or a repeated
    // Destroy.
    if (first || second)
        QorNet::InternalLog(DebugLevel::Notice, "NetworkSessionLANDiscovery.Destroy: LAN session discovery destroyed");
}

}  // namespace Velmora
