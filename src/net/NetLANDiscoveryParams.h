#pragma once
// What the game asks for when it looks for sessions on the local network: the two beacon
// ports, the multicast group and how long to search. Built on the game thread.
#include <cstdint>
#include <string>

namespace Velmora {

class NetLANDiscoveryParams {
public:
    // The defaults, taken from NetConfig at this moment.
    NetLANDiscoveryParams();

    void Copy(const NetLANDiscoveryParams& val);

    int32_t lanBroadcastPort1;
    int32_t lanBroadcastPort2;
    std::string lanBroadcastMulticastGroup2;
    int32_t discoveryTimeoutMs;
};

}  // namespace Velmora
