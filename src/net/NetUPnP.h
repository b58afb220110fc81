#pragma once
// The client of the local network's Internet gateway device (UPnP): finds the gateway by
// an SSDP search (on the calling thread or a background thread of the library), reads its
// description for the WANIPConnection:1 control URL, and asks that service by SOAP to map a
// port, remove the mapping and tell the external address; the lease is renewed by tasks of
// the facade. Results are cached per private address for the life of the process. Only
// descriptions and control URLs on the device's own network are fetched, and documents are
// read without DTDs or entities. Sessions share one object each with their renewal tasks;
// the background discovery owns its own.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Velmora {

class NetAsyncResult;
class NetEndPoint;
class NetThread;
class NetUdpSocket;

class NetUPnP : public std::enable_shared_from_this<NetUPnP> {
public:
    // Error codes of a gateway that are acted upon.
    static constexpr int32_t errorConflict = 718;        // try another external port
    static constexpr int32_t errorOnlyPermanent = 725;   // only lease 0 is accepted
    // Bounds on what the hosts of the local network can make a discovery hold: any of them
    // may answer the search, or announce itself, as often as it likes, with datagrams of up
    // to 64 KB. A gateway's description URL is an address, a port and a short path (some
    // 50 bytes), so a longer location is no gateway's. A description check is one HTTP
    // exchange of up to upnpRequestTimeoutMs, one per search pass, so a session's search
    // (8 s) gets through a handful and the background one (120 s) through at most 60: more
    // waiting is never checked. The locations heard are recorded only so that each is
    // checked once. So a discovery holds at most some 300 KB of locations.
    static constexpr size_t maxLocationLength = 1024;
    static constexpr size_t maxLocationsForCheck = 32;
    static constexpr size_t maxCheckedLocations = 256;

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

    // The description location an SSDP answer or announcement gives, as written (header
    // names and the search target are matched without regard to case, the location keeps
    // its own); empty when it is not about a root device or has no location.
    static std::string ParseUPnPLocation(const std::vector<uint8_t>& data, const NetEndPoint& endPoint);
    // Queues the datagram's location for a description check, once per location.
    void ParseUPnP(const std::vector<uint8_t>& data, const NetEndPoint& endPoint);
    // Completions of the two listening sockets' asynchronous receives.
    void MulticastReceiveUPnP1(const std::shared_ptr<NetAsyncResult>& result);
    void MulticastReceiveUPnP2(const std::shared_ptr<NetAsyncResult>& result);

    // Maps internalPort (UDP or TCP) on the gateway; the external port it got. False when no
    // gateway is known or every attempt failed.
    bool OpenPort(int32_t internalPort, bool udp, int32_t& externalPort);
    // Removes a mapping OpenPort made.
    bool ClosePort(int32_t internalPort, bool udp);
    // The gateway's external IP (cached per network), or empty.
    std::string GetExternalIP();
    // Lease renewal, called on every pass of the owner's thread; the object must be held by
    // a shared pointer (the renewal tasks keep it).
    void Step();
    // One AddPortMapping exchange with the 718/725 rules (renew: one attempt on renewExternalPort).
    bool AddPortMapping(int32_t internalPort, bool udp, int32_t& externalPort, bool renew, int32_t renewExternalPort);
    const std::string& GetServiceUrl() const { return serviceUrl; }
    bool IsPermanentLease() const { return permanentLease.load(); }
    // A mapping made, by key (internal port, negative for TCP), or 0.
    int32_t MappedExternalPort(int32_t key) const;

    // The control URL of the gateway described at `location`, or empty.
    static std::string GetServiceUrl(const std::string& location);
    // The control URL (absolute, or a path on the description's host) as a URL.
    static std::string CombineUrls(const std::string& base, const std::string& path);
    // One SOAP action on the control URL; the answer document's text, or empty when none
    // came. errorCode is the UPnP error it carries (0: none).
    static std::string SOAPRequest(const std::string& url, const std::string& body, const std::string& action,
                                   int32_t& errorCode);
    // The SOAP envelope around one action of the WANIPConnection:1 service.
    static std::string SOAPBody(const std::string& action,
                                const std::vector<std::pair<std::string, std::string>>& arguments);
    // Whether a URL's host is an IPv4 address on the network of `privateIP` (by the netmask
    // of the interface that holds it; a /24 when none does).
    static bool IsOnOwnNetwork(const std::string& url, const std::string& privateIP);

    // Locations heard and not yet checked, oldest first; how many are recorded as heard.
    std::vector<std::string> GetLocationsForCheck() const;
    size_t GetCheckedLocationsCount() const;
    // The oldest location waiting for its check, taken out of the queue; empty when none.
    std::string TakeLocationForCheck();

    // The readers of the gateway's documents (the description, a SOAP answer), on their
    // own for the fuzz target. The control URL of a description fetched from `location`,
    // combined with it, or empty; whether a SOAP answer is readable, and the UPnP error it
    // carries (0: none); the external IP of a GetExternalIPAddress answer, or empty with
    // the reason.
    static std::string ReadControlUrl(const std::string& description, const std::string& location);
    static bool ReadSOAPAnswer(const std::string& answer, const std::string& action, int32_t& errorCode);
    static std::string ReadExternalIP(const std::string& answer, std::string& error);
    // Whole milliseconds since this object was made.
    int32_t GetCurrentTimeInMs() const;

    // Where the search goes: the SSDP group 239.255.255.250 port 1900 unless a test points
    // it at its own responder.
    static void SetSearchEndPoint(const NetEndPoint& endPoint);
    // Stops background discoveries, forgets the per-network cache and restores the search
    // end point.
    static void ResetForTests();

private:
    // The discovery and its steps: the cached result for this network (true when there is
    // one, with `found` its outcome); the location that worked last time; the search socket;
    // the search (true when checkStop ended it); the answers waiting on the search socket;
    // one queued location's description; a result another discovery stored meanwhile.
    bool DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop,
                      bool inBackground);
    bool UsePreviousDiscovery(bool& found);
    bool UseLastLocation(int32_t start);
    std::shared_ptr<NetUdpSocket> OpenSearchSocket();
    bool Search(NetUdpSocket& search, const std::function<void(int)>& sleep, const std::function<bool()>& checkStop,
                bool inBackground, int32_t start);
    void ReceiveAnswers(NetUdpSocket& search);
    bool CheckNextLocation(int32_t start);
    bool TakeOtherDiscovery(int32_t start);
    void OpenListeningSocket(int number, const NetEndPoint& local);
    void MulticastReceive(int number, const std::shared_ptr<NetAsyncResult>& result);
    std::shared_ptr<NetUdpSocket>& ListeningSocket(int number);
    void CloseListeningSockets();

    class TaskRenewPort;

    std::string privateIP;   // the device's private address, taken at creation
    std::string serviceUrl;  // the gateway's control URL in use; empty until found
    std::map<int32_t, int32_t> mappedPorts;  // internal port (negative: TCP) -> external port
    std::atomic<bool> permanentLease{false};
    int32_t startLeaseTimeMs = 0;
    std::shared_ptr<NetUdpSocket> socketMulticast1;  // guarded by locMutex
    std::shared_ptr<NetUdpSocket> socketMulticast2;  // guarded by locMutex
    std::set<std::string> checkedLocations;          // guarded by locMutex
    std::deque<std::string> locationsForCheck;       // guarded by locMutex
    bool locationsBoundReported = false;             // guarded by locMutex
    mutable std::mutex locMutex;
    int64_t startTime = 0;  // origin of the object clock
    std::unique_ptr<NetThread> backgroundOwnerThread;
    std::atomic<bool> stopBackground{false};
    std::atomic<bool> backgroundFinished{false};
};

}  // namespace Velmora
