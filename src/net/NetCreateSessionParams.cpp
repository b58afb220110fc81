/*
 * Copies NetConfig's session defaults into a new parameter record, so later changes to those
 * settings reach only records built afterwards. The numbers and switches set here have no
 * initializer in the class, so one left out of this list would hold an indeterminate value.
 */
#include "net/NetCreateSessionParams.h"

#include "net/NetConfig.h"

namespace Velmora {

NetCreateSessionParams::NetCreateSessionParams()
    : gamePort(NetConfig::defaultSessionGamePort),
      openUPnP(NetConfig::defaultSessionOpenUPpP),
      getPublicAddress(NetConfig::defaultSessionGetPublicAddress),
      registerOnMasterServer(NetConfig::defaultSessionRegisterOnMasterServer),
      broadcastSessionOnLAN(NetConfig::defaultSessionBroadcastSessionOnLAN),
      lanBroadcastLocalPort1(NetConfig::defaultSessionLanBroadcastLocalPort1),
      lanBroadcastPort1(NetConfig::defaultSessionLanBroadcastPort1),
      lanBroadcastLocalPort2(NetConfig::defaultSessionLanBroadcastLocalPort2),
      lanBroadcastPort2(NetConfig::defaultSessionLanBroadcastPort2),
      lanBroadcastMulticastGroup2(NetConfig::defaultSessionLanBroadcastMulticastGroup2),
      lanBroadcastSendIntervalMs(NetConfig::defaultSessionLanBroadcastSendIntervalMs) {}

}  // namespace Velmora
