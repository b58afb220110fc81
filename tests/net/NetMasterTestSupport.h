/*
 * Lets a test run the library against a local master server and leave the process as it was.
 * Create a MasterConfigRestore before calling PointAt or changing other settings, because its
 * destructor writes the saved values back into the static NetConfig fields. Those fields are
 * shared by the whole process, so the helper should outlive whatever still relies on the changed
 * values.
 */
#pragma once
// Helpers of the master-server tests: the open descriptors of this process (socket leaks),
// the NetConfig values these tests change (put back when the helper goes), and pointing the
// library at a test master server on 127.0.0.1.
#include <dirent.h>

#include <cstdint>
#include <string>

#include "MasterServer.h"
#include "net/NetConfig.h"

namespace NetMasterTest {

// The count includes the entries "." and ".." and the descriptor opendir itself holds, so three
// open descriptors give 6. Compare two calls rather than reading one result as exact. If the
// directory cannot be opened, the result is 0.
inline int OpenDescriptors() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) ++count;
        ::closedir(dir);
    }
    return count;
}

class MasterConfigRestore {
public:
    // Copies the values as they are now, so a setting changed before this point is put back to its
    // changed value.
    MasterConfigRestore()
        : ipHost(N::masterIPReplyHost), ipPort(N::masterIPReplyPort), secondHost(N::masterIPReplySecondHost),
          secondPort(N::masterIPReplySecondPort), sessionsHost(N::masterSessionsHost),
          sessionsPort(N::masterSessionsPort), third(N::masterIPReplyThirdReplyExpected), gameID(N::gameID),
          gameVersion(N::gameProtocolVersion), lanVersion(N::gameProtocolVersionOnLAN),
          timeout(N::timeoutMasterServerTimeMs), afterPublic(N::timeoutMasterAfterReceivePublicIPTimeMs),
          resend(N::resendMasterServerQueryTimeMs), resendIP(N::resendMasterServerReplyIPTimeMs),
          keepAlive(N::keepAliveMasterServerTimeMs), countDelay(N::updateMasterChangedPlayerCountDelayTimeMs),
          natPort(N::natDiscoveryInternalSessionPort), joinTimeout(N::timeoutJoinToSessionTimeMs) {}
    // Runs on an early return from a failed ASSERT too. A setting needs both a saved copy and a
    // line here, or its change reaches later tests.
    ~MasterConfigRestore() {
        N::masterIPReplyHost = ipHost;
        N::masterIPReplyPort = ipPort;
        N::masterIPReplySecondHost = secondHost;
        N::masterIPReplySecondPort = secondPort;
        N::masterSessionsHost = sessionsHost;
        N::masterSessionsPort = sessionsPort;
        N::masterIPReplyThirdReplyExpected = third;
        N::gameID = gameID;
        N::gameProtocolVersion = gameVersion;
        N::gameProtocolVersionOnLAN = lanVersion;
        N::timeoutMasterServerTimeMs = timeout;
        N::timeoutMasterAfterReceivePublicIPTimeMs = afterPublic;
        N::resendMasterServerQueryTimeMs = resend;
        N::resendMasterServerReplyIPTimeMs = resendIP;
        N::keepAliveMasterServerTimeMs = keepAlive;
        N::updateMasterChangedPlayerCountDelayTimeMs = countDelay;
        N::natDiscoveryInternalSessionPort = natPort;
        N::timeoutJoinToSessionTimeMs = joinTimeout;
    }
    // A copy would write the same saved values back a second time when it goes.
    MasterConfigRestore(const MasterConfigRestore&) = delete;
    MasterConfigRestore& operator=(const MasterConfigRestore&) = delete;

private:
    using N = Velmora::NetConfig;
    std::string ipHost;
    int32_t ipPort;
    std::string secondHost;
    int32_t secondPort;
    std::string sessionsHost;
    int32_t sessionsPort;
    bool third;
    std::string gameID;
    int16_t gameVersion, lanVersion;
    int32_t timeout, afterPublic, resend, resendIP, keepAlive, countDelay, natPort, joinTimeout;
};

// The address server always, the second one when asked for, the sessions server always.
inline void PointAt(const VelmoraMaster::MasterServer& server, bool second) {
    using Velmora::NetConfig;
    NetConfig::masterIPReplyHost = "127.0.0.1";
    NetConfig::masterIPReplyPort = server.AddressPort();
    // Without a second server the host becomes empty and the port 0, which also clears what an
    // earlier call had set.
    NetConfig::masterIPReplySecondHost = second ? "127.0.0.1" : "";
    NetConfig::masterIPReplySecondPort = second ? server.SecondAddressPort() : 0;
    NetConfig::masterSessionsHost = "127.0.0.1";
    NetConfig::masterSessionsPort = server.SessionsPort();
}

}  // namespace NetMasterTest
