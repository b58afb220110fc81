/*
 * Builds, copies and serialises session records; both constructors draw a fresh localUID from one
 * shared atomic counter, while copying and assignment carry over the remaining fields.
 */
#include "net/NetSessionInfo.h"

#include "net/NetConfig.h"

namespace Velmora {

std::atomic<int32_t> NetSessionInfo::nextLocalUID{1};

NetSessionInfo::NetSessionInfo()
    : maxPlayersCount(NetConfig::defaultSessionMaxPlayersCount), localUID(nextLocalUID.fetch_add(1)) {}

NetSessionInfo::NetSessionInfo(const NetSessionInfo& other) : NetSessionInfo() { Copy(other); }

NetSessionInfo& NetSessionInfo::operator=(const NetSessionInfo& other) {
    if (this != &other) Copy(other);
    return *this;
}

void NetSessionInfo::Copy(const NetSessionInfo& sessionInfo) {
    maxPlayersCount = sessionInfo.maxPlayersCount;
    playersCount = sessionInfo.playersCount;
    customParams = sessionInfo.customParams;
    hostAddress.Copy(sessionInfo.hostAddress);
    sessionKey = sessionInfo.sessionKey;
    masterServerSessionID = sessionInfo.masterServerSessionID;
    masterServerSessionKey = sessionInfo.masterServerSessionKey;
}

void NetSessionInfo::Serialize() {
    // The order of these calls is the wire layout, so sender and receiver must agree on it;
    // localUID stays out because it has meaning only inside one process.
    Serialized(hostAddress);
    Serialized(sessionKey);
    Serialized(maxPlayersCount);
    Serialized(playersCount);
    Serialized(masterServerSessionID);
    Serialized(masterServerSessionKey);
    Serialized(customParams);
}

}  // namespace Velmora
