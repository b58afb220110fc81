/*
 * Finds the network's internet gateway over SSDP, reads the control URL from its XML description,
 * then opens, renews and closes port mappings and asks for the external address by SOAP. Discovery
 * fills serviceUrl; the mapping and address calls give up at once while it is empty. Answers from
 * the search socket and two multicast listeners meet in a queue under locMutex, and the search
 * loop checks one location per pass. Results are cached process-wide by private address, so a
 * background discovery can serve a later one. Step hands lease renewals to the tasks thread.
 */
#include "net/NetUPnP.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <random>
#include <utility>

#include "net/NetAsyncResult.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetHttpClient.h"
#include "net/NetTask.h"
#include "net/NetThread.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

const char* const ssdpGroup = "239.255.255.250";
constexpr int32_t ssdpPort = 1900;

// The search's pace: the gap between the first two searches, one pass of the loop (a
// wait, then the answers and one location check), and how many searches go out over the
// time limit after the first ones.
constexpr int startSearchesGapMs = 10;
constexpr int searchPassMs = 50;
constexpr int32_t searchesPerTimeLimit = 3;

// The SSDP search for root devices, each line ended by CR LF, then an empty line.
const char* const searchMessage =
    "M-SEARCH * HTTP/1.1\r\n"
    "ST: upnp:rootdevice\r\n"
    "MAN: \"ssdp:discover\"\r\n"
    "HOST: 239.255.255.250:1900\r\n"
    "MX: 10\r\n"
    "Content-Length: 0\r\n"
    "\r\n";

// Process-wide state shared by every NetUPnP object. Made once and never destroyed, so a
// library thread still running while the process exits never finds it torn down.
struct Shared {
    std::mutex cacheMutex;  // one lock for the cache across all objects
    // Private address text -> control URL of the gateway's WANIPConnection:1 service; an
    // empty value records a failed discovery on that network.
    std::map<std::string, std::string> prevDiscoveredServicesUrl;
    // Private address text -> the gateway's external IP; empty records a failed query.
    std::map<std::string, std::string> prevExternalIP;

    // Guards searchEndPoint, which SetSearchEndPoint may replace while another thread begins a
    // search.
    std::mutex searchMutex;
    NetEndPoint searchEndPoint{ssdpGroup, ssdpPort};

    // Guards the list only. Discoveries are moved out under it and destroyed after it is released,
    // since their destructors may wait for a thread.
    std::mutex backgroundMutex;
    std::vector<std::unique_ptr<NetUPnP>> background;  // running or finished background discoveries
};

Shared& shared() {
    // The language makes the first initialisation of a local static thread-safe, so the first
    // callers may come from several threads.
    static Shared* state = new Shared();
    return *state;
}

void Notice(const std::string& text) {
    QorNet::InternalLog(DebugLevel::Notice, text);
}

// Lower case of the ASCII letters; other bytes (UTF-8 sequences among them) stay as they
// are. Locations and header names are ASCII.
std::string ToLowerAscii(std::string text) {
    // Bytes change one for one and the length stays the same; ParseUPnPLocation relies on this
    // when it uses an offset found in the lowered text on the original.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string TrimWhiteSpace(const std::string& text) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at `begin`, so text made of blanks alone gives an empty string and
    // not a reversed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

void RecordFailedDiscovery(const std::string& privateIP) {
    std::lock_guard lock(shared().cacheMutex);
    // emplace leaves an existing entry alone, so a failure recorded here cannot replace a URL that
    // another discovery has stored in the meantime.
    shared().prevDiscoveredServicesUrl.emplace(privateIP, std::string());
}

NetEndPoint SearchEndPoint() {
    std::lock_guard lock(shared().searchMutex);
    return shared().searchEndPoint;
}


const char* const deviceNamespace = "urn:schemas-upnp-org:device-1-0";
const char* const controlNamespace = "urn:schemas-upnp-org:control-1-0";
// Compared as a whole in ReadControlUrl, so only version 1 of the service matches; it is also sent
// as the namespace of each SOAP call and in the SOAPACTION header.
const char* const serviceType = "urn:schemas-upnp-org:service:WANIPConnection:1";

// ---- Namespace-aware reading of the gateway's documents (pugixml reads no DTD and
// expands no entity beyond the predefined ones and character references) ----

std::string LocalName(const pugi::xml_node& node) {
    const std::string name = node.name();
    const size_t colon = name.find(':');
    // "s:Body" gives "Body"; a name without a prefix is returned whole.
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The namespace URI of an element: its prefix (or the default) resolved up the ancestors.
std::string NamespaceOf(const pugi::xml_node& node) {
    const std::string name = node.name();
    const size_t colon = name.find(':');
    // For an element "u:call" the attribute looked for is "xmlns:u", for "call" it is "xmlns". The
    // walk starts at the element itself, so the nearest declaration wins, as XML scoping demands.
    const std::string attribute = colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
    for (pugi::xml_node at = node; at; at = at.parent())
        if (auto declared = at.attribute(attribute.c_str())) return declared.value();
    return std::string();
}

bool Is(const pugi::xml_node& node, const char* ns, const char* local) {
    // The namespace URI is compared and not the prefix, since a document may choose its prefixes
    // freely. A null `ns` skips that test, and it comes last because it walks up the tree.
    return node.type() == pugi::node_element && LocalName(node) == local && (!ns || NamespaceOf(node) == ns);
}

// The first element in document order with that name (ns none: any namespace).
pugi::xml_node FindElement(const pugi::xml_node& root, const char* ns, const char* local) {
    struct Finder : pugi::xml_tree_walker {
        const char* ns;
        const char* local;
        pugi::xml_node found;
        bool for_each(pugi::xml_node& node) override {
            // In a pugixml walker true goes on and false ends the traversal, so `found` keeps the
            // first match, or stays a null node when there is none.
            if (!Is(node, ns, local)) return true;
            found = node;
            return false;
        }
    } finder;
    finder.ns = ns;
    finder.local = local;
    // pugixml declares traverse as non-const, though this walk changes nothing. It visits the
    // nodes below `root` and does not test `root` itself.
    const_cast<pugi::xml_node&>(root).traverse(finder);
    return finder.found;
}

pugi::xml_node Child(const pugi::xml_node& parent, const char* ns, const char* local) {
    // Looks at direct children only, unlike FindElement. A null parent has no children and yields
    // a null node, so lookups can be chained without a test between them.
    for (pugi::xml_node child : parent.children())
        if (Is(child, ns, local)) return child;
    return pugi::xml_node();
}

// A missing element and an empty one both give an empty string; callers treat them alike.
std::string TextOf(const pugi::xml_node& node) { return node ? std::string(node.text().get()) : std::string(); }

bool ParseDocument(const std::string& text, pugi::xml_document& document, std::string& error) {
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!parsed) error = parsed.description();
    return static_cast<bool>(parsed);
}

bool Ipv4(const std::string& text, uint32_t& hostOrder) {
    in_addr address{};
    // Takes dotted IPv4 text only, so host names are refused without a lookup, and `hostOrder` is
    // left as it was on failure. Host order lets the callers apply masks as plain numbers.
    if (::inet_pton(AF_INET, text.c_str(), &address) != 1) return false;
    hostOrder = ntohl(address.s_addr);
    return true;
}

// The netmask of the interface that holds `ip` (host order), or a /24 when none does.
uint32_t NetmaskOf(uint32_t ip) {
    uint32_t mask = 0xFFFFFF00u;
    ifaddrs* all = nullptr;
    if (::getifaddrs(&all) != 0) return mask;
    for (ifaddrs* at = all; at; at = at->ifa_next) {
        // An interface without an address has a null ifa_addr, and the cast below is valid for
        // AF_INET entries only.
        if (!at->ifa_addr || !at->ifa_netmask || at->ifa_addr->sa_family != AF_INET) continue;
        const uint32_t own = ntohl(reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr.s_addr);
        if (own != ip) continue;
        mask = ntohl(reinterpret_cast<const sockaddr_in*>(at->ifa_netmask)->sin_addr.s_addr);
        break;
    }
    ::freeifaddrs(all);
    return mask;
}

int32_t ElapsedMs(int64_t startMs) { return static_cast<int32_t>(NetUdpSocket::NowMs() - startMs); }

}  // namespace

// The private address is read once here. It is the key of both caches and the client address of
// the mappings, so an object stays tied to the network it was made on.
NetUPnP::NetUPnP() : privateIP(NetUdpSocket::GetPrivateIP()), startTime(NetUdpSocket::NowMs()) {}

NetUPnP::~NetUPnP() {
    if (backgroundOwnerThread) {
        // The body uses its thread object to sleep, so it is told to stop and waited for,
        // in steps and bounded (a thread that never started never finishes), before the
        // thread object goes; dropping it then joins what is left of the body.
        stopBackground = true;
        const int64_t waitStart = NetUdpSocket::NowMs();
        while (!backgroundFinished && NetUdpSocket::NowMs() - waitStart < NetConfig::sessionStopTimeoutMs)
            backgroundOwnerThread->WaitMainThread(5);
        backgroundOwnerThread.reset();
    }
    // The receive callbacks of the listeners capture `this`, so they must be ended before the
    // object goes.
    CloseListeningSockets();
}

int32_t NetUPnP::GetCurrentTimeInMs() const {
    // Counted from this object's creation, which keeps the value within int32_t for about 24 days.
    // Compare it only with times taken from the same object.
    return static_cast<int32_t>(NetUdpSocket::NowMs() - startTime);
}

bool NetUPnP::DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop) {
    return DiscoverUPnP(sleep, checkStop, false);
}

bool NetUPnP::DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop,
                           bool inBackground) {
    Notice("NetUPnP.DiscoverUPnP: start");
    bool found = false;
    if (UsePreviousDiscovery(found)) return found;
    // Step measures the lease's age from here. No port has been mapped on this gateway yet at this
    // point, so the first renewal comes rather early than late.
    startLeaseTimeMs = GetCurrentTimeInMs();
    const int32_t start = startLeaseTimeMs;
    if (UseLastLocation(start)) return true;
    std::shared_ptr<NetUdpSocket> search = OpenSearchSocket();
    if (!search) return false;
    // One listener is bound to the private address, the other to the port alone. Either may fail
    // with a log line; the search goes on with what is left.
    OpenListeningSocket(1, NetEndPoint(privateIP, ssdpPort));
    OpenListeningSocket(2, NetEndPoint(ssdpPort));
    // The result tells only whether the search was cut short. Success shows in serviceUrl.
    const bool stoppedEarly = Search(*search, sleep, checkStop, inBackground, start);
    search->Close();
    search.reset();
    CloseListeningSockets();

    if (!serviceUrl.empty()) return true;
    Notice("NetUPnP.DiscoverUPnP: timedout");
    // A search given up early (its session went) says nothing about the network: only one
    // that ran its full time is remembered as a failure.
    if (!stoppedEarly) RecordFailedDiscovery(privateIP);
    return false;
}

bool NetUPnP::UsePreviousDiscovery(bool& found) {
    {
        std::lock_guard lock(shared().cacheMutex);
        auto previous = shared().prevDiscoveredServicesUrl.find(privateIP);
        // The return value says whether the cache has an entry, `found` whether that entry holds a
        // URL. A remembered failure therefore ends DiscoverUPnP with false at once, with no new
        // search.
        if (previous == shared().prevDiscoveredServicesUrl.end()) return false;
        serviceUrl = previous->second;
    }
    found = !serviceUrl.empty();
    if (found) Notice("NetUPnP.DiscoverUPnP: using previous discovery: OK, servericeUrl=" + serviceUrl);
    else Notice("NetUPnP.DiscoverUPnP: using previous discovery: not found");
    return true;
}

bool NetUPnP::UseLastLocation(int32_t start) {
    // The gateway that worked last time answers at once, without a search.
    const std::string lastLocation = NetConfig::GetUPnPLastServiceUrl();
    if (lastLocation.empty()) return false;
    // The stored location is tested against the present network before any request, since the
    // device may have moved to another one since it was saved.
    serviceUrl = IsOnOwnNetwork(lastLocation, privateIP) ? GetServiceUrl(lastLocation) : std::string();
    if (serviceUrl.empty()) {
        // Forgotten after one failure, so that the next discovery does not spend a request on it
        // before searching.
        NetConfig::SetUPnPLastServiceUrl(std::string());
        return false;
    }
    Notice("NetUPnP.DiscoverUPnP: OK from last used, time=" + std::to_string(GetCurrentTimeInMs() - start) +
           " ms, received servericeUrl=" + serviceUrl);
    std::lock_guard lock(shared().cacheMutex);
    // Stored in the shared cache as well, so other objects with the same private address skip even
    // this request.
    shared().prevDiscoveredServicesUrl[privateIP] = serviceUrl;
    return true;
}

std::shared_ptr<NetUdpSocket> NetUPnP::OpenSearchSocket() {
    std::string error;
    // Port 0 lets the system choose a free port, and the gateways' direct answers come back to it.
    std::shared_ptr<NetUdpSocket> search = NetUdpSocket::CreateSocket(NetEndPoint(privateIP, 0), true, false, &error);
    // Makes the searches leave through the interface of the private address, the network under
    // which the result is cached.
    if (search && !search->SetMulticastInterface(privateIP, &error)) {
        search->Close();
        search.reset();
    }
    if (!search) {
        QorNet::InternalLogError("NetUPnP.DiscoverUPnP: create socket exception " + error);
        // Remembered in the same way as a search that ran its full time without an answer.
        RecordFailedDiscovery(privateIP);
    }
    return search;
}

bool NetUPnP::Search(NetUdpSocket& search, const std::function<void(int)>& sleep,
                     const std::function<bool()>& checkStop, bool inBackground, int32_t start) {
    // The length is taken without the terminating null, which must not go out with the packet.
    const std::vector<uint8_t> message(searchMessage, searchMessage + std::char_traits<char>::length(searchMessage));
    const int32_t length = static_cast<int32_t>(message.size());
    // Copied once, so a change of the search end point during the loop affects later searches
    // only.
    const NetEndPoint target = SearchEndPoint();
    // Twice here and once more at the first pass of the loop: three searches at the start.
    search.Send(message, length, target);
    if (sleep) sleep(startSearchesGapMs);
    search.Send(message, length, target);

    const int32_t timeLimit =
        inBackground ? NetConfig::upnpDiscoverInBackgroundTimeoutMs : NetConfig::upnpDiscoverTimeoutMs;
    // With a time limit of 3000 ms the interval is 1000 ms: the loop sends on its first pass and
    // then whenever more than 1000 ms have gone by since its last send.
    const int32_t resendInterval = timeLimit / searchesPerTimeLimit;
    bool sentInLoop = false;
    int32_t lastSend = 0;
    for (;;) {
        const int32_t now = GetCurrentTimeInMs();
        if (!sentInLoop || now - lastSend > resendInterval) {
            search.Send(message, length, target);  // a failure is logged by the socket
            sentInLoop = true;
            lastSend = now;
        }
        if (sleep) sleep(searchPassMs);
        // Answers are queued before the check, so a location that has just arrived can be tried in
        // the same pass. The shared cache is looked at only when the own check found nothing.
        ReceiveAnswers(search);
        if (CheckNextLocation(start) || TakeOtherDiscovery(start)) return false;
        // Tested before checkStop, so a search that used its whole time counts as complete even
        // when a stop is requested in the same pass, and its failure is recorded.
        if (GetCurrentTimeInMs() - start >= timeLimit) return false;
        if (checkStop && checkStop()) return true;
    }
}

void NetUPnP::ReceiveAnswers(NetUdpSocket& search) {
    // Runs until nothing is waiting, so a burst of answers is taken in one pass instead of one
    // packet per pass.
    while (search.GetAvailableData() > 0) {
        NetEndPoint sender;
        std::vector<uint8_t> data = search.Receive(sender);
        if (!data.empty()) ParseUPnP(data, sender);
    }
}

std::string NetUPnP::TakeLocationForCheck() {
    std::lock_guard lock(locMutex);
    if (locationsForCheck.empty()) return {};
    // Moved out under the lock, so that the HTTP request that follows runs without it and the
    // listeners can go on queueing.
    std::string location = std::move(locationsForCheck.front());
    locationsForCheck.pop_front();
    return location;
}

bool NetUPnP::CheckNextLocation(int32_t start) {
    const std::string location = TakeLocationForCheck();
    if (location.empty()) return false;
    // Only a gateway on this device's own network is asked for its description; a location
    // that does not qualify is dropped, and the next pass tries the next one.
    if (IsOnOwnNetwork(location, privateIP)) serviceUrl = GetServiceUrl(location);
    else Notice("NetUPnP.DiscoverUPnP: ignoring location off the own network: " + location);
    // No URL from this location is no failure of the search: the loop goes on until its time
    // limit.
    if (serviceUrl.empty()) return false;
    Notice("NetUPnP.DiscoverUPnP: OK, time=" + std::to_string(GetCurrentTimeInMs() - start) +
           " ms, received servericeUrl=" + serviceUrl);
    {
        std::lock_guard lock(shared().cacheMutex);
        // The assignment replaces an existing entry, unlike the emplace in RecordFailedDiscovery,
        // so a success overrides a failure recorded earlier for this network.
        shared().prevDiscoveredServicesUrl[privateIP] = serviceUrl;
    }
    // The location of the description is kept, not the control URL, because UseLastLocation
    // fetches the description again and reads the control URL from it.
    NetConfig::SetUPnPLastServiceUrl(location);
    return true;
}

bool NetUPnP::TakeOtherDiscovery(int32_t start) {
    // Another discovery on this network (the background one) finished meanwhile.
    {
        std::lock_guard lock(shared().cacheMutex);
        auto found = shared().prevDiscoveredServicesUrl.find(privateIP);
        // Any entry ends the search, a recorded failure included; serviceUrl is then empty and
        // DiscoverUPnP returns false.
        if (found == shared().prevDiscoveredServicesUrl.end()) return false;
        serviceUrl = found->second;
    }
    Notice("NetUPnP.DiscoverUPnP: OK - from background discover?, time=" + std::to_string(GetCurrentTimeInMs() - start) +
           " ms, received servericeUrl=" + serviceUrl);
    return true;
}

void NetUPnP::OpenListeningSocket(int number, const NetEndPoint& local) {
    const std::string name = "socketMulticast" + std::to_string(number);
    std::string error;
    std::shared_ptr<NetUdpSocket> socket = NetUdpSocket::CreateSocket(local, true, true, &error);
    if (!socket) {
        QorNet::InternalLogError("NetUPnP.DiscoverUPnP: create " + name + " exception " + error);
        return;
    }
    if (!socket->JoinMulticastGroup(ssdpGroup, privateIP, &error)) {
        socket->Close();
        QorNet::InternalLogError("NetUPnP.DiscoverUPnP: JoinMulticastGroup " + name + " exception " + error);
        return;
    }
    std::unique_lock lock(locMutex);
    ListeningSocket(number) = socket;
    // Begun under the lock, so that the completion (which takes it) sees the field set.
    auto handle = socket->BeginReceive(
        [this, number](const std::shared_ptr<NetAsyncResult>& result) { MulticastReceive(number, result); }, nullptr,
        &error);
    if (!handle) {
        ListeningSocket(number).reset();
        // Released before Close, because closing waits for a running completion, and that
        // completion may itself be waiting for locMutex.
        lock.unlock();
        socket->Close();
        QorNet::InternalLogError("NetUPnP.DiscoverUPnP: BeginReceive " + name + " exception " + error);
    }
}

std::shared_ptr<NetUdpSocket>& NetUPnP::ListeningSocket(int number) {
    // Hands out the field itself, so locMutex must be held for as long as the reference is used.
    return number == 1 ? socketMulticast1 : socketMulticast2;
}

void NetUPnP::CloseListeningSockets() {
    // Each field is forgotten first, which ends its receive chain, then the socket is
    // closed outside the lock (closing waits for a completion that is running).
    for (int number = 1; number <= 2; ++number) {
        std::shared_ptr<NetUdpSocket> socket;
        {
            std::lock_guard lock(locMutex);
            // Moving the pointer out empties the field, and MulticastReceive takes an empty field
            // as its signal to stop.
            socket = std::move(ListeningSocket(number));
            ListeningSocket(number).reset();
        }
        if (socket) socket->Close();
    }
}

void NetUPnP::MulticastReceiveUPnP1(const std::shared_ptr<NetAsyncResult>& result) {
    MulticastReceive(1, result);
}

void NetUPnP::MulticastReceiveUPnP2(const std::shared_ptr<NetAsyncResult>& result) {
    MulticastReceive(2, result);
}

void NetUPnP::MulticastReceive(int number, const std::shared_ptr<NetAsyncResult>& result) {
    std::shared_ptr<NetUdpSocket> socket;
    {
        std::lock_guard lock(locMutex);
        // The copy keeps the socket alive after the lock is released, even if
        // CloseListeningSockets clears the field meanwhile.
        socket = ListeningSocket(number);
    }
    if (!socket) return;
    NetEndPoint sender(ssdpPort);
    std::string error;
    std::vector<uint8_t> data = socket->EndReceive(result, sender, &error);
    // Returning here begins no further receive, so an error ends this listener; the search socket
    // and the other listener are not affected.
    if (!error.empty()) {
        QorNet::InternalLogError("NetUPnP.MulticastReceiveUPnP: EndReceive exception " + error);
        return;
    }
    // Has to come before the lock below, because ParseUPnP takes locMutex itself.
    if (!data.empty()) ParseUPnP(data, sender);
    std::lock_guard lock(locMutex);
    // Looked at again because the field may have been cleared while the packet was being parsed; a
    // new receive would then outlive the request to stop.
    if (!ListeningSocket(number)) return;
    auto handle = socket->BeginReceive(
        [this, number](const std::shared_ptr<NetAsyncResult>& next) { MulticastReceive(number, next); }, nullptr,
        &error);
    if (!handle) QorNet::InternalLogError("NetUPnP.MulticastReceiveUPnP: BeginReceive exception " + error);
}

std::string NetUPnP::ParseUPnPLocation(const std::vector<uint8_t>& data, const NetEndPoint& endPoint) {
    const std::string text(data.begin(), data.end());
    // Header names and the search target are matched in lower case; the location's value is
    // taken from the text as sent, since the path of a URL is case-sensitive.
    const std::string lower = ToLowerAscii(text);
    Notice("NetUPnP.DiscoverUPnP: received from " + endPoint.ToString() + " reply:\n" + text);
    // A packet that does not mention a root device gives an empty location, which ParseUPnP drops.
    if (lower.find("upnp:rootdevice") == std::string::npos) return {};
    const std::string header = "location:";
    size_t at = lower.find(header);
    if (at == std::string::npos) return {};
    size_t begin = at + header.size();
    // The value ends at the CR, failing that at a LF, failing that at the end of the packet, so a
    // packet with bare line feeds or a cut-off last line can still be read.
    size_t end = text.find('\r', begin);
    if (end == std::string::npos) end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    return TrimWhiteSpace(text.substr(begin, end - begin));
}

void NetUPnP::ParseUPnP(const std::vector<uint8_t>& data, const NetEndPoint& endPoint) {
    std::string location = ParseUPnPLocation(data, endPoint);
    if (location.empty()) return;
    if (location.size() > maxLocationLength) {
        Notice("NetUPnP.DiscoverUPnP: ignoring a location of " + std::to_string(location.size()) + " bytes from " +
               endPoint.ToString());
        return;
    }
    // The key ignores letter case, so one location spelled in two ways is checked once, while the
    // queue keeps the spelling that was received.
    std::string key = ToLowerAscii(location);
    // Both the search loop and the socket completions come through here, so the queue and the
    // record of heard locations are changed under this lock.
    std::lock_guard lock(locMutex);
    if (checkedLocations.count(key) != 0) return;
    // A location that finds the queue full is not marked as heard: it is queued when it
    // comes again (gateways answer every search and announce themselves).
    if (locationsForCheck.size() >= maxLocationsForCheck) {
        // Logged once per object; otherwise each further packet would add a line while the queue
        // stays full.
        if (!locationsBoundReported) {
            locationsBoundReported = true;
            Notice("NetUPnP.DiscoverUPnP: too many locations waiting, ignoring " + location);
        }
        return;
    }
    // A full record of the locations heard starts afresh: one heard before may then be
    // checked once more, but a flood of names never stops the search.
    if (checkedLocations.size() >= maxCheckedLocations) checkedLocations.clear();
    // The record and the queue change together under one lock, so a location marked as heard has
    // also been queued.
    checkedLocations.insert(std::move(key));
    locationsForCheck.push_back(std::move(location));
}

// ---- Description, SOAP and the port mapping ----

bool NetUPnP::IsOnOwnNetwork(const std::string& url, const std::string& ownIP) {
    NetHttpUrl parsed;
    uint32_t host = 0, own = 0;
    // The host must be a numeric IPv4 address. A URL with a host name is refused, and so is
    // everything when the own address cannot be read.
    if (!NetHttpUrl::Parse(url, parsed) || !Ipv4(parsed.host, host) || !Ipv4(ownIP, own)) return false;
    const uint32_t mask = NetmaskOf(own);
    // With a /24 mask only the first three bytes are compared, so hosts 1 and 77 of the same
    // subnet match.
    return (host & mask) == (own & mask);
}

std::string NetUPnP::CombineUrls(const std::string& base, const std::string& path) {
    // An absolute control URL stands as it is.
    if (ToLowerAscii(path.substr(0, 7)) == "http://") return path;
    const size_t scheme = base.find("://");
    // The search starts behind "://", so hostEnd is where the path begins, or npos when the base
    // ends with its host.
    const size_t hostEnd = scheme == std::string::npos ? std::string::npos : base.find('/', scheme + 3);
    const std::string origin = hostEnd == std::string::npos ? base : base.substr(0, hostEnd);
    if (!path.empty() && path[0] == '/') return origin + path;
    // A relative path lies beside the description.
    const size_t lastSlash = base.rfind('/');
    // With a description at path /a/d.xml, the control path "ctl" becomes /a/ctl, while "/ctl" was
    // handled above and stays /ctl on the same host. A base without a path gets the missing slash
    // after its host.
    const std::string directory =
        hostEnd == std::string::npos || lastSlash < hostEnd ? origin + "/" : base.substr(0, lastSlash + 1);
    return directory + path;
}

std::string NetUPnP::GetServiceUrl(const std::string& location) {
    const NetHttpResult answer = NetHttpClient::Request("GET", location, {}, "", NetConfig::upnpRequestTimeoutMs);
    if (!answer.completed || answer.status >= 400) {
        Notice("NetUPnP.GetServiceUrl: exception=" + (answer.error.empty() ? "no answer" : answer.error));
        return {};
    }
    const std::string url = ReadControlUrl(answer.body, location);
    if (url.empty()) return {};
    // A control URL may be absolute and name another host than the description did, so it is
    // tested on its own and not taken as covered by the test of the location.
    if (!IsOnOwnNetwork(url, NetUdpSocket::GetPrivateIP())) {
        Notice("NetUPnP.GetServiceUrl: exception=control URL off the own network: " + url);
        return {};
    }
    return url;
}

std::string NetUPnP::ReadControlUrl(const std::string& description, const std::string& location) {
    pugi::xml_document document;
    std::string error;
    if (!ParseDocument(description, document, error)) {
        Notice("NetUPnP.GetServiceUrl: exception=" + error);
        return {};
    }
    Notice("NetUPnP.GetServiceUrl: received:\n" + description);
    // The first device in document order encloses the others, and it is the one whose type
    // decides. The type is matched as a substring, so the gateway's device version does not
    // matter; without a device the text is empty and the document is refused.
    const pugi::xml_node device = FindElement(document, deviceNamespace, "device");
    if (TextOf(Child(device, deviceNamespace, "deviceType")).find("InternetGatewayDevice") == std::string::npos)
        return {};
    // The first WANIPConnection:1 service anywhere in the document.
    struct Finder : pugi::xml_tree_walker {
        pugi::xml_node found;
        bool for_each(pugi::xml_node& node) override {
            if (!Is(node, deviceNamespace, "service") || TextOf(Child(node, deviceNamespace, "serviceType")) != serviceType)
                return true;
            found = node;
            return false;
        }
    } finder;
    document.traverse(finder);
    // When the walk found no service, `found` is a null node; Child and TextOf pass that on as
    // empty text, and the result is an empty URL.
    const std::string control = TextOf(Child(finder.found, deviceNamespace, "controlURL"));
    return control.empty() ? std::string() : CombineUrls(location, control);
}

std::string NetUPnP::SOAPBody(const std::string& action,
                              const std::vector<std::pair<std::string, std::string>>& arguments) {
    // Written by the XML library, which escapes the values (the game's id among them).
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    pugi::xml_node envelope = document.append_child("s:Envelope");
    envelope.append_attribute("xmlns:s") = "http://schemas.xmlsoap.org/soap/envelope/";
    envelope.append_attribute("s:encodingStyle") = "http://schemas.xmlsoap.org/soap/encoding/";
    pugi::xml_node call = envelope.append_child("s:Body").append_child(("u:" + action).c_str());
    call.append_attribute("xmlns:u") = serviceType;
    // Arguments are written in the order the caller lists them.
    for (const auto& [name, value] : arguments) call.append_child(name.c_str()).text() = value.c_str();
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer;
    // Empty values such as NewRemoteHost are written as an opening and a closing tag and not as
    // one self-closing tag; the raw format adds no indentation or line breaks.
    document.save(writer, "", pugi::format_raw | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
    return writer.text;
}

std::string NetUPnP::SOAPRequest(const std::string& url, const std::string& body, const std::string& action,
                                 int32_t& errorCode) {
    // Callers must look at the returned text first: empty means no usable answer, and the code
    // then says nothing. With text, 0 means success and another value is the gateway's own error.
    errorCode = 0;
    const NetHttpResult answer = NetHttpClient::Request(
        "POST", url,
        {{"SOAPACTION", "\"" + std::string(serviceType) + "#" + action + "\""},
         {"Content-Type", "text/xml; charset=\"utf-8\""}},
        body, NetConfig::upnpRequestTimeoutMs);
    if (!answer.completed) {
        Notice("NetUPnP.SOAPRequest: exception=" + answer.error);
        return {};
    }
    if (answer.status >= 400) {
        Notice("NetUPnP.SOAPRequest: WebException=" + answer.error);
        // An HTTP error status does not end the call by itself, since a SOAP fault arrives with
        // one and carries the UPnP error code in its body.
        if (answer.body.empty()) return {};
    }
    return ReadSOAPAnswer(answer.body, action, errorCode) ? answer.body : std::string();
}

bool NetUPnP::ReadSOAPAnswer(const std::string& answer, const std::string& action, int32_t& errorCode) {
    errorCode = 0;
    pugi::xml_document document;
    std::string error;
    if (!ParseDocument(answer, document, error)) {
        Notice("NetUPnP.SOAPRequest: exception=" + error);
        return false;
    }
    Notice("NetUPnP.SOAPRequest(" + action + ") received:\n" + answer);
    const pugi::xml_node upnpError = FindElement(document, controlNamespace, "UPnPError");
    // An answer without a UPnPError element is a success, and errorCode stays 0.
    if (!upnpError) return true;
    // Looked up by local name in any namespace, which is less strict than the search for UPnPError
    // itself.
    const std::string code = TextOf(Child(upnpError, nullptr, "errorCode"));
    int32_t value = 0;
    // from_chars skips no blanks and stops at the first character that is not a digit: "12x" gives
    // 12, while " 12" or an empty text is an error.
    const auto [end, parsed] = std::from_chars(code.data(), code.data() + code.size(), value);
    if (parsed != std::errc()) {
        Notice("NetUPnP.SOAPRequest: error parse exception=errorCode '" + code + "'");
        return false;
    }
    errorCode = value;
    Notice("NetUPnP.SOAPRequest(" + action + ") errorCode=" + std::to_string(errorCode) +
           " errorMessage=" + TextOf(Child(upnpError, nullptr, "errorDescription")));
    return true;
}

bool NetUPnP::AddPortMapping(int32_t internalPort, bool udp, int32_t& externalPort, bool renew,
                             int32_t renewExternalPort) {
    externalPort = 0;
    if (serviceUrl.empty()) return false;
    const std::string line =
        std::string("NetUPnP.") + (renew ? "Renew" : "OpenPort") + " " + std::to_string(internalPort);
    // The lease is sent in seconds: 3600000 ms becomes 3600. Zero asks for a mapping that does not
    // expire and is used once a gateway has refused a limited one.
    int32_t lease = permanentLease ? 0 : NetConfig::upnpLeaseTimeMs / 1000;
    int32_t port = renew ? renewExternalPort : internalPort;
    // A renewal asks a single time for the port that is already mapped. A new mapping begins at
    // the internal port and has five attempts, shared by port conflicts and the change to a
    // permanent lease.
    const int attempts = renew ? 1 : 5;
    const int64_t start = NetUdpSocket::NowMs();
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < attempts; ++attempt) {
        int32_t code = 0;
        const std::string answer = SOAPRequest(serviceUrl,
                                               SOAPBody("AddPortMapping", {{"NewRemoteHost", ""},
                                                                           {"NewExternalPort", std::to_string(port)},
                                                                           {"NewProtocol", udp ? "UDP" : "TCP"},
                                                                           {"NewInternalPort", std::to_string(internalPort)},
                                                                           {"NewInternalClient", privateIP},
                                                                           {"NewEnabled", "1"},
                                                                           {"NewPortMappingDescription", NetConfig::gameID},
                                                                           {"NewLeaseDuration", std::to_string(lease)}}),
                                               "AddPortMapping", code);
        // No usable answer ends the attempts at once; only an error code from the gateway can lead
        // to another try.
        if (answer.empty()) {
            Notice(line + ": failed");
            return false;
        }
        if (code == 0) {
            externalPort = port;
            Notice(line + ": OK, externalPort=" + std::to_string(port) + ", time=" + std::to_string(ElapsedMs(start)) + " ms");
            return true;
        }
        if (code == errorConflict) {
            // The random jump is made once, on the first attempt. From internal port 7000 with a
            // draw of 600 the ports tried are 7000, 7623, 7646, 7669 and 7692. If the first
            // attempt was refused for its lease instead, later conflicts move on by 23 alone.
            if (attempt == 0) port += std::uniform_int_distribution<int32_t>(500, 999)(random);
            port += 23;
        } else if (code == errorOnlyPermanent) {
            // The same port is asked for again without a time limit. permanentLease stays set, so
            // later mappings ask for 0 from the start and Step stops renewing.
            lease = 0;
            permanentLease = true;
        } else {
            Notice(line + ": failed, errorCode=" + std::to_string(code));
            return false;
        }
    }
    Notice(line + ": failed to open any external port");
    return false;
}

bool NetUPnP::OpenPort(int32_t internalPort, bool udp, int32_t& externalPort) {
    if (!AddPortMapping(internalPort, udp, externalPort, false, 0)) return false;
    // The sign of the key carries the protocol, so one port number can be mapped for both: UDP
    // 7000 is stored under 7000, TCP 7000 under -7000. ClosePort and Step depend on the same rule.
    mappedPorts[udp ? internalPort : -internalPort] = externalPort;
    return true;
}

int32_t NetUPnP::MappedExternalPort(int32_t key) const {
    // Takes the signed key, negative for TCP; 0 means that there is no mapping.
    auto it = mappedPorts.find(key);
    return it == mappedPorts.end() ? 0 : it->second;
}

bool NetUPnP::ClosePort(int32_t internalPort, bool udp) {
    auto it = mappedPorts.find(udp ? internalPort : -internalPort);
    // Only mappings recorded by OpenPort of this object can be closed through it.
    if (serviceUrl.empty() || it == mappedPorts.end()) return false;
    const int64_t start = NetUdpSocket::NowMs();
    int32_t code = 0;
    const std::string answer = SOAPRequest(
        serviceUrl,
        SOAPBody("DeletePortMapping",
                 {{"NewRemoteHost", ""}, {"NewExternalPort", std::to_string(it->second)}, {"NewProtocol", udp ? "UDP" : "TCP"}}),
        "DeletePortMapping", code);
    // Without a usable answer the entry is kept, so the call can be repeated. Any readable answer
    // removes it, also one that carries an error code.
    if (answer.empty()) {
        Notice("NetUPnP.ClosePort " + std::to_string(internalPort) + ": failed");
        return false;
    }
    // Copied for the log line, because erase makes `it` invalid.
    const int32_t external = it->second;
    mappedPorts.erase(it);
    Notice("NetUPnP.ClosePort " + std::to_string(internalPort) + ", externalPort=" + std::to_string(external) +
           ": OK, time=" + std::to_string(ElapsedMs(start)) + " ms");
    return true;
}

std::string NetUPnP::GetExternalIP() {
    if (serviceUrl.empty()) return {};
    auto record = [this](const std::string& ip) {
        std::lock_guard lock(shared().cacheMutex);
        // The first result recorded for a network stays, since emplace does not replace an entry.
        shared().prevExternalIP.emplace(privateIP, ip);
    };
    {
        // Held for the lookup alone and released before the request, so other objects are not kept
        // waiting for the network.
        std::lock_guard lock(shared().cacheMutex);
        auto found = shared().prevExternalIP.find(privateIP);
        if (found != shared().prevExternalIP.end()) {
            Notice("NetUPnP.GetExternalIP: using previous: " + found->second);
            // An empty text here is a query that failed earlier; it is returned as it is, without
            // asking the gateway again.
            return found->second;
        }
    }
    const int64_t start = NetUdpSocket::NowMs();
    int32_t code = 0;
    const std::string answer = SOAPRequest(serviceUrl, SOAPBody("GetExternalIPAddress", {}), "GetExternalIPAddress", code);
    if (answer.empty()) {
        Notice("NetUPnP.GetExternalIP: failed");
        record(std::string());
        return {};
    }
    Notice("NetUPnP.GetExternalIP: received: " + answer);
    std::string error;
    // The error code is not consulted: an answer that carries an error instead of an address gives
    // an empty result here and is recorded as a failure.
    const std::string ip = ReadExternalIP(answer, error);
    if (ip.empty()) {
        Notice("NetUPnP.GetExternalIP: exception: " + error);
        record(std::string());
        return {};
    }
    Notice("NetUPnP.GetExternalIP: " + ip + ", time=" + std::to_string(ElapsedMs(start)) + " ms");
    record(ip);
    return ip;
}

std::string NetUPnP::ReadExternalIP(const std::string& answer, std::string& error) {
    pugi::xml_document document;
    if (!ParseDocument(answer, document, error)) return {};
    const std::string ip = TextOf(FindElement(document, nullptr, "NewExternalIPAddress"));
    uint32_t parsed = 0;
    // The element must hold a plain IPv4 address. An absent or empty element, or any other text,
    // is reported as an error.
    if (!Ipv4(ip, parsed)) {
        error = "no external address in the answer";
        return {};
    }
    return ip;
}

// One renewal of one mapping on the tasks thread; runs once.
class NetUPnP::TaskRenewPort : public NetTask {
public:
    // Shares ownership of the NetUPnP, so that it still exists when the tasks thread gets to this
    // step, even if its other owners have let go.
    TaskRenewPort(std::shared_ptr<NetUPnP> upnp, int32_t internalPort, int32_t externalPort, bool udp)
        : upnp(std::move(upnp)), internalPort(internalPort), externalPort(externalPort), udp(udp) {}
    bool Step() override {
        int32_t ignored = 0;
        // The resulting port is not needed, because a renewal asks for the external port that
        // mappedPorts already holds.
        upnp->AddPortMapping(internalPort, udp, ignored, true, externalPort);
        // Finished after one step whether or not the renewal worked; the next try comes with the
        // next round from NetUPnP::Step.
        return false;
    }
    std::string GetTaskName() const override { return "NetUPnP.TaskRenewPort"; }

private:
    std::shared_ptr<NetUPnP> upnp;
    int32_t internalPort, externalPort;
    bool udp;
};

void NetUPnP::Step() {
    // Permanent mappings do not run out, so they need no renewal.
    if (permanentLease || mappedPorts.empty()) return;
    const int32_t now = GetCurrentTimeInMs();
    // With a lease of 3600000 ms the renewals begin at 2700000 ms, which leaves a quarter of the
    // lease for the requests to get through.
    if (static_cast<float>(now - startLeaseTimeMs) < 0.75f * static_cast<float>(NetConfig::upnpLeaseTimeMs)) return;
    // Reset before the tasks have run, so the following calls do not queue the same renewals
    // again.
    startLeaseTimeMs = now;
    QorNet* facade = QorNet::instance.load();
    if (!facade) return;
    // The key is split again into port and protocol: -7000 becomes TCP port 7000. shared_from_this
    // requires that this object is owned by a shared_ptr.
    for (const auto& [key, external] : mappedPorts)
        facade->AddThreadTask(std::make_shared<TaskRenewPort>(shared_from_this(), key < 0 ? -key : key, external, key > 0));
}

std::vector<std::string> NetUPnP::GetLocationsForCheck() const {
    std::lock_guard lock(locMutex);
    // A copy made under the lock, so the caller can go through it while further answers arrive.
    return std::vector<std::string>(locationsForCheck.begin(), locationsForCheck.end());
}

size_t NetUPnP::GetCheckedLocationsCount() const {
    std::lock_guard lock(locMutex);
    return checkedLocations.size();
}

void NetUPnP::StartUPnPDiscoverInBackground() {
    auto upnp = std::make_unique<NetUPnP>();
    // The thread's body keeps this plain pointer. It stays valid when the unique_ptr is moved into
    // the list, as the object itself does not move.
    NetUPnP* discovery = upnp.get();
    upnp->backgroundOwnerThread = NetThread::CreateThread([discovery] { discovery->DiscoverUPnPInBackground(); });
    if (!upnp->backgroundOwnerThread) return;  // logged by CreateThread

    // Declared outside the locked block, so the finished discoveries are destroyed after
    // backgroundMutex has been released.
    std::vector<std::unique_ptr<NetUPnP>> finished;
    {
        std::lock_guard lock(shared().backgroundMutex);
        auto& all = shared().background;
        for (auto it = all.begin(); it != all.end();) {
            if ((*it)->backgroundFinished) {
                finished.push_back(std::move(*it));
                it = all.erase(it);
            } else {
                ++it;
            }
        }
        // Started and listed under one lock, so StopBackgroundDiscovery cannot slip in between and
        // miss a discovery that is already running.
        discovery->backgroundOwnerThread->Start();
        all.push_back(std::move(upnp));
    }
    // Destroying a finished discovery joins its thread, which has already returned.
}

void NetUPnP::StopBackgroundDiscovery() {
    std::vector<std::unique_ptr<NetUPnP>> all;
    {
        std::lock_guard lock(shared().backgroundMutex);
        // The list is emptied under the lock, and the waiting for threads happens after it.
        all.swap(shared().background);
    }
    // Every flag is set before the first destructor waits, so the discoveries wind down side by
    // side and not one after the other.
    for (auto& upnp : all) upnp->stopBackground = true;
    all.clear();  // each destructor joins its thread
}

void NetUPnP::DiscoverUPnPInBackground() {
    Notice("NetUPnP.DiscoverUPnPInBackground: start");
    // The owner's stop request (library shutdown) ends the search early; otherwise it runs
    // to its time limit. The thread is not dropped from inside its own body: it is joined by
    // whoever ends the discovery, and the finished mark lets the next start clean it up.
    DiscoverUPnP([this](int ms) { backgroundOwnerThread->WaitInsideThread(ms); },
                 [this] { return stopBackground.load(); }, true);
    Notice("NetUPnP.DiscoverUPnPInBackground: end");
    backgroundFinished = true;  // the body's last use of this object
}

void NetUPnP::SetSearchEndPoint(const NetEndPoint& endPoint) {
    std::lock_guard lock(shared().searchMutex);
    // Takes effect for searches begun after this; a running one keeps the copy it took at its
    // start.
    shared().searchEndPoint = endPoint;
}

void NetUPnP::ResetForTests() {
    // Comes first, so that no background discovery can write into the caches after they have been
    // cleared.
    StopBackgroundDiscovery();
    {
        std::lock_guard lock(shared().cacheMutex);
        shared().prevDiscoveredServicesUrl.clear();
        shared().prevExternalIP.clear();
    }
    SetSearchEndPoint(NetEndPoint(ssdpGroup, ssdpPort));
}

}  // namespace Velmora
