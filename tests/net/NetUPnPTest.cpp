// The start of UPnP discovery: the SSDP search datagram as it goes on the wire, the answers'
// locations collected once each, the per-network memory of a failed search, the listening
// sockets' receive chain, and the background discovery thread. A test responder on
// 127.0.0.1 stands in for the gateway; the search is pointed at it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "NetSocketTestSupport.h"
#include "net/NetEndPoint.h"
#include "net/NetUPnP.h"
#include "net/NetUdpSocket.h"
#include "net/VelmoraInitialize.h"

using namespace Velmora;
using namespace NetSocketTest;

namespace {

using Clock = std::chrono::steady_clock;

const char* const expectedSearch =
    "M-SEARCH * HTTP/1.1\r\n"
    "ST: upnp:rootdevice\r\n"
    "MAN: \"ssdp:discover\"\r\n"
    "HOST: 239.255.255.250:1900\r\n"
    "MX: 10\r\n"
    "Content-Length: 0\r\n"
    "\r\n";

const char* const gatewayAnswer =
    "HTTP/1.1 200 OK\r\n"
    "CACHE-CONTROL: max-age=120\r\n"
    "ST: upnp:rootdevice\r\n"
    "USN: uuid:4d696e69-444c-164e-9d41-001ec92f0378::upnp:rootdevice\r\n"
    "EXT:\r\n"
    "SERVER: TestRouter/1.0 UPnP/1.0\r\n"
    "LOCATION: http://127.0.0.1:49152/RootDesc.XML\r\n"
    "\r\n";

const char* const mediaServerAnswer =
    "HTTP/1.1 200 OK\r\n"
    "ST: urn:schemas-upnp-org:device:MediaServer:1\r\n"
    "LOCATION: http://127.0.0.1:8200/media.xml\r\n"
    "\r\n";

// Answers every search it hears with the given datagrams, and keeps the searches.
class Responder {
public:
    explicit Responder(std::vector<std::string> answers) : answers(std::move(answers)) {
        thread = std::thread([this] {
            while (!stop) {
                auto got = peer.Receive(20);
                if (!got) continue;
                {
                    std::lock_guard lock(mutex);
                    searches.push_back(got->Text());
                    senderIp = got->ip;
                }
                for (const auto& answer : this->answers) peer.SendTo(got->ip, got->port, answer);
            }
        });
    }
    ~Responder() {
        stop = true;
        thread.join();
    }

    int Port() const { return peer.Port(); }
    std::vector<std::string> Searches() {
        std::lock_guard lock(mutex);
        return searches;
    }
    std::string SenderIp() {
        std::lock_guard lock(mutex);
        return senderIp;
    }

private:
    RawPeer peer;
    std::vector<std::string> answers;
    std::mutex mutex;
    std::vector<std::string> searches;
    std::string senderIp;
    std::atomic<bool> stop{false};
    std::thread thread;
};

class NetUPnPTest : public ::testing::Test {
protected:
    void SetUp() override {
        VelmoraInitialize::Initialize();
        NetUPnP::ResetForTests();
        UsePrivateIP("127.0.0.1");
    }
    void TearDown() override {
        NetUPnP::ResetForTests();
        VelmoraInitialize::Initialize();
    }

    void UsePrivateIP(const std::string& ip) {
        NetUdpSocket::getPrivateIPFun = [ip] { return ip; };
    }
    void SearchAt(const Responder& responder) {
        NetUPnP::SetSearchEndPoint(NetEndPoint("127.0.0.1", responder.Port()));
    }
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    ConfigRestore config;
    LibraryLog log;
};

TEST_F(NetUPnPTest, SearchesAndCollectsEachRootDeviceLocationOnce) {
    Responder responder({gatewayAnswer, gatewayAnswer, mediaServerAnswer});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 600;

    NetUPnP upnp;
    auto start = Clock::now();
    EXPECT_FALSE(upnp.DiscoverUPnP(Sleep, nullptr));  // no description check yet: no control URL
    auto took = Clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(600));
    EXPECT_LT(took, std::chrono::milliseconds(1500));

    auto searches = responder.Searches();
    ASSERT_GE(searches.size(), 3u);
    for (const auto& search : searches) EXPECT_EQ(search, expectedSearch);
    EXPECT_EQ(responder.SenderIp(), "127.0.0.1");
    EXPECT_EQ(upnp.GetLocationsForCheck(), std::vector<std::string>{"http://127.0.0.1:49152/rootdesc.xml"});
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: received from 127.0.0.1:" +
                                      std::to_string(responder.Port()) + " reply:\nhttp/1.1 200 ok\r\n"));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: timedout"));
}

TEST_F(NetUPnPTest, StopTestEndsTheSearchAndHeardLocationsAreNotAFailure) {
    Responder responder({gatewayAnswer});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 10000;

    NetUPnP first;
    auto start = Clock::now();
    EXPECT_FALSE(first.DiscoverUPnP(Sleep, [&] { return !first.GetLocationsForCheck().empty(); }));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
    size_t searched = responder.Searches().size();

    // A location was heard but not checked: the network is searched again.
    NetUPnP second;
    EXPECT_FALSE(second.DiscoverUPnP(Sleep, [&] { return !second.GetLocationsForCheck().empty(); }));
    EXPECT_GT(responder.Searches().size(), searched);
    EXPECT_FALSE(log.HasLineContaining("using previous discovery"));
}

TEST_F(NetUPnPTest, SilentNetworkIsRememberedAndNotSearchedAgain) {
    Responder responder({});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 300;

    NetUPnP first;
    EXPECT_FALSE(first.DiscoverUPnP(Sleep, nullptr));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: timedout"));
    ASSERT_TRUE(WaitFor([&] { return responder.Searches().size() >= 3; }, 500));
    Sleep(50);
    size_t searched = responder.Searches().size();

    NetUPnP second;
    auto start = Clock::now();
    EXPECT_FALSE(second.DiscoverUPnP(Sleep, nullptr));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: using previous discovery: not found"));
    Sleep(50);
    EXPECT_EQ(responder.Searches().size(), searched);
}

TEST_F(NetUPnPTest, LocationOfAnAnswer) {
    struct Case {
        const char* datagram;
        const char* location;
    } cases[] = {
        // Upper-case header, mixed-case path: all in lower case, cut at the CR.
        {"HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\nLOCATION: http://192.168.1.1:5431/DynamicDesc.XML\r\nEXT:\r\n\r\n",
         "http://192.168.1.1:5431/dynamicdesc.xml"},
        // A gateway's own announcement to the group; white space around the value trimmed.
        {"NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nNT: upnp:rootdevice\r\nNTS: ssdp:alive\r\n"
         "Location:   http://10.0.0.1/a.xml  \r\n\r\n",
         "http://10.0.0.1/a.xml"},
        // Lines ended by LF alone.
        {"HTTP/1.1 200 OK\nlocation: http://h:1/x\nst: upnp:rootdevice\n", "http://h:1/x"},
        // The location is the last thing in the datagram.
        {"st: upnp:rootdevice\r\nlocation: http://h:1/y", "http://h:1/y"},
        // Not a root device, though it has a location.
        {"HTTP/1.1 200 OK\r\nST: urn:schemas-upnp-org:device:MediaServer:1\r\nLOCATION: http://h/z\r\n\r\n", ""},
        // A root device without a location.
        {"HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n\r\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NetUPnP::ParseUPnPLocation(Bytes(c.datagram), NetEndPoint("192.168.1.1", 1900)), c.location)
            << c.datagram;
}

TEST_F(NetUPnPTest, EachLocationIsQueuedOnceInTheOrderHeard) {
    NetUPnP upnp;
    NetEndPoint gateway("192.168.1.1", 1900);
    upnp.ParseUPnP(Bytes("ST: upnp:rootdevice\r\nLOCATION: http://192.168.1.1/Gw.xml\r\n"), gateway);
    upnp.ParseUPnP(Bytes("ST: upnp:rootdevice\r\nLOCATION: http://192.168.1.2/other.xml\r\n"), gateway);
    upnp.ParseUPnP(Bytes("ST: upnp:rootdevice\r\nLocation: HTTP://192.168.1.1/GW.XML\r\n"), gateway);
    upnp.ParseUPnP(Bytes("ST: urn:other\r\nLOCATION: http://192.168.1.3/x.xml\r\n"), gateway);
    EXPECT_EQ(upnp.GetLocationsForCheck(),
              (std::vector<std::string>{"http://192.168.1.1/gw.xml", "http://192.168.1.2/other.xml"}));
}

TEST_F(NetUPnPTest, ListeningSocketHearsEveryAnnouncement) {
    // An address of its own on the loopback network, so that the listening socket bound to
    // it on port 1900 is not shared with another test process.
    std::string privateIP = "127.77." + std::to_string((getpid() >> 8) % 250 + 1) + "." +
                            std::to_string(getpid() % 250 + 1);
    UsePrivateIP(privateIP);
    Responder responder({});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 3000;

    NetUPnP upnp;
    std::atomic<bool> finished{false};
    std::thread discovery([&] {
        upnp.DiscoverUPnP(Sleep, [&] { return upnp.GetLocationsForCheck().size() >= 2; });
        finished = true;
    });
    // The listening sockets are open once the searches go out.
    ASSERT_TRUE(WaitFor([&] { return !responder.Searches().empty(); }, 1000));
    bool listening = !log.HasLineContaining("socketMulticast1 exception");
    RawPeer gateway;
    if (listening) {
        for (const char* path : {"first", "second"}) {
            gateway.SendTo(privateIP, 1900,
                           std::string("NOTIFY * HTTP/1.1\r\nNT: upnp:rootdevice\r\nLOCATION: http://127.0.0.1:80/") +
                               path + ".xml\r\n\r\n");
            Sleep(20);
        }
    }
    discovery.join();
    if (!listening) GTEST_SKIP() << "the SSDP listening socket on " << privateIP << ":1900 could not be opened here";
    EXPECT_EQ(upnp.GetLocationsForCheck(), (std::vector<std::string>{"http://127.0.0.1:80/first.xml",
                                                                      "http://127.0.0.1:80/second.xml"}));
}

TEST_F(NetUPnPTest, BackgroundDiscoverySearchesOnItsOwnThreadAndStopsPromptly) {
    Responder responder({gatewayAnswer});
    SearchAt(responder);
    NetConfig::upnpDiscoverInBackgroundTimeoutMs = 60000;

    auto start = Clock::now();
    NetUPnP::StartUPnPDiscoverInBackground();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    ASSERT_TRUE(WaitFor([&] { return responder.Searches().size() >= 3; }, 2000));
    EXPECT_EQ(responder.Searches()[0], expectedSearch);
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnPInBackground: start"));

    start = Clock::now();
    NetUPnP::StopBackgroundDiscovery();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnPInBackground: end"));
}

TEST_F(NetUPnPTest, BackgroundDiscoveryAfterAFailedSearchEndsAtOnce) {
    Responder responder({});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 200;
    {
        NetUPnP failed;
        EXPECT_FALSE(failed.DiscoverUPnP(Sleep, nullptr));
    }
    Sleep(50);
    size_t searched = responder.Searches().size();

    NetUPnP::StartUPnPDiscoverInBackground();
    ASSERT_TRUE(WaitFor([&] { return log.HasLineContaining("NetUPnP.DiscoverUPnPInBackground: end"); }, 1000));
    EXPECT_TRUE(log.HasLineContaining("using previous discovery: not found"));
    // A second start cleans up the finished one.
    NetUPnP::StartUPnPDiscoverInBackground();
    NetUPnP::StopBackgroundDiscovery();
    EXPECT_EQ(responder.Searches().size(), searched);
}

}  // namespace
