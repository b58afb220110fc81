#pragma once
// The facade's search for sessions on the local network (QorNet::NetworkSessionLANDiscovery):
// listens for the hosts' beacons on the broadcast port and the multicast group, keeps those
// of this game and LAN protocol version that pass the game's filter, reports each to the
// game and, after its time-out, the end of the search. At most one, owned by the facade;
// started, stepped and destroyed on the game thread, beacons received on the sockets'
// receive workers.
//
// A beacon is an unauthenticated datagram from anyone on the network: the host address it
// names is where the game will send its join, so it must be the beacon's sender (see
// ParseReceivedData).
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "net/NetLANDiscoveryParams.h"
#include "net/QorNet.h"

namespace Velmora {

class NetAsyncResult;
class NetEndPoint;
class NetUdpSocket;

class QorNet::NetworkSessionLANDiscovery {
public:
    explicit NetworkSessionLANDiscovery(QorNet& facade);
    ~NetworkSessionLANDiscovery();
    NetworkSessionLANDiscovery(const NetworkSessionLANDiscovery&) = delete;
    NetworkSessionLANDiscovery& operator=(const NetworkSessionLANDiscovery&) = delete;

    void StartDiscovery(const NetLANDiscoveryParams& discoveryParams, LANFilterCallback filterCallback,
                        std::shared_ptr<void> filterParams);
    // Once per frame: the time-out. False once the search is over.
    bool Step();
    // Ends the search without the time-out event.
    void StopDiscovery() { finishedDiscovery = true; }
    int32_t GetInvalidGameVersionOnLAN() const { return invalidGameVersionOnLAN.load(); }
    // Closes both receivers; the search is over.
    void Destroy();

    // One received beacon (also the tests' way in): checks, then the found event.
    void ParseReceivedData(int num, const std::vector<uint8_t>& data, const NetEndPoint& endPoint);

private:
    void OnReceiveServerData(const std::shared_ptr<NetAsyncResult>& result, int num);
    bool BeginReceive(int num);
    std::shared_ptr<NetUdpSocket> Receiver(int num);

    QorNet& facade;
    std::mutex socketsMutex;  // guards the two receivers
    std::shared_ptr<NetUdpSocket> receiver1;
    std::shared_ptr<NetUdpSocket> receiver2;
    NetLANDiscoveryParams discoveryParams;
    LANFilterCallback filterCallback;
    std::shared_ptr<void> filterParams;
    std::chrono::steady_clock::time_point startDiscoveryTime;
    std::atomic<bool> foundFilteredSession{false};
    std::atomic<bool> finishedDiscovery{false};
    std::atomic<int32_t> invalidGameVersionOnLAN{0};
};

}  // namespace Velmora
