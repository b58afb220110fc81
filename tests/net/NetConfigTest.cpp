// The network settings: protocol versions, the stored UPnP service address and the traffic
// line on the developer console.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "net/NetUdpSocket.h"

using namespace Velmora;

namespace {

// A preference store and a console line behind the library's hooks.
class NetConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a clean state, so that an address or pending change left by an earlier test
        // cannot show up in this one.
        NetConfig::ResetForTests();
        NetHooks::getStoredString = [this](const std::string& key) {
            // A key that was never stored reads as an empty string. The search stops at the
            // earliest entry while the write hook appends, so a later write of the same key does
            // not change what is read back.
            const auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& e) { return e.first == key; });
            return it == stored.end() ? std::string() : it->second;
        };
        NetHooks::setStoredString = [this](const std::string& key, const std::string& value) {
            // Kept apart from stored, so that a test can seed the store by hand without it
            // counting as a write by the library.
            writes.emplace_back(key, value);
            stored.emplace_back(key, value);
        };
        NetHooks::saveStored = [this] { ++saves; };
        NetHooks::setDevConsoleLogLine = [this](const std::string& line) { consoleLines.push_back(line); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they have to go before it is destroyed.
        NetHooks::ResetForTests();
        NetConfig::ResetForTests();
        NetConfig::gameProtocolVersion = 0;
        NetConfig::gameProtocolVersionOnLAN = 0;
        NetConfig::debugPacketsStats = false;
    }

    std::vector<std::pair<std::string, std::string>> stored;
    std::vector<std::pair<std::string, std::string>> writes;
    int saves = 0;
    std::vector<std::string> consoleLines;
};

}  // namespace

TEST_F(NetConfigTest, ProtocolVersionsPutTheGameVersionInTheUpperHalf) {
    // The last two rows cover the sign: -1 gives 0xFFFF0001, which is -65535 as a signed number,
    // and the 1 in the lower half must survive it.
    const struct {
        int16_t game;
        int32_t expected;
    } cases[] = {
        {0, 1},
        {5, 5 * 65536 + 1},
        {-1, static_cast<int32_t>(0xFFFF0001u)},  // top bit set: a negative result, lower half 1
        {INT16_MIN, static_cast<int32_t>(0x80000001u)},
    };
    for (const auto& c : cases) {
        NetConfig::gameProtocolVersion = c.game;
        NetConfig::gameProtocolVersionOnLAN = c.game;
        EXPECT_EQ(NetConfig::GetProtocolVersion(), c.expected);
        EXPECT_EQ(NetConfig::GetProtocolVersionOnLAN(), c.expected);
    }
    // 5 gives 327681 and 6 gives 393217, so a getter that read the other field would be caught.
    NetConfig::gameProtocolVersion = 5;
    NetConfig::gameProtocolVersionOnLAN = 6;  // the two versions are independent
    EXPECT_EQ(NetConfig::GetProtocolVersion(), 5 * 65536 + 1);
    EXPECT_EQ(NetConfig::GetProtocolVersionOnLAN(), 6 * 65536 + 1);
}

TEST_F(NetConfigTest, InitializeLoadsTheStoredServiceAddress) {
    NetConfig::Initialize();
    EXPECT_EQ(NetConfig::GetUPnPLastServiceUrl(), "");
    stored.emplace_back("Net_LastServiceUrl", "http://192.168.1.1:5000/ctl/IPConn");
    NetConfig::Initialize();
    EXPECT_EQ(NetConfig::GetUPnPLastServiceUrl(), "http://192.168.1.1:5000/ctl/IPConn");
    NetConfig::Step();
    EXPECT_TRUE(writes.empty());  // loading is not a change

    // The address loaded above is still set at this point, so initializing without a store must
    // clear it and not merely leave it alone.
    NetHooks::getStoredString = nullptr;  // no store at all
    NetConfig::Initialize();
    EXPECT_EQ(NetConfig::GetUPnPLastServiceUrl(), "");
}

TEST_F(NetConfigTest, AnAddressSetOnAWorkerIsStoredOnceByTheNextStep) {
    std::thread worker([] {
        NetConfig::SetUPnPLastServiceUrl("http://10.0.0.1/first");
        NetConfig::SetUPnPLastServiceUrl("http://10.0.0.1/second");
    });
    // Joining first means both calls have finished before the test thread looks at the vectors,
    // which have no lock.
    worker.join();
    EXPECT_TRUE(writes.empty());  // nothing is stored off the game thread
    NetConfig::Step();
    // Two changes before a step collapse into one write and one save, and the last value wins.
    EXPECT_EQ(writes, (std::vector<std::pair<std::string, std::string>>{{"Net_LastServiceUrl", "http://10.0.0.1/second"}}));
    EXPECT_EQ(saves, 1);
    // The first step used up the pending change, so this one must neither write nor save.
    NetConfig::Step();
    EXPECT_EQ(writes.size(), 1u);
    EXPECT_EQ(saves, 1);
}

TEST_F(NetConfigTest, TrafficLineOnlyWhenPacketStatsAreOn) {
    NetConfig::Step();
    EXPECT_TRUE(consoleLines.empty());

    NetConfig::debugPacketsStats = true;
    NetUdpSocket::statsReceivedBytesPerSec = 120;
    NetUdpSocket::statsReceivedBytesTotal = 4500;
    NetUdpSocket::statsSendBytesPerSec = 80;
    NetUdpSocket::statsSendBytesTotal = 3000;
    NetConfig::Step();
    // The counters are static and would carry over into later tests. The line has already been
    // captured, so clearing them does not affect the check below.
    NetUdpSocket::statsReceivedBytesPerSec = 0;
    NetUdpSocket::statsReceivedBytesTotal = 0;
    NetUdpSocket::statsSendBytesPerSec = 0;
    NetUdpSocket::statsSendBytesTotal = 0;
    // Comparing the whole vector also proves that the first step, with the statistics off, added
    // no line. The 15 trailing spaces are part of the expected text.
    EXPECT_EQ(consoleLines, std::vector<std::string>{"Received: 120 B/s | total: 4500  ||  Send: 80 B/s | total: 3000" +
                                                     std::string(15, ' ')});
}
