#pragma once
// The client of the local network's Internet gateway device (UPnP). Built so far: its
// discovery start, the SSDP search for root devices on the calling thread or on a
// background thread of the library, collecting the description locations the answers
// give. Reading those descriptions and the port mapping come with the UPnP port-mapping
// work. Sessions own one object each; the background discovery owns its own.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Velmora {

class NetAsyncResult;
class NetEndPoint;
class NetThread;
class NetUdpSocket;

class NetUPnP {
public:
    NetUPnP();
    ~NetUPnP();
    NetUPnP(const NetUPnP&) = delete;
    NetUPnP& operator=(const NetUPnP&) = delete;

    // The session's discovery on the calling thread: sleep(ms) pauses it, checkStop() (may
    // be empty) tells it to give up early. True when the gateway's control URL was found.
    bool DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop);

    // Starts a discovery on a new library thread and returns at once. No arguments, no
    // result: its lasting effect is the per-network cache.
    static void StartUPnPDiscoverInBackground();
    // Asks every running background discovery to stop and joins its thread (library
    // shutdown and tests). Returns within about one search pass.
    static void StopBackgroundDiscovery();
    // The body of the background thread.
    void DiscoverUPnPInBackground();

    // The description location an SSDP answer or announcement gives, in lower case; empty
    // when it is not about a root device or has no location.
    static std::string ParseUPnPLocation(const std::vector<uint8_t>& data, const NetEndPoint& endPoint);
    // Queues the datagram's location for a description check, once per location.
    void ParseUPnP(const std::vector<uint8_t>& data, const NetEndPoint& endPoint);
    // Completions of the two listening sockets' asynchronous receives.
    void MulticastReceiveUPnP1(const std::shared_ptr<NetAsyncResult>& result);
    void MulticastReceiveUPnP2(const std::shared_ptr<NetAsyncResult>& result);

    // Locations heard and not yet checked, oldest first.
    std::vector<std::string> GetLocationsForCheck() const;
    // Whole milliseconds since this object was made.
    int32_t GetCurrentTimeInMs() const;

    // Where the search goes: the SSDP group 239.255.255.250 port 1900 unless a test points
    // it at its own responder.
    static void SetSearchEndPoint(const NetEndPoint& endPoint);
    // Stops background discoveries, forgets the per-network cache and restores the search
    // end point.
    static void ResetForTests();

private:
    bool DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop,
                      bool inBackground);
    void OpenListeningSocket(int number, const NetEndPoint& local);
    void MulticastReceive(int number, const std::shared_ptr<NetAsyncResult>& result);
    std::shared_ptr<NetUdpSocket>& ListeningSocket(int number);
    void CloseListeningSockets();

    std::string privateIP;   // the device's private address, taken at creation
    std::string serviceUrl;  // the gateway's control URL in use; empty until found
    int32_t startLeaseTimeMs = 0;
    std::shared_ptr<NetUdpSocket> socketMulticast1;  // guarded by locMutex
    std::shared_ptr<NetUdpSocket> socketMulticast2;  // guarded by locMutex
    std::set<std::string> checkedLocations;          // guarded by locMutex
    std::deque<std::string> locationsForCheck;       // guarded by locMutex
    mutable std::mutex locMutex;
    int64_t startTime = 0;  // origin of the object clock
    std::unique_ptr<NetThread> backgroundOwnerThread;
    std::atomic<bool> stopBackground{false};
    std::atomic<bool> backgroundFinished{false};
};

}  // namespace Velmora
