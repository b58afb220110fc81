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

#include "FakeGateway.h"
#include "NetNamespaceSupport.h"
#include "NetSocketTestSupport.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetSession.h"
#include "net/QorNet.h"
#include "net/NetEndPoint.h"
#include "net/NetHttpClient.h"
#include "net/NetUPnP.h"
#include "net/NetUdpSocket.h"
#include "net/VelmoraInitialize.h"

using namespace Velmora;
using namespace NetSocketTest;

namespace {

using Clock = std::chrono::steady_clock;

// Compared whole with the searches heard, so header order, CRLF line ends and the closing blank
// line all count. HOST names the multicast group although the tests send the datagram to
// 127.0.0.1.
const char* const expectedSearch =
    "M-SEARCH * HTTP/1.1\r\n"
    "ST: upnp:rootdevice\r\n"
    "MAN: \"ssdp:discover\"\r\n"
    "HOST: 239.255.255.250:1900\r\n"
    "MX: 10\r\n"
    "Content-Length: 0\r\n"
    "\r\n";

// Points at a port where these tests serve nothing: the location is accepted and queued, but
// fetching the description fails. The path has mixed case on purpose.
const char* const gatewayAnswer =
    "HTTP/1.1 200 OK\r\n"
    "CACHE-CONTROL: max-age=120\r\n"
    "ST: upnp:rootdevice\r\n"
    "USN: uuid:4d696e69-444c-164e-9d41-001ec92f0378::upnp:rootdevice\r\n"
    "EXT:\r\n"
    "SERVER: TestRouter/1.0 UPnP/1.0\r\n"
    "LOCATION: http://127.0.0.1:49152/RootDesc.XML\r\n"
    "\r\n";

// Has a location but an ST other than upnp:rootdevice, so it must be passed over.
const char* const mediaServerAnswer =
    "HTTP/1.1 200 OK\r\n"
    "ST: urn:schemas-upnp-org:device:MediaServer:1\r\n"
    "LOCATION: http://127.0.0.1:8200/media.xml\r\n"
    "\r\n";

// Answers every search it hears with the given datagrams, and keeps the searches.
class Responder {
public:
    explicit Responder(std::vector<std::string> answers) : answers(std::move(answers)) {
        // Started in the constructor's body, when all members, the thread's own included, are
        // already initialized.
        thread = std::thread([this] {
            while (!stop) {
                // The short timeout lets the loop look at stop about every 20 ms, which bounds how
                // long the destructor waits.
                auto got = peer.Receive(20);
                if (!got) continue;
                {
                    // The search is recorded before it is answered, so whoever has received an
                    // answer can count on its search being listed. The lock is released before the
                    // sends.
                    std::lock_guard lock(mutex);
                    searches.push_back(got->Text());
                    senderIp = got->ip;
                }
                // Reads the member through this, because the constructor's parameter has the same
                // name and has been moved from.
                for (const auto& answer : this->answers) peer.SendTo(got->ip, got->port, answer);
            }
        });
    }
    ~Responder() {
        // The flag goes first or the join would not end; the peer is destroyed after the join, so
        // the loop never uses a closed socket.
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
    // What a discovery remembers about a network is static and outlives its NetUPnP object, so it
    // is dropped before each test. The private address is set after Initialize, so that Initialize
    // cannot replace it.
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
    // Sends the search to the responder's loopback port instead of the multicast group; call it
    // before a discovery starts.
    void SearchAt(const Responder& responder) {
        NetUPnP::SetSearchEndPoint(NetEndPoint("127.0.0.1", responder.Port()));
    }
    // Handed to DiscoverUPnP as its wait function, so the tests wait in real time.
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // Members are built before SetUp and destroyed after TearDown: the log hears both, and the
    // changed values go back last of all.
    ConfigRestore config;
    LibraryLog log;
};

TEST_F(NetUPnPTest, SearchesAndCollectsEachRootDeviceLocationOnce) {
    // The gateway's answer is given twice, so even a single search brings a duplicate.
    Responder responder({gatewayAnswer, gatewayAnswer, mediaServerAnswer});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 600;

    NetUPnP upnp;
    auto start = Clock::now();
    // Without a stop test the discovery runs until its timeout.
    EXPECT_FALSE(upnp.DiscoverUPnP(Sleep, nullptr));  // nothing serves the description: no control URL
    auto took = Clock::now() - start;
    // The lower bound shows that a location whose description cannot be fetched does not end the
    // search early.
    EXPECT_GE(took, std::chrono::milliseconds(600));
    EXPECT_LT(took, std::chrono::milliseconds(1500));

    auto searches = responder.Searches();
    // Three searches within 600 ms show that the search is repeated and not sent once.
    ASSERT_GE(searches.size(), 3u);
    for (const auto& search : searches) EXPECT_EQ(search, expectedSearch);
    EXPECT_EQ(responder.SenderIp(), "127.0.0.1");
    // The gateway's location was heard many times and its description asked for once; the
    // media server's was never queued.
    EXPECT_TRUE(upnp.GetLocationsForCheck().empty());
    // Three searches draw six answers from the gateway, yet one failed fetch is logged: a location
    // already checked is not checked again.
    EXPECT_EQ(log.CountLinesContaining("#Velmora NetUPnP.GetServiceUrl: exception="), 1);
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: received from 127.0.0.1:" +
                                      std::to_string(responder.Port()) + " reply:\nHTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: timedout"));
}

TEST_F(NetUPnPTest, StopTestEndsTheSearchAndAnEarlyStopIsNotAFailure) {
    Responder responder({gatewayAnswer});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 10000;

    NetUPnP first;
    auto start = Clock::now();
    // The stop test turns true after the third search, long before the 10 seconds are over, so the
    // upper bound below shows that it is consulted during the wait.
    EXPECT_FALSE(first.DiscoverUPnP(Sleep, [&] { return responder.Searches().size() >= 3; }));
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2000));
    size_t searched = responder.Searches().size();

    // The search was given up before its time: the network is searched again.
    NetUPnP second;
    // Asks for three searches more than the first run made. Had the first run been stored as a
    // failure, this one would return at once and the count would stay.
    EXPECT_FALSE(second.DiscoverUPnP(Sleep, [&] { return responder.Searches().size() >= searched + 3; }));
    EXPECT_GT(responder.Searches().size(), searched);
    EXPECT_FALSE(log.HasLineContaining("using previous discovery"));
}

TEST_F(NetUPnPTest, SilentNetworkIsRememberedAndNotSearchedAgain) {
    // With no answers to give, the responder still records what it hears.
    Responder responder({});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 300;

    NetUPnP first;
    EXPECT_FALSE(first.DiscoverUPnP(Sleep, nullptr));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: timedout"));
    // The responder's thread may lag behind the sender. This wait and the pause after it let the
    // last datagrams be counted before the count becomes the baseline.
    ASSERT_TRUE(WaitFor([&] { return responder.Searches().size() >= 3; }, 500));
    Sleep(50);
    size_t searched = responder.Searches().size();

    NetUPnP second;
    auto start = Clock::now();
    EXPECT_FALSE(second.DiscoverUPnP(Sleep, nullptr));
    // A new search would take the full 300 ms, so returning within 100 ms means that the
    // remembered result was used.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnP: using previous discovery: not found"));
    // Gives a datagram that should not have been sent the time to arrive before the counts are
    // compared.
    Sleep(50);
    EXPECT_EQ(responder.Searches().size(), searched);
}

TEST_F(NetUPnPTest, LocationOfAnAnswer) {
    // Pairs a raw datagram with the location the parser should give; the rows differ in header
    // case, line ends, white space and device type.
    struct Case {
        const char* datagram;
        const char* location;
    } cases[] = {
        // Upper-case header, mixed-case path: the path keeps its case (a gateway may serve
        // it case-sensitively), cut at the CR.
        {"HTTP/1.1 200 OK\r\nST: UPNP:RootDevice\r\nLOCATION: http://192.168.1.1:5431/DynamicDesc.XML\r\nEXT:\r\n\r\n",
         "http://192.168.1.1:5431/DynamicDesc.XML"},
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
    // The datagram is printed on failure, since the rows have no names.
    for (const auto& c : cases)
        EXPECT_EQ(NetUPnP::ParseUPnPLocation(Bytes(c.datagram), NetEndPoint("192.168.1.1", 1900)), c.location)
            << c.datagram;
}

TEST_F(NetUPnPTest, EachLocationIsQueuedOnceInTheOrderHeard) {
    NetUPnP upnp;
    NetEndPoint gateway("192.168.1.1", 1900);
    // All four datagrams come from one host, so the order and the dropping of repeats depend on
    // the locations and not on the sender.
    upnp.ParseUPnP(Bytes("ST: upnp:rootdevice\r\nLOCATION: http://192.168.1.1/Gw.xml\r\n"), gateway);
    upnp.ParseUPnP(Bytes("ST: upnp:rootdevice\r\nLOCATION: http://192.168.1.2/other.xml\r\n"), gateway);
    // Equals the first location except for case, so it is dropped, and the queue keeps the
    // spelling heard first.
    upnp.ParseUPnP(Bytes("ST: upnp:rootdevice\r\nLocation: HTTP://192.168.1.1/GW.XML\r\n"), gateway);
    // Has a location but no root device type, so it is not queued.
    upnp.ParseUPnP(Bytes("ST: urn:other\r\nLOCATION: http://192.168.1.3/x.xml\r\n"), gateway);
    EXPECT_EQ(upnp.GetLocationsForCheck(),
              (std::vector<std::string>{"http://192.168.1.1/Gw.xml", "http://192.168.1.2/other.xml"}));
}

// Any host of the network may answer or announce as often as it likes, with locations of
// up to 64 KB: what a discovery keeps of them is bounded, and so is a location's length.
TEST_F(NetUPnPTest, WhatAnswersCanMakeADiscoveryHoldIsBounded) {
    NetUPnP upnp;
    const NetEndPoint host("192.168.1.9", 1900);
    const auto answer = [](const std::string& location) {
        return Bytes("ST: upnp:rootdevice\r\nLOCATION: " + location + "\r\n");
    };
    const std::string base = "http://192.168.1.9/";
    // The base has 19 characters, so the filler of maxLocationLength - 19 + 1 makes the location
    // exactly one character too long.
    upnp.ParseUPnP(answer(base + std::string(NetUPnP::maxLocationLength - base.size() + 1, 'a')), host);
    EXPECT_TRUE(upnp.GetLocationsForCheck().empty()) << "longer than any gateway's location";
    // One character less gives exactly the greatest length, which must still be accepted.
    const std::string longest = base + std::string(NetUPnP::maxLocationLength - base.size(), 'b');
    upnp.ParseUPnP(answer(longest), host);
    ASSERT_EQ(upnp.GetLocationsForCheck(), std::vector<std::string>{longest});

    // A flood of distinct locations while nothing is checked: the first ones wait.
    for (int i = 0; i < 5000; ++i) upnp.ParseUPnP(answer(base + std::to_string(i) + ".xml"), host);
    auto waiting = upnp.GetLocationsForCheck();
    // The longest location already holds place 0, so location i of the flood stands at place i +
    // 1. With room for 4, the queue would be the longest one, 0.xml, 1.xml and 2.xml, the last
    // number being 4 - 2.
    ASSERT_EQ(waiting.size(), NetUPnP::maxLocationsForCheck);
    EXPECT_EQ(waiting[1], base + "0.xml");
    EXPECT_EQ(waiting.back(), base + std::to_string(NetUPnP::maxLocationsForCheck - 2) + ".xml");
    // One that found the queue full is queued when it comes again after a check.
    const std::string late = base + "4999.xml";
    // Takes the front of the queue, which frees one place.
    EXPECT_EQ(upnp.TakeLocationForCheck(), longest);
    // This location was also part of the flood but was turned away by the full queue. It is
    // accepted now, so a refused location must not be recorded as already heard.
    upnp.ParseUPnP(answer(late), host);
    EXPECT_EQ(upnp.GetLocationsForCheck().back(), late);

    // A flood while the checks keep up: the record of what was heard stays bounded.
    for (int i = 0; i < 5000; ++i) {
        // The x makes these locations differ from those of the first flood, so none is dropped as
        // a repeat of it.
        upnp.ParseUPnP(answer(base + "x" + std::to_string(i) + ".xml"), host);
        // Taking one for each one added keeps places free, so new locations keep passing through
        // the queue and the record of checked ones would grow without its limit.
        upnp.TakeLocationForCheck();
        // Checked on every pass, so a limit that is exceeded in between and restored by the end
        // would be noticed.
        ASSERT_LE(upnp.GetCheckedLocationsCount(), NetUPnP::maxCheckedLocations);
    }
    EXPECT_LE(upnp.GetLocationsForCheck().size(), NetUPnP::maxLocationsForCheck);
}

TEST_F(NetUPnPTest, ListeningSocketHearsEveryAnnouncement) {
    // An address of its own on the loopback network, so that the listening socket bound to
    // it on port 1900 is not shared with another test process.
    std::string privateIP = "127.77." + std::to_string((getpid() >> 8) % 250 + 1) + "." +
                            std::to_string(getpid() % 250 + 1);
    UsePrivateIP(privateIP);
    Responder responder({});
    SearchAt(responder);
    // Limits how long the join below can take if the announcements are not heard.
    NetConfig::upnpDiscoverTimeoutMs = 3000;

    NetUPnP upnp;
    std::atomic<bool> finished{false};
    // The discovery blocks its caller, so it runs on a thread of its own while the test sends
    // announcements to it.
    std::thread discovery([&] {
        // Ends as soon as both paths appear in the log, which is where the test sees what the
        // listening socket received.
        upnp.DiscoverUPnP(Sleep, [&] { return log.HasLineContaining("/first.xml") && log.HasLineContaining("/second.xml"); });
        finished = true;
    });
    // The listening sockets are open once the searches go out.
    ASSERT_TRUE(WaitFor([&] { return !responder.Searches().empty(); }, 1000));
    // The log tells whether the socket could be opened. This is read after the first search,
    // because the sockets are opened before the searches go out.
    bool listening = !log.HasLineContaining("socketMulticast1 exception");
    RawPeer gateway;
    if (listening) {
        for (const char* path : {"first", "second"}) {
            gateway.SendTo(privateIP, 1900,
                           std::string("NOTIFY * HTTP/1.1\r\nNT: upnp:rootdevice\r\nLOCATION: http://127.0.0.1:80/") +
                               path + ".xml\r\n\r\n");
            // The pause separates the two datagrams, so the second is heard only if the socket
            // goes on receiving after the first.
            Sleep(20);
        }
    }
    discovery.join();
    // Skipping returns from the test, so it has to come after the join: destroying a thread that
    // is still joinable ends the process.
    if (!listening) GTEST_SKIP() << "the SSDP listening socket on " << privateIP << ":1900 could not be opened here";
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.HasLineContaining("LOCATION: http://127.0.0.1:80/first.xml"));
    EXPECT_TRUE(log.HasLineContaining("LOCATION: http://127.0.0.1:80/second.xml"));
}

TEST_F(NetUPnPTest, BackgroundDiscoverySearchesOnItsOwnThreadAndStopsPromptly) {
    Responder responder({gatewayAnswer});
    SearchAt(responder);
    // With a minute to run, the discovery can end within this test only by being stopped.
    NetConfig::upnpDiscoverInBackgroundTimeoutMs = 60000;

    auto start = Clock::now();
    NetUPnP::StartUPnPDiscoverInBackground();
    // Starting must not wait for the search, which goes on for up to a minute.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    ASSERT_TRUE(WaitFor([&] { return responder.Searches().size() >= 3; }, 2000));
    EXPECT_EQ(responder.Searches()[0], expectedSearch);
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnPInBackground: start"));

    start = Clock::now();
    NetUPnP::StopBackgroundDiscovery();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    // Looked for without waiting, so StopBackgroundDiscovery must not return before the background
    // thread has logged its end.
    EXPECT_TRUE(log.HasLineContaining("#Velmora NetUPnP.DiscoverUPnPInBackground: end"));
}

TEST_F(NetUPnPTest, BackgroundDiscoveryAfterAFailedSearchEndsAtOnce) {
    Responder responder({});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 200;
    {
        // Destroyed at the end of the block, so what the background discovery finds remembered
        // cannot live in this object.
        NetUPnP failed;
        EXPECT_FALSE(failed.DiscoverUPnP(Sleep, nullptr));
    }
    // Lets the last searches be counted before the baseline is taken.
    Sleep(50);
    size_t searched = responder.Searches().size();

    NetUPnP::StartUPnPDiscoverInBackground();
    // Nobody stops the discovery here: it ends by itself once it meets the remembered failure.
    ASSERT_TRUE(WaitFor([&] { return log.HasLineContaining("NetUPnP.DiscoverUPnPInBackground: end"); }, 1000));
    EXPECT_TRUE(log.HasLineContaining("using previous discovery: not found"));
    // A second start cleans up the finished one.
    NetUPnP::StartUPnPDiscoverInBackground();
    NetUPnP::StopBackgroundDiscovery();
    // Neither of the two starts sent a search.
    EXPECT_EQ(responder.Searches().size(), searched);
}


// ---- The gateway's description, SOAP and the port mapping, against the fake gateway ----

class NetUPnPMappingTest : public NetUPnPTest {
protected:
    // Adds to the base set-up what these tests depend on: no location kept from an earlier test,
    // which a discovery would ask first, and a game ID with an ampersand, so that the XML escaping
    // shows in the request. The lease time and game ID are saved here because ConfigRestore does
    // not cover them.
    void SetUp() override {
        NetUPnPTest::SetUp();
        NetConfig::SetUPnPLastServiceUrl(std::string());
        savedLease = NetConfig::upnpLeaseTimeMs;
        savedGameID = NetConfig::gameID;
        NetConfig::gameID = "Galeborn&Co";
    }
    void TearDown() override {
        // The instance goes before the settings are put back and the base fixture resets the
        // library, so it does not run on with changed values.
        QorNet::DestroyInstance();  // a failed expectation may have left one
        NetConfig::upnpLeaseTimeMs = savedLease;
        NetConfig::gameID = savedGameID;
        NetConfig::SetUPnPLastServiceUrl(std::string());
        NetUPnPTest::TearDown();
    }
    // An SSDP answer that points at the gateway's description.
    static std::string AnswerFor(const VelmoraUPnP::FakeGateway& gateway) {
        // The location is copied into the text, so the gateway has to be started before this is
        // called.
        return "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\nLOCATION: " + gateway.DescriptionUrl() + "\r\n\r\n";
    }
    // The caller must already have a responder running and the search pointed at it. It uses
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failed
    // discovery the object is still returned.
    std::shared_ptr<NetUPnP> Discovered(VelmoraUPnP::FakeGateway& gateway) {
        auto upnp = std::make_shared<NetUPnP>();
        EXPECT_TRUE(upnp->DiscoverUPnP(Sleep, nullptr));
        (void)gateway;
        return upnp;
    }
    int32_t savedLease = 0;
    std::string savedGameID;
};

TEST_F(NetUPnPMappingTest, DiscoveryFindsTheGatewayAtItsCaseSensitiveLocation) {
    VelmoraUPnP::FakeGateway gateway;
    ASSERT_TRUE(gateway.Start());
    Responder responder({AnswerFor(gateway)});
    SearchAt(responder);
    NetConfig::upnpDiscoverTimeoutMs = 3000;

    NetUPnP upnp;
    const auto start = Clock::now();
    ASSERT_TRUE(upnp.DiscoverUPnP(Sleep, nullptr));
    // Half of the allowed 3 seconds: finding a gateway ends the search instead of waiting out the
    // timeout.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(upnp.GetServiceUrl(), "http://127.0.0.1:" + std::to_string(gateway.Port()) + "/ctl/IPConn");
    // What is kept is the description's address, not the control URL, so the description is read
    // anew the next time.
    EXPECT_EQ(NetConfig::GetUPnPLastServiceUrl(), gateway.DescriptionUrl()) << "the location is kept for next time";

    // The next object on this network answers from the cache; after a restart (cache gone)
    // the kept location is asked first, without a search.
    NetUPnP cached;
    EXPECT_TRUE(cached.DiscoverUPnP(Sleep, nullptr));
    EXPECT_TRUE(log.HasLineContaining("using previous discovery: OK, servericeUrl=" + upnp.GetServiceUrl()));
    // Clears the static cache but not the location kept in NetConfig, which is the state after a
    // restart of the program.
    NetUPnP::ResetForTests();
    const size_t searched = responder.Searches().size();
    NetUPnP restarted;
    EXPECT_TRUE(restarted.DiscoverUPnP(Sleep, nullptr));
    EXPECT_TRUE(log.HasLineContaining("NetUPnP.DiscoverUPnP: OK from last used"));
    // The kept location led to the gateway without a single new search.
    EXPECT_EQ(responder.Searches().size(), searched);
}

TEST_F(NetUPnPMappingTest, DescriptionsAndControlUrls) {
    // found tells whether a control URL should come out at all; the exact URL is checked for the
    // rows where it depends on the options.
    struct Case {
        const char* name;
        VelmoraUPnP::FakeGatewayOptions options;
        bool found;
    };
    VelmoraUPnP::FakeGatewayOptions media;
    media.internetGateway = false;
    VelmoraUPnP::FakeGatewayOptions absolute;
    absolute.absoluteControlUrl = true;
    absolute.controlPath = "/Upnp/Control/WANIPConn1";
    VelmoraUPnP::FakeGatewayOptions offNetwork;
    offNetwork.descriptionOverride =
        "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device><deviceType>"
        "urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><serviceList><service><serviceType>"
        "urn:schemas-upnp-org:service:WANIPConnection:1</serviceType><controlURL>http://198.51.100.9/ctl"
        "</controlURL></service></serviceList></device></root>";
    VelmoraUPnP::FakeGatewayOptions entity;
    // The control URL holds a reference to an entity that names a local file. The reference has to
    // come out as plain text, which shows that the parser neither expands it nor opens the file.
    entity.descriptionOverride =
        "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY leak SYSTEM \"file:///etc/hostname\">]>"
        "<root xmlns=\"urn:schemas-upnp-org:device-1-0\"><device><deviceType>"
        "urn:schemas-upnp-org:device:InternetGatewayDevice:1</deviceType><serviceList><service><serviceType>"
        "urn:schemas-upnp-org:service:WANIPConnection:1</serviceType><controlURL>/c&leak;</controlURL>"
        "</service></serviceList></device></root>";
    const std::vector<Case> cases = {
        {"an Internet gateway with a control path", {}, true},
        {"a media server that lists the service", media, false},
        {"an absolute control URL", absolute, true},
        {"a control URL off the own network", offNetwork, false},
        {"an external entity is never read", entity, true},
    };
    for (const auto& c : cases) {
        // Each row gets a gateway of its own, since the options are given when it is built; the
        // expected URLs therefore take the port from the gateway.
        VelmoraUPnP::FakeGateway gateway(c.options);
        ASSERT_TRUE(gateway.Start());
        const std::string url = NetUPnP::GetServiceUrl(gateway.DescriptionUrl());
        EXPECT_EQ(!url.empty(), c.found) << c.name << ": " << url;
        if (c.options.absoluteControlUrl) {
            EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(gateway.Port()) + "/Upnp/Control/WANIPConn1");
        }
        // Two rows replace the description, but the one off the network is not found, so this
        // picks the entity row.
        if (!c.options.descriptionOverride.empty() && c.found) {
            EXPECT_EQ(url, "http://127.0.0.1:" + std::to_string(gateway.Port()) + "/c&leak;") << "left as written";
        }
    }
    // A description that is not served at the lower-cased path.
    VelmoraUPnP::FakeGateway gateway;
    ASSERT_TRUE(gateway.Start());
    std::string lower = gateway.DescriptionUrl();
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The gateway compares paths with their case, so a discovery that lower-cased a location would
    // find nothing.
    EXPECT_EQ(NetUPnP::GetServiceUrl(lower), "");
}

TEST_F(NetUPnPMappingTest, UrlsAreJoinedAndKeptOnTheOwnNetwork) {
    // The base has a directory and a file name, so the rows tell the joins apart: a path with a
    // leading slash replaces everything after the port, a relative one replaces just Desc.xml, and
    // a full URL stands by itself.
    const char* base = "http://192.168.1.1:5431/dyn/Desc.xml";
    const std::pair<const char*, const char*> joins[] = {
        {"/ctl/IPConn", "http://192.168.1.1:5431/ctl/IPConn"},
        {"ctl/IPConn", "http://192.168.1.1:5431/dyn/ctl/IPConn"},
        {"http://192.168.1.1:80/Abs", "http://192.168.1.1:80/Abs"},
    };
    for (const auto& [path, joined] : joins) EXPECT_EQ(NetUPnP::CombineUrls(base, path), joined) << path;
    // A base without a path gets the missing slash.
    EXPECT_EQ(NetUPnP::CombineUrls("http://10.0.0.1:80", "x"), "http://10.0.0.1:80/x");

    const std::pair<const char*, bool> hosts[] = {
        {"http://127.0.0.9:80/x", true},  // the loopback's /8 holds 127.0.0.1
        {"http://198.51.100.9/x", false},
        {"http://gateway.local/x", false},  // names are not resolved
        {"https://127.0.0.1/x", false},
        {"not a url", false},
    };
    for (const auto& [url, own] : hosts) EXPECT_EQ(NetUPnP::IsOnOwnNetwork(url, "127.0.0.1"), own) << url;
    EXPECT_TRUE(NetUPnP::IsOnOwnNetwork("http://10.9.8.1/x", "10.9.8.77")) << "an address on no interface: its /24";
    EXPECT_FALSE(NetUPnP::IsOnOwnNetwork("http://10.9.7.1/x", "10.9.8.77"));
}

// The HTTP answers of a gateway, as they arrive whole: bodies by length, chunked or up to
// the end, and answers that are cut short or malformed.
TEST_F(NetUPnPMappingTest, GatewayAnswersAreReadWholeOrRefused) {
    struct Case {
        const char* name;
        std::string answer;
        bool completed;
        int32_t status;
        std::string body;
    };
    // A declared length cuts off what follows it: 3 of abcdef gives abc. Chunks are joined, 3 and
    // 2 bytes giving abcde, and a 500 still counts as completed. In the wrapping row the size is
    // 2^64 - 20: the size line with its CRLF takes 18 bytes and the CRLF after a chunk 2, so an
    // unchecked 64-bit sum lands on the start of the same size line and the reading would not end.
    const std::vector<Case> cases = {
        {"a length", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", true, 200, "abc"},
        {"up to the end", "HTTP/1.0 200 OK\r\n\r\nxyz", true, 200, "xyz"},
        {"chunked", "HTTP/1.1 500 Internal\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", true,
         500, "abcde"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nabc", false, 200, ""},
        {"a chunk beyond the answer", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nabc\r\n", false, 200, ""},
        // A size that, added to the position, wraps around to the size line itself.
        {"a chunk size near the largest number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffec\r\nabc\r\n0\r\n\r\n", false, 200, ""},
        {"no head", "HTTP/1.1 200 OK\r\n", false, 0, ""},
        {"no status code", "HTTP/1.1 OK\r\n\r\n", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetHttpResult result;
        NetHttpClient::ParseAnswer(c.answer, result);
        EXPECT_EQ(result.completed, c.completed) << result.error;
        // For a refused answer just the refusal counts; its status and body are not compared.
        if (c.completed) {
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.body, c.body);
        }
    }
}

TEST_F(NetUPnPMappingTest, MappingSoapOnTheWireAndRemoval) {
    VelmoraUPnP::FakeGateway gateway;
    ASSERT_TRUE(gateway.Start());
    Responder responder({AnswerFor(gateway)});
    SearchAt(responder);
    auto upnp = Discovered(gateway);
    // OpenPort writes the port that was really mapped here, which may differ from the one asked
    // for.
    int32_t external = 0;
    ASSERT_TRUE(upnp->OpenPort(19738, true, external));
    EXPECT_EQ(external, 19738);
    ASSERT_EQ(gateway.Actions().size(), 1u);
    const auto add = gateway.Actions()[0];
    EXPECT_EQ(add.soapAction, "\"urn:schemas-upnp-org:service:WANIPConnection:1#AddPortMapping\"");
    EXPECT_EQ(add.contentType, "text/xml; charset=\"utf-8\"");
    // The body is compared whole, so the order of the arguments counts as well. The ampersand of
    // the game ID appears as an entity, and the internal client is the address from
    // getPrivateIPFun. The lease is sent in seconds, though the setting is in milliseconds.
    EXPECT_EQ(add.body,
              "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:AddPortMapping "
              "xmlns:u=\"urn:schemas-upnp-org:service:WANIPConnection:1\"><NewRemoteHost></NewRemoteHost>"
              "<NewExternalPort>19738</NewExternalPort><NewProtocol>UDP</NewProtocol><NewInternalPort>19738"
              "</NewInternalPort><NewInternalClient>127.0.0.1</NewInternalClient><NewEnabled>1</NewEnabled>"
              "<NewPortMappingDescription>Galeborn&amp;Co</NewPortMappingDescription><NewLeaseDuration>120"
              "</NewLeaseDuration></u:AddPortMapping></s:Body></s:Envelope>");
    EXPECT_EQ(gateway.Mappings(), (std::map<int32_t, int32_t>{{19738, 19738}}));

    EXPECT_EQ(upnp->GetExternalIP(), "203.0.113.7");
    EXPECT_EQ(upnp->GetExternalIP(), "203.0.113.7");
    // One AddPortMapping and one request for the address: the second GetExternalIP was answered
    // from memory.
    EXPECT_EQ(gateway.Actions().size(), 2u) << "the external address is asked once per network";

    EXPECT_TRUE(upnp->ClosePort(19738, true));
    EXPECT_TRUE(gateway.Mappings().empty());
    EXPECT_EQ(gateway.Actions().back().name, "DeletePortMapping");
    // The gateway no longer has the mapping, so a second removal reports failure.
    EXPECT_FALSE(upnp->ClosePort(19738, true)) << "nothing left to remove";
}

TEST_F(NetUPnPMappingTest, ConflictsMoveThePortAndPermanentLeasesAreNeverRenewed) {
    struct Case {
        // With 2 the gateway refuses two attempts and the third succeeds; with -1 it refuses them
        // all, and OpenPort gives up after the fifth.
        int32_t conflicts;
        bool opened;
        size_t attempts;
    };
    for (const Case c : {Case{2, true, 3}, Case{-1, false, 5}}) {
        // Each round has a new gateway on its own port, so the control URL cached in the round
        // before must be dropped.
        NetUPnP::ResetForTests();
        VelmoraUPnP::FakeGatewayOptions options;
        options.conflicts = c.conflicts;
        VelmoraUPnP::FakeGateway gateway(options);
        ASSERT_TRUE(gateway.Start());
        Responder responder({AnswerFor(gateway)});
        SearchAt(responder);
        auto upnp = Discovered(gateway);
        int32_t external = -1;
        EXPECT_EQ(upnp->OpenPort(19738, true, external), c.opened);
        const auto actions = gateway.Actions();
        ASSERT_EQ(actions.size(), c.attempts);
        std::vector<int32_t> ports;
        // The ports tried are read out of the requests, since OpenPort reports just the final one.
        for (const auto& a : actions) ports.push_back(std::atoi(VelmoraUPnP::FakeGateway::Argument(a.body, "NewExternalPort").c_str()));
        EXPECT_EQ(ports[0], 19738);
        // The second attempt jumps by a drawn distance of 500 to 999 plus the step of 23, and
        // later ones add 23 each. A draw of 700 gives 19738, 20461, 20484, 20507 and 20530.
        const int32_t drawn = ports[1] - 19738 - 23;
        EXPECT_GE(drawn, 500);
        EXPECT_LT(drawn, 1000);
        for (size_t i = 2; i < ports.size(); ++i) EXPECT_EQ(ports[i], ports[i - 1] + 23);
        // Starts at -1, so a 0 after a failure shows that OpenPort wrote it.
        EXPECT_EQ(external, c.opened ? ports.back() : 0);
    }

    NetUPnP::ResetForTests();
    VelmoraUPnP::FakeGatewayOptions permanent;
    // This gateway turns down a lease with an end, so the first request fails and is repeated with
    // duration 0, which makes two actions for one OpenPort.
    permanent.onlyPermanent = true;
    VelmoraUPnP::FakeGateway gateway(permanent);
    ASSERT_TRUE(gateway.Start());
    Responder responder({AnswerFor(gateway)});
    SearchAt(responder);
    NetConfig::upnpLeaseTimeMs = 2000;
    ASSERT_TRUE(QorNet::CreateInstance(false));
    auto upnp = Discovered(gateway);
    int32_t external = 0;
    EXPECT_TRUE(upnp->OpenPort(19740, true, external));
    EXPECT_TRUE(upnp->IsPermanentLease());
    ASSERT_EQ(gateway.Actions().size(), 2u);
    EXPECT_EQ(VelmoraUPnP::FakeGateway::Argument(gateway.Actions()[0].body, "NewLeaseDuration"), "2");
    EXPECT_EQ(VelmoraUPnP::FakeGateway::Argument(gateway.Actions()[1].body, "NewLeaseDuration"), "0")
        << "725 turns the lease permanent and the mapping is asked again at once";
    // Three quarters of the 2-second lease are 1500 ms, so a renewal would be due by now, and Step
    // gives it the chance to run.
    Sleep(1600);
    upnp->Step();
    // A renewal might be sent from another thread; this leaves time for it to reach the gateway
    // before the actions are counted.
    Sleep(100);
    EXPECT_EQ(gateway.Actions().size(), 2u) << "a permanent mapping is not renewed";
    QorNet::DestroyInstance();
}

TEST_F(NetUPnPMappingTest, TheLeaseIsRenewedByATaskAfterThreeQuartersOfIt) {
    VelmoraUPnP::FakeGateway gateway;
    ASSERT_TRUE(gateway.Start());
    Responder responder({AnswerFor(gateway)});
    SearchAt(responder);
    NetConfig::upnpLeaseTimeMs = 4000;
    ASSERT_TRUE(QorNet::CreateInstance(false));
    auto upnp = Discovered(gateway);
    int32_t external = 0;
    ASSERT_TRUE(upnp->OpenPort(19742, true, external));
    const auto opened = Clock::now();
    // Steps the object until a second action arrives. The limit of 6 seconds lies well past the 3
    // at which the renewal is due, and the assertion below reports one that never came.
    for (;;) {
        upnp->Step();
        if (gateway.Actions().size() > 1) break;
        if (Clock::now() - opened > std::chrono::seconds(6)) break;
        Sleep(10);
    }
    const auto renewedAfter = Clock::now() - opened;
    ASSERT_EQ(gateway.Actions().size(), 2u);
    // Three quarters of 4000 ms are 3000. The clock here starts only after the discovery and the
    // first mapping, so the measured time is a little shorter, and 100 ms are allowed for that.
    EXPECT_GE(renewedAfter, std::chrono::milliseconds(2900)) << "not before 0.75 of the lease since discovery began";
    // The renewal asks for the same external port, so peers that know the address can keep using
    // it.
    EXPECT_EQ(VelmoraUPnP::FakeGateway::Argument(gateway.Actions()[1].body, "NewExternalPort"), "19742");
    QorNet::DestroyInstance();
}

TEST_F(NetUPnPMappingTest, ASessionMapsItsPortTakesTheGatewayAddressAndRemovesTheMapping) {
    VelmoraUPnP::FakeGateway gateway;
    ASSERT_TRUE(gateway.Start());
    Responder responder({AnswerFor(gateway)});
    SearchAt(responder);
    ASSERT_TRUE(QorNet::CreateInstance(false));
    QorNet* facade = QorNet::instance.load();
    NetCreateSessionParams params;
    // The session really binds this port, so a free one is taken instead of a fixed number that
    // another process might hold.
    params.gamePort = FreePort();
    params.openUPnP = true;
    // The public address lookup, the master server and the LAN broadcast are switched off, so the
    // session has UPnP alone to learn its public address from.
    params.getPublicAddress = false;
    params.registerOnMasterServer = false;
    params.broadcastSessionOnLAN = false;
    params.localPlayerName = "host";
    auto session = facade->CreateSession(params);
    ASSERT_TRUE(session);
    // The session does its mapping on its socket thread, so the log is polled, with time for a
    // whole discovery.
    EXPECT_TRUE(WaitFor([&] { return log.HasLineContaining("NetSession.SocketThread: publicIP from UPnP used=203.0.113.7:" +
                                                            std::to_string(params.gamePort)); },
                        5000));
    EXPECT_EQ(gateway.Mappings(), (std::map<int32_t, int32_t>{{params.gamePort, params.gamePort}}));
    session->Destroy();
    // Polled as well, because the mapping may still exist when Destroy returns.
    EXPECT_TRUE(WaitFor([&] { return gateway.Mappings().empty(); }, 3000)) << "the mapping goes with the session";
    // The session is released before the instance that created it is destroyed.
    session.reset();
    QorNet::DestroyInstance();
}


// ---- A real gateway: Debian's miniupnpd in a network namespace ----

bool Installed(const char* path) { return ::access(path, X_OK) == 0; }

// The listing `upnpc -l` gives of the gateway described at `location`.
std::string UpnpcList(const std::string& location) {
    std::string out;
    // Error output is merged into the text, and if the pipe cannot be opened the result is empty,
    // so a search for an entry just finds nothing.
    if (FILE* pipe = ::popen(("upnpc -u " + location + " -l 2>&1").c_str(), "r")) {
        // A longer line arrives in pieces, which are joined again as they are appended, so an
        // entry is found even across a cut.
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) out += line;
        ::pclose(pipe);
    }
    return out;
}

// The client side, inside its namespace: discover, map, read the external address, delete.
void GatewayClientBody(const std::function<void(const std::string&)>& report) {
    // Runs outside the fixtures, so it sets up the library by itself. Its lines are read one by
    // one by the test below, so their order and wording must match the expectations there.
    VelmoraInitialize::Initialize();
    // The client's address inside its namespace. It becomes the internal client of the mapping,
    // and the gateway's configuration allows mappings for its network.
    NetUdpSocket::getPrivateIPFun = [] { return std::string("10.231.0.2"); };
    NetConfig::upnpDiscoverTimeoutMs = 6000;
    NetConfig::gameID = "GalebornTest";
    auto upnp = std::make_shared<NetUPnP>();
    if (!upnp->DiscoverUPnP([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }, nullptr)) {
        // Reported before leaving, so the test fails with a reason instead of waiting for a line
        // that does not come.
        report("not found");
        return;
    }
    report("found " + upnp->GetServiceUrl());
    // The address of the description, which is what upnpc expects after -u.
    const std::string location = NetConfig::GetUPnPLastServiceUrl();
    int32_t external = 0;
    report(upnp->OpenPort(19800, true, external) ? "mapped " + std::to_string(external) : "not mapped");
    report("external " + upnp->GetExternalIP());
    // The form in which upnpc lists a mapping: protocol, external port, then the internal address
    // and port.
    const std::string entry = "UDP 19800->10.231.0.2:19800";
    report(std::string("listed ") + (UpnpcList(location).find(entry) != std::string::npos ? "yes" : "no"));
    report(std::string("closed ") + (upnp->ClosePort(19800, true) ? "yes" : "no"));
    report(std::string("listed after ") + (UpnpcList(location).find(entry) != std::string::npos ? "yes" : "no"));
}

TEST(NetUPnPGatewayTest, MiniupnpdInANamespaceMapsShowsAndRemovesThePort) {
    for (const char* tool : {"/usr/sbin/miniupnpd", "/usr/bin/upnpc", "/usr/sbin/nft"})
        if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    NetNamespaceTest::NamespacePair pair;
    // Creating namespaces needs rights that a machine may not grant, so this skips the test
    // instead of failing it.
    if (!pair.ready) GTEST_SKIP() << pair.reason;
    const std::string gatewayNs = pair.names[0];
    // At most five digits, so names such as vx12345 stay below the 15 characters Linux allows for
    // an interface, and runs side by side rarely share a name.
    const std::string id = std::to_string(::getpid() % 100000);
    const std::string external = "vx" + id, externalPeer = "vy" + id;
    const std::string dir = ::testing::TempDir();
    const std::string rules = dir + "/miniupnpd" + id + ".nft", conf = dir + "/miniupnpd" + id + ".conf",
                      pidFile = dir + "/miniupnpd" + id + ".pid";
    {
        std::FILE* f = std::fopen(rules.c_str(), "w");
        ASSERT_TRUE(f);
        // The base chains hook into the packet path and jump to the miniupnpd chains, which start
        // empty. They are loaded before the daemon starts, because it puts its rules into them.
        std::fputs("table inet filter {\n"
                   "  chain forward { type filter hook forward priority 0; policy accept; jump miniupnpd; }\n"
                   "  chain miniupnpd { }\n"
                   "  chain prerouting { type nat hook prerouting priority -100; policy accept; jump prerouting_miniupnpd; }\n"
                   "  chain postrouting { type nat hook postrouting priority 100; policy accept; jump postrouting_miniupnpd; }\n"
                   "  chain prerouting_miniupnpd { }\n"
                   "  chain postrouting_miniupnpd { }\n"
                   "}\n",
                   f);
        std::fclose(f);
        f = std::fopen(conf.c_str(), "w");
        ASSERT_TRUE(f);
        // An address outside the reserved ranges, which miniupnpd refuses as an external
        // address; the namespace reaches nothing beyond itself.
        std::fputs(("ext_ifname=" + external + "\nlistening_ip=" + pair.names[0] + "v\nhttp_port=5555\n"
                    "enable_upnp=yes\nenable_natpmp=no\nsecure_mode=yes\nsystem_uptime=yes\nforce_igd_desc_v1=yes\n"
                    "uuid=3a4c2f7e-1f77-4c4b-9a6e-2b1d8e1f0a01\n"
                    "allow 1024-65535 10.231.0.0/24 1024-65535\ndeny 0-65535 0.0.0.0/0 0-65535\n")
                       .c_str(),
                   f);
        std::fclose(f);
    }
    // The order matters: the veth pair must exist before it gets an address, and both ends must be
    // up for the link to have a carrier. The address given here is the one the client should later
    // report as external.
    for (const std::string& step : {"ip -n " + gatewayNs + " link add " + external + " type veth peer name " + externalPeer,
                                    "ip -n " + gatewayNs + " addr add 45.33.0.1/24 dev " + external,
                                    "ip -n " + gatewayNs + " link set " + external + " up",
                                    "ip -n " + gatewayNs + " link set " + externalPeer + " up",
                                    "ip netns exec " + gatewayNs + " nft -f " + rules}) {
        // The output is discarded, so the skip message names the step that failed.
        if (std::system((step + " >/dev/null 2>&1").c_str()) != 0) GTEST_SKIP() << "\"" << step << "\" failed here";
    }
    const pid_t daemon = ::fork();
    if (daemon == 0) {
        // Sends the daemon's output to /dev/null, so it does not mix with the test's. The child
        // leaves through exec or _exit and so never runs the test program's exit handlers or
        // flushes its copied buffers.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("ip", "ip", "netns", "exec", gatewayNs.c_str(), "miniupnpd", "-d", "-f", conf.c_str(), "-P",
                 pidFile.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(daemon, 0);
    // Stops and reaps the daemon on every way out of the test, a failed assertion included. It is
    // declared before the client, so it is destroyed after it, and the gateway stays up while the
    // client runs. The -d flag keeps miniupnpd in the foreground and ip replaces itself with it,
    // so the forked pid is the daemon's.
    struct Stop {
        pid_t pid;
        ~Stop() {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    } stop{daemon};

    NetNamespaceTest::NamespaceChild client(pair.names[1], GatewayClientBody);
    // Longer than the client's discovery timeout of 6 seconds, so a failed discovery still arrives
    // as a line.
    const auto found = client.Line(9000);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, "found http://10.231.0.1:5555/ctl/IPConn");
    EXPECT_EQ(client.Line(5000), std::optional<std::string>("mapped 19800"));
    EXPECT_EQ(client.Line(5000), std::optional<std::string>("external 45.33.0.1"));
    // The listings get more time than the other steps, because the client runs upnpc as a separate
    // program for them.
    EXPECT_EQ(client.Line(8000), std::optional<std::string>("listed yes")) << "upnpc -l shows the live mapping";
    EXPECT_EQ(client.Line(5000), std::optional<std::string>("closed yes"));
    EXPECT_EQ(client.Line(8000), std::optional<std::string>("listed after no"));
}

}  // namespace
