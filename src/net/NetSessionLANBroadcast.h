#pragma once
// The LAN beacon of a hosted session (NetSession::NetSessionLANBroadcast): twice every
// interval, the session's game id, LAN protocol version and current description, once as a
// broadcast and once to a multicast group, while the session has room for more players.
// Owned by its session; started, stepped and destroyed on the socket thread or the game
// thread, always under the session lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/NetByteStream.h"
#include "net/NetEndPoint.h"
#include "net/NetSession.h"

namespace Velmora {

class NetUdpSocket;

class NetSession::NetSessionLANBroadcast {
public:
    explicit NetSessionLANBroadcast(NetSession& session);
    ~NetSessionLANBroadcast();
    NetSessionLANBroadcast(const NetSessionLANBroadcast&) = delete;
    NetSessionLANBroadcast& operator=(const NetSessionLANBroadcast&) = delete;

    // Opens the broadcast sender (from broadcastLocalPort1 to 255.255.255.255:broadcastPort1)
    // and the multicast sender (from broadcastLocalPort2 to group:broadcastPort2); a channel
    // whose socket cannot be made is logged and left out.
    void StartBroadcasting(int32_t broadcastLocalPort1, int32_t broadcastPort1, int32_t broadcastLocalPort2,
                           int32_t broadcastPort2, const std::string& broadcastMulticastGroup2,
                           int32_t sendIntervalMs);
    // Each tick: a channel sends when more than the interval has passed since it last did;
    // a full session sends nothing.
    void StepBroadcasting();
    // The beacon from the session's current description.
    void UpdateBroadcastingMessage();
    // Closes both senders.
    void Destroy();

private:
    NetSession& session;
    std::shared_ptr<NetUdpSocket> sender1;
    int32_t lastSendTimeMs1 = 0;
    std::shared_ptr<NetUdpSocket> sender2;
    std::optional<NetEndPoint> senderEndPoint2;
    std::string multicastGroup2;
    int32_t lastSendTimeMs2 = 0;
    int32_t sendTimeMs = 0;
    NetByteStream broadcastMessage;
};

}  // namespace Velmora
