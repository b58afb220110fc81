/*
 * Holds the search settings as values read when the object is built, so later changes to NetConfig
 * do not reach it.
 */
#include "net/NetLANDiscoveryParams.h"

#include "net/NetConfig.h"

namespace Velmora {

NetLANDiscoveryParams::NetLANDiscoveryParams()
    : lanBroadcastPort1(NetConfig::defaultSessionLanBroadcastPort1),
      lanBroadcastPort2(NetConfig::defaultSessionLanBroadcastPort2),
      lanBroadcastMulticastGroup2(NetConfig::defaultSessionLanBroadcastMulticastGroup2),
      discoveryTimeoutMs(NetConfig::defaultLanDiscoveryTimeoutMs) {}

// Lists the fields one by one, so a field added to the class must be added here too.
void NetLANDiscoveryParams::Copy(const NetLANDiscoveryParams& val) {
    lanBroadcastPort1 = val.lanBroadcastPort1;
    lanBroadcastPort2 = val.lanBroadcastPort2;
    lanBroadcastMulticastGroup2 = val.lanBroadcastMulticastGroup2;
    discoveryTimeoutMs = val.discoveryTimeoutMs;
}

}  // namespace Velmora
