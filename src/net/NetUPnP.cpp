#include "net/NetUPnP.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "net/NetAsyncResult.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetThread.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

const char* const ssdpGroup = "239.255.255.250";
constexpr int32_t ssdpPort = 1900;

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

    std::mutex searchMutex;
    NetEndPoint searchEndPoint{ssdpGroup, ssdpPort};

    std::mutex backgroundMutex;
    std::vector<std::unique_ptr<NetUPnP>> background;  // running or finished background discoveries
};

Shared& shared() {
    static Shared* state = new Shared();
    return *state;
}

void Notice(const std::string& text) {
    QorNet::InternalLog(DebugLevel::Notice, text);
}

// Lower case of the ASCII letters; other bytes (UTF-8 sequences among them) stay as they
// are. Locations and header names are ASCII.
std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string TrimWhiteSpace(const std::string& text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

void RecordFailedDiscovery(const std::string& privateIP) {
    std::lock_guard lock(shared().cacheMutex);
    shared().prevDiscoveredServicesUrl.emplace(privateIP, std::string());
}

NetEndPoint SearchEndPoint() {
    std::lock_guard lock(shared().searchMutex);
    return shared().searchEndPoint;
}

}  // namespace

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
    CloseListeningSockets();
}

int32_t NetUPnP::GetCurrentTimeInMs() const {
    return static_cast<int32_t>(NetUdpSocket::NowMs() - startTime);
}

bool NetUPnP::DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop) {
    return DiscoverUPnP(sleep, checkStop, false);
}

bool NetUPnP::DiscoverUPnP(const std::function<void(int)>& sleep, const std::function<bool()>& checkStop,
                           bool inBackground) {
    Notice("NetUPnP.DiscoverUPnP: start");
    {
        std::unique_lock lock(shared().cacheMutex);
        auto found = shared().prevDiscoveredServicesUrl.find(privateIP);
        if (found != shared().prevDiscoveredServicesUrl.end()) {
            serviceUrl = found->second;
            lock.unlock();
            if (serviceUrl.empty()) {
                Notice("NetUPnP.DiscoverUPnP: using previous discovery: not found");
                return false;
            }
            Notice("NetUPnP.DiscoverUPnP: using previous discovery: OK, servericeUrl=" + serviceUrl);
            return true;
        }
    }
    startLeaseTimeMs = GetCurrentTimeInMs();
    const int32_t start = startLeaseTimeMs;
    // Trying the stored location of the last gateway that worked (NetConfig's
    // "Net_LastServiceUrl") needs the description fetch, which comes with the port mapping.

    std::string error;
    std::shared_ptr<NetUdpSocket> search = NetUdpSocket::CreateSocket(NetEndPoint(privateIP, 0), true, false, &error);
    if (search && !search->SetMulticastInterface(privateIP, &error)) {
        search->Close();
        search.reset();
    }
    if (!search) {
        QorNet::InternalLogError("NetUPnP.DiscoverUPnP: create socket exception " + error);
        RecordFailedDiscovery(privateIP);
        return false;
    }
    OpenListeningSocket(1, NetEndPoint(privateIP, ssdpPort));
    OpenListeningSocket(2, NetEndPoint(ssdpPort));

    const std::vector<uint8_t> message(searchMessage, searchMessage + std::char_traits<char>::length(searchMessage));
    const int32_t length = static_cast<int32_t>(message.size());
    const NetEndPoint target = SearchEndPoint();
    // Twice here and once more at the first pass of the loop: three searches at the start.
    search->Send(message, length, target);
    if (sleep) sleep(10);
    search->Send(message, length, target);

    const int32_t timeLimit =
        inBackground ? NetConfig::upnpDiscoverInBackgroundTimeoutMs : NetConfig::upnpDiscoverTimeoutMs;
    const int32_t resendInterval = timeLimit / 3;
    bool sentInLoop = false;
    int32_t lastSend = 0;
    for (;;) {
        int32_t now = GetCurrentTimeInMs();
        if (!sentInLoop || now - lastSend > resendInterval) {
            search->Send(message, length, target);  // a failure is logged by the socket
            sentInLoop = true;
            lastSend = now;
        }
        if (sleep) sleep(50);
        while (search->GetAvailableData() > 0) {
            NetEndPoint sender;
            std::vector<uint8_t> data = search->Receive(sender);
            if (!data.empty()) ParseUPnP(data, sender);
        }
        // Checking the oldest queued location's description for a WANIPConnection:1 control
        // URL comes with the description fetch; until then the locations stay queued.
        {
            std::unique_lock lock(shared().cacheMutex);
            auto found = shared().prevDiscoveredServicesUrl.find(privateIP);
            if (found != shared().prevDiscoveredServicesUrl.end()) {
                serviceUrl = found->second;
                lock.unlock();
                Notice("NetUPnP.DiscoverUPnP: OK - from background discover?, time=" +
                       std::to_string(GetCurrentTimeInMs() - start) + " ms, received servericeUrl=" + serviceUrl);
                break;
            }
        }
        if (GetCurrentTimeInMs() - start >= timeLimit) break;
        if (checkStop && checkStop()) break;
    }

    search->Close();
    search.reset();
    CloseListeningSockets();

    if (!serviceUrl.empty()) return true;
    Notice("NetUPnP.DiscoverUPnP: timedout");
    // A failure is remembered for this network only when no location heard is still waiting
    // for its description check: one of those may be the gateway.
    bool unchecked;
    {
        std::lock_guard lock(locMutex);
        unchecked = !locationsForCheck.empty();
    }
    if (!unchecked) RecordFailedDiscovery(privateIP);
    return false;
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
        lock.unlock();
        socket->Close();
        QorNet::InternalLogError("NetUPnP.DiscoverUPnP: BeginReceive " + name + " exception " + error);
    }
}

std::shared_ptr<NetUdpSocket>& NetUPnP::ListeningSocket(int number) {
    return number == 1 ? socketMulticast1 : socketMulticast2;
}

void NetUPnP::CloseListeningSockets() {
    // Each field is forgotten first, which ends its receive chain, then the socket is
    // closed outside the lock (closing waits for a completion that is running).
    for (int number = 1; number <= 2; ++number) {
        std::shared_ptr<NetUdpSocket> socket;
        {
            std::lock_guard lock(locMutex);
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
        socket = ListeningSocket(number);
    }
    if (!socket) return;
    NetEndPoint sender(ssdpPort);
    std::string error;
    std::vector<uint8_t> data = socket->EndReceive(result, sender, &error);
    if (!error.empty()) {
        QorNet::InternalLogError("NetUPnP.MulticastReceiveUPnP: EndReceive exception " + error);
        return;
    }
    if (!data.empty()) ParseUPnP(data, sender);
    std::lock_guard lock(locMutex);
    if (!ListeningSocket(number)) return;
    auto handle = socket->BeginReceive(
        [this, number](const std::shared_ptr<NetAsyncResult>& next) { MulticastReceive(number, next); }, nullptr,
        &error);
    if (!handle) QorNet::InternalLogError("NetUPnP.MulticastReceiveUPnP: BeginReceive exception " + error);
}

std::string NetUPnP::ParseUPnPLocation(const std::vector<uint8_t>& data, const NetEndPoint& endPoint) {
    std::string text = ToLowerAscii(std::string(data.begin(), data.end()));
    Notice("NetUPnP.DiscoverUPnP: received from " + endPoint.ToString() + " reply:\n" + text);
    if (text.find("upnp:rootdevice") == std::string::npos) return {};
    const std::string header = "location:";
    size_t at = text.find(header);
    if (at == std::string::npos) return {};
    size_t begin = at + header.size();
    size_t end = text.find('\r', begin);
    if (end == std::string::npos) end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    return TrimWhiteSpace(text.substr(begin, end - begin));
}

void NetUPnP::ParseUPnP(const std::vector<uint8_t>& data, const NetEndPoint& endPoint) {
    std::string location = ParseUPnPLocation(data, endPoint);
    if (location.empty()) return;
    std::lock_guard lock(locMutex);
    if (checkedLocations.insert(location).second) locationsForCheck.push_back(location);
}

std::vector<std::string> NetUPnP::GetLocationsForCheck() const {
    std::lock_guard lock(locMutex);
    return std::vector<std::string>(locationsForCheck.begin(), locationsForCheck.end());
}

void NetUPnP::StartUPnPDiscoverInBackground() {
    auto upnp = std::make_unique<NetUPnP>();
    NetUPnP* discovery = upnp.get();
    upnp->backgroundOwnerThread = NetThread::CreateThread([discovery] { discovery->DiscoverUPnPInBackground(); });
    if (!upnp->backgroundOwnerThread) return;  // logged by CreateThread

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
        discovery->backgroundOwnerThread->Start();
        all.push_back(std::move(upnp));
    }
    // Destroying a finished discovery joins its thread, which has already returned.
}

void NetUPnP::StopBackgroundDiscovery() {
    std::vector<std::unique_ptr<NetUPnP>> all;
    {
        std::lock_guard lock(shared().backgroundMutex);
        all.swap(shared().background);
    }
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
    shared().searchEndPoint = endPoint;
}

void NetUPnP::ResetForTests() {
    StopBackgroundDiscovery();
    {
        std::lock_guard lock(shared().cacheMutex);
        shared().prevDiscoveredServicesUrl.clear();
    }
    SetSearchEndPoint(NetEndPoint(ssdpGroup, ssdpPort));
}

}  // namespace Velmora
