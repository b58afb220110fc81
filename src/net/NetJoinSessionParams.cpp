/*
 * Builds the join parameters from a session description and the NetConfig defaults; the shorter
 * constructor delegates to the longer one, so both fill the fields alike. The player's identity is
 * left for the caller.
 */
#include "net/NetJoinSessionParams.h"

#include "net/NetConfig.h"
#include "net/NetSessionInfo.h"

namespace Velmora {

NetJoinSessionParams::NetJoinSessionParams(const NetSessionInfo& info)
    : NetJoinSessionParams(info, NetConfig::defaultSessionGamePort) {}

NetJoinSessionParams::NetJoinSessionParams(const NetSessionInfo& info, int32_t localGamePort)
    : sessionKey(info.sessionKey),
      localGamePort(localGamePort),
      openUPnP(NetConfig::defaultJoinSessionOpenUPnP),
      getPublicAddress(NetConfig::defaultJoinSessionGetPublicAddress) {
    hostAddress.Copy(info.hostAddress);
}

}  // namespace Velmora
