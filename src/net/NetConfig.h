#pragma once
// The one place where the networking library keeps its tunable values: servers, ports,
// thread pauses, time-outs, session defaults, protocol versions, logging switches and the
// bad-network simulator. Static for the life of the process: the game overwrites a few at
// start-up, before any library thread exists; the library only reads them afterwards.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "net/DebugLevel.h"

namespace Velmora {

class NetConfig {
public:
    // The version of the library's own protocol (lower half of the protocol versions).
    static constexpr int32_t velmoraProtocolVersion = 1;

    // (gameProtocolVersion as 16 unsigned bits << 16) | velmoraProtocolVersion: sent to the
    // master server and compared by it.
    static int32_t GetProtocolVersion();
    // The same with gameProtocolVersionOnLAN: written into and compared with LAN beacons.
    static int32_t GetProtocolVersionOnLAN();

    // Loads upnpLastServiceUrl from the stored preference "Net_LastServiceUrl" (empty when
    // absent). Game thread, at start-up.
    static void Initialize();
    // The control address of the last UPnP gateway service found (any thread).
    static std::string GetUPnPLastServiceUrl();
    // Sets it and marks it for storing by the next Step (called from the UPnP thread).
    static void SetUPnPLastServiceUrl(const std::string& url);
    // Once per frame on the game thread (from the game configuration's per-frame update):
    // stores a changed service address, and shows the traffic counters on the developer
    // console when debugPacketsStats is on.
    static void Step();

    // Clears the service address and its changed mark (the settings keep their values).
    static void ResetForTests();

    // Servers (hosts and ports), set by the game when its lobby starts.
    static inline std::string masterIPReplyHost;
    static inline int32_t masterIPReplyPort = 0;
    static inline std::string masterIPReplySecondHost;
    static inline int32_t masterIPReplySecondPort = 0;
    static inline std::string masterSessionsHost;
    static inline int32_t masterSessionsPort = 0;
    static inline std::string chatHost;
    static inline std::vector<int32_t> chatRoomPorts;      // TCP port of each chat room
    static inline std::vector<std::string> chatRoomNames;  // display name, same index
    static inline bool masterIPReplyThirdReplyExpected = false;
    static inline std::string masterCustomsHost;
    static inline int32_t masterCustomsPort = 0;

    // The game's identity and protocol versions.
    static inline std::string gameID = "Default";
    static inline int16_t gameProtocolVersion = 0;
    static inline int16_t gameProtocolVersionOnLAN = 0;

    // Threads, resends and time-outs.
    static inline int32_t socketThreadSleepMs = 10;
    static inline int32_t tasksThreadSleepMs = 30;
    static inline float resendReliableRTTRatio = 2.0f;
    static inline int32_t resendReliableMinDelayMs = 50;
    static inline int32_t timeoutJoinToSessionTimeMs = 10000;
    static inline int32_t timeoutConnectedPlayerTimeMs = 7000;
    static inline int32_t connectClientPeer2PeerTimeoutMs = 6000;
    static inline int32_t sendPingIntervalMs = 300;
    static inline int32_t playerRTTProbesCount = 10;
    static inline int32_t gracefulDestroyTimeoutMs = 1500;
    static inline bool useCompactingPackets = true;
    static inline int32_t timeoutMasterServerTimeMs = 10000;
    static inline int32_t timeoutMasterAfterReceivePublicIPTimeMs = 3000;
    static inline int32_t resendMasterServerQueryTimeMs = 700;
    static inline int32_t resendMasterServerReplyIPTimeMs = 1000;
    static inline int32_t keepAliveMasterServerTimeMs = 5000;
    static inline int32_t updateMasterChangedPlayerCountDelayTimeMs = 3000;
    static inline int32_t upnpDiscoverTimeoutMs = 8000;
    static inline int32_t upnpDiscoverInBackgroundTimeoutMs = 120000;
    static inline int32_t upnpRequestTimeoutMs = 2000;
    static inline int32_t upnpLeaseTimeMs = 120000;
    static inline int32_t sessionStopTimeoutMs = 5000;
    static inline int32_t natDiscoveryInternalSessionPort = 19758;

    // Defaults of the session creation, join and LAN discovery parameter records.
    static inline int32_t defaultSessionGamePort = 19738;
    static inline bool defaultSessionOpenUPpP = true;
    static inline bool defaultSessionGetPublicAddress = true;
    static inline bool defaultSessionRegisterOnMasterServer = true;
    static inline bool defaultSessionBroadcastSessionOnLAN = true;
    static inline int32_t defaultSessionLanBroadcastLocalPort1 = 20740;
    static inline int32_t defaultSessionLanBroadcastPort1 = 20741;
    static inline int32_t defaultSessionLanBroadcastLocalPort2 = 20742;
    static inline int32_t defaultSessionLanBroadcastPort2 = 20743;
    static inline std::string defaultSessionLanBroadcastMulticastGroup2 = "239.0.0.1";
    static inline int32_t defaultSessionLanBroadcastSendIntervalMs = 500;
    static inline uint8_t defaultSessionMaxPlayersCount = 4;
    static inline bool defaultJoinSessionOpenUPnP = true;
    static inline bool defaultJoinSessionGetPublicAddress = true;
    static inline int32_t defaultLanDiscoveryTimeoutMs = 20000;

    // Logging.
    static inline DebugLevel debugLevel = DebugLevel::None;
    static inline bool debugInternalLog = false;
    static inline bool outputToDefaultLog = true;
    static inline bool debugPacketsStats = false;

    // The simulator of a bad network on received datagrams (bounds: upper exclusive).
    static inline bool enableSimulator = false;
    static inline int32_t simulatorPingMinMs = 600;
    static inline int32_t simulatorPingMaxMs = 900;
    static inline int32_t simulatorPacketLossMinPercent = 5;
    static inline int32_t simulatorPacketLossMaxPercent = 15;

    // The last UPnP gateway service found, kept across runs; guarded by mutex.
    static inline std::string upnpLastServiceUrl;
    static inline bool lastServiceUrlChanged = false;
    static inline std::mutex mutex;
};

}  // namespace Velmora
