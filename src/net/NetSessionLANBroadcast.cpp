/*
 * Announces a hosted session on the local network through two UDP sockets, one connected to a
 * broadcast port and one sending to a multicast group. StartBroadcasting opens both and sets their
 * timers half an interval apart, StepBroadcasting compares each timer with the session's thread
 * time and sends what is due, and Destroy returns the object to idle. The channels share one
 * interval and one message stream, which is rebuilt before a send, so calls must not overlap.
 */
#include "net/NetSessionLANBroadcast.h"

#include "net/NetConfig.h"
#include "net/NetPlayer.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

NetSession::NetSessionLANBroadcast::NetSessionLANBroadcast(NetSession& session) : session(session) {}

NetSession::NetSessionLANBroadcast::~NetSessionLANBroadcast() { Destroy(); }

void NetSession::NetSessionLANBroadcast::StartBroadcasting(int32_t broadcastLocalPort1, int32_t broadcastPort1,
                                                           int32_t broadcastLocalPort2, int32_t broadcastPort2,
                                                           const std::string& broadcastMulticastGroup2,
                                                           int32_t sendIntervalMs) {
    // Must run before multicastGroup2 is overwritten, because Destroy leaves the old group by the
    // name still stored there.
    Destroy();
    multicastGroup2 = broadcastMulticastGroup2;
    sendTimeMs = sendIntervalMs;
    // The socket layer reports failures as none with its error text; it does not throw.
    const auto open = [](auto&& make, const char* what) -> std::shared_ptr<NetUdpSocket> {
        std::string error;
        std::shared_ptr<NetUdpSocket> socket = make(error);
        // A socket that was created but then failed to connect or to join the group comes back
        // non-null with error text, so both are tested and the half-prepared socket is closed.
        if (!socket || !error.empty()) {
            QorNet::InternalLogError(std::string("NetSessionLANBroadcast.StartBroadcasting: ") + what +
                                     " socket create exception " + error);
            if (socket) socket->Close();
            return nullptr;
        }
        return socket;
    };
    QorNet::InternalLog(DebugLevel::Notice, "NetSessionLANBroadcast.StartBroadcasting: creating session LAN broadcast #1");
    sender1 = open(
        [&](std::string& error) {
            auto socket = NetUdpSocket::CreateSocket(broadcastLocalPort1, true, false, &error);
            if (socket) socket->ConnectBroadcast(broadcastPort1, &error);
            return socket;
        },
        "#1");
    const int32_t now = QorNet::GetCurrentTimeInMs();
    // With an interval of 1000 ms this channel is first due just after now + 1500 and the
    // multicast one just after now + 2000, so the two take turns.
    lastSendTimeMs1 = now + sendTimeMs / 2;
    QorNet::InternalLog(DebugLevel::Notice, "NetSessionLANBroadcast.StartBroadcasting: creating session LAN broadcast #2");
    sender2 = open(
        [&](std::string& error) {
            auto socket = NetUdpSocket::CreateSocket(NetEndPoint(broadcastLocalPort2), true, false, &error);
            if (socket) socket->JoinMulticastGroup(broadcastMulticastGroup2, "", &error);
            return socket;
        },
        "#2");
    if (sender2) senderEndPoint2 = NetEndPoint(broadcastMulticastGroup2, broadcastPort2);
    lastSendTimeMs2 = now + sendTimeMs;
}

void NetSession::NetSessionLANBroadcast::UpdateBroadcastingMessage() {
    broadcastMessage.Clear();
    broadcastMessage.Write(NetConfig::gameID, NetConfig::GetProtocolVersionOnLAN());
    // Without a session description a default one is written, so the message keeps the same parts
    // in the same order.
    NetSessionInfo info = session.sessionInfo ? NetSessionInfo(*session.sessionInfo) : NetSessionInfo();
    broadcastMessage.Write(info);
}

void NetSession::NetSessionLANBroadcast::StepBroadcasting() {
    // A full session is not announced; it speaks again when a player leaves.
    if (!session.sessionInfo || session.sessionInfo->maxPlayersCount <= session.players.size()) return;
    const int32_t t = session.currentThreadTimeMs;
    if (sender1 && QorNet::GetTimeDiffMs(t, lastSendTimeMs1) > sendTimeMs) {
        UpdateBroadcastingMessage();
        // Stamped before the send and whatever its result, so a failing socket is tried once per
        // interval and not at every step.
        lastSendTimeMs1 = t;
        if (sender1->Send(broadcastMessage.GetData(), broadcastMessage.GetLength()) <= 0)
            QorNet::InternalLogError("NetSessionLANBroadcast.StepBroadcasting: #1 socket.Send exception send failed");
    }
    if (sender2 && senderEndPoint2 && QorNet::GetTimeDiffMs(t, lastSendTimeMs2) > sendTimeMs) {
        UpdateBroadcastingMessage();
        lastSendTimeMs2 = t;
        if (sender2->Send(broadcastMessage.GetData(), broadcastMessage.GetLength(), *senderEndPoint2) <= 0)
            QorNet::InternalLogError("NetSessionLANBroadcast.StepBroadcasting: #2 socket.Send exception send failed");
    }
}

void NetSession::NetSessionLANBroadcast::Destroy() {
    // Noted before the resets, so that the closing notice appears only when a channel was open;
    // the constructor's idle state also passes through here, by way of StartBroadcasting.
    const bool any = sender1 || sender2;
    if (sender1) {
        sender1->Close();
        sender1.reset();
    }
    lastSendTimeMs1 = 0;
    if (sender2) {
        // The group has to be left while the socket is still open.
        sender2->DropMulticastGroup(multicastGroup2);
        sender2->Close();
        sender2.reset();
    }
    senderEndPoint2.reset();
    lastSendTimeMs2 = 0;
    if (any) QorNet::InternalLog(DebugLevel::Notice, "NetSessionLANBroadcast.Destroy: session broadcast destroyed");
}

}  // namespace Velmora
