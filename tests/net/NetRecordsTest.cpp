// The address, player and session-info records: wire layouts, copies, text forms and
// the choice of end points; and the parameter records' defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "NetLogCapture.h"
#include "net/NetAddress.h"
#include "net/NetByteStream.h"
#include "net/NetConfig.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetEndPoint.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetLANDiscoveryParams.h"
#include "net/NetPlayer.h"
#include "net/NetSessionInfo.h"

using namespace Velmora;
using Bytes = std::vector<uint8_t>;

namespace {

// Adds to the end of out, so the order of the calls in a test is the order of the fields on the
// wire.
void Append(Bytes& out, const Bytes& more) {
    for (uint8_t b : more) out.push_back(b);
}

// A string travels as a 4-byte little-endian length followed by its characters, with no
// terminator: "BB" gives 2, 0, 0, 0, 'B', 'B'. Only the lowest length byte is filled in, so the
// text must stay below 256 bytes.
Bytes Str(const std::string& text) {
    Bytes out = {static_cast<uint8_t>(text.size()), 0, 0, 0};
    for (char c : text) out.push_back(static_cast<uint8_t>(c));
    return out;
}

// 192.168.1.5:19738 / 203.0.113.7:19740, from UPnP, port-restricted.
NetAddress SampleAddress() {
    // The public port differs from the private one, so a mix-up of the two shows in the
    // comparisons.
    return NetAddress("192.168.1.5", 19738, "203.0.113.7", 19740, true, NatType::PortRestricted);
}

// Written by hand rather than with NetByteStream, so that it checks the stream independently. Both
// ports are little-endian: 19738 is 0x4D1A and goes out as 1A, 4D. The record is 36 bytes long: 15
// for each address string, 2 for each port, then one byte each for the UPnP mark and the NAT type.
Bytes SampleAddressWire() {
    Bytes wire = Str("192.168.1.5");
    Append(wire, {0x1A, 0x4D});  // 19738
    Append(wire, Str("203.0.113.7"));
    Append(wire, {0x1C, 0x4D, 1, 3});  // 19740, from UPnP, PortRestricted
    return wire;
}

// Gives the bytes of one record written to a fresh stream, ready to compare with a hand-built
// layout. The parameter is a non-const reference, so pass a named object, not a temporary.
template <class R>
Bytes WireOf(R& record) {
    NetByteStream stream;
    stream.Write(record);
    return stream.CloneData();
}

// Turns a null end point into "none", so that the tables below can state a missing end point as
// text.
std::string Text(const std::shared_ptr<NetEndPoint>& endPoint) { return endPoint ? endPoint->ToString() : "none"; }

}  // namespace

// Writing and reading are each checked against the hand-built bytes. A round trip alone would
// still pass if both sides had the same mistake, such as two swapped fields.
TEST(NetAddress, WireLayoutAndRoundTrip) {
    NetAddress address = SampleAddress();
    EXPECT_EQ(WireOf(address), SampleAddressWire());

    NetByteStream in(SampleAddressWire());
    const NetAddress back = in.Read<NetAddress>();
    EXPECT_TRUE(back.IsEqual(address));
    // IsEqual does not look at the UPnP mark and the NAT type, so they need checks of their own.
    EXPECT_TRUE(back.publicIPfromUPnP);
    EXPECT_EQ(back.publicNatType, NatType::PortRestricted);
    // Nothing may be left over, otherwise the next record in the same stream would start at the
    // wrong byte.
    EXPECT_EQ(in.GetLeftReadLength(), 0);
}

// 65535 is the largest value that fits and would come back as -1 if the port were read as signed.
// 70000 does not fit and comes back as 4464.
TEST(NetAddress, PortsTravelAsUnsigned16Bits) {
    NetAddress address("10.0.0.1", 65535, "10.0.0.2", 70000);  // 70000 keeps its low 16 bits
    NetByteStream stream;
    stream.Write(address);
    const NetAddress back = stream.Read<NetAddress>();
    EXPECT_EQ(back.privatePort, 65535);
    EXPECT_EQ(back.publicPort, 70000 - 65536);
}

TEST(NetAddress, TruncatedRecordKeepsWhatWasThere) {
    NetLogCapture log;
    Bytes wire = SampleAddressWire();
    // Leaves 33 of the 36 bytes: two strings and the private port take 32, and the last one is
    // 0x1C, the low byte of 19740.
    wire.resize(wire.size() - 3);  // one byte of the public port is left, the flags are missing
    NetByteStream in(wire);
    const NetAddress back = in.Read<NetAddress>();
    EXPECT_EQ(back.privateIP, "192.168.1.5");
    EXPECT_EQ(back.privatePort, 19738);
    EXPECT_EQ(back.publicIP, "203.0.113.7");
    // A port needs two bytes, so the single one left is not used as a partial value and the port
    // reads as 0.
    EXPECT_EQ(back.publicPort, 0);
    // The short port read left the cursor in place, so the UPnP mark takes that byte.
    EXPECT_TRUE(back.publicIPfromUPnP);
    EXPECT_EQ(back.publicNatType, NatType::PublicAddress);
    // One error for the public port and one for the NAT type, which finds no byte left. The UPnP
    // mark reads 0x1C as true and logs nothing.
    EXPECT_EQ(log.Errors().size(), 2u);
}

// A missing half leaves out its port and the slash as well, so a lone public address looks the
// same as a lone private one.
TEST(NetAddress, ToStringForms) {
    EXPECT_EQ(NetAddress().ToString(), "");
    EXPECT_EQ(NetAddress("192.168.1.5", 19738, "", 0).ToString(), "192.168.1.5:19738");
    EXPECT_EQ(NetAddress("", 0, "203.0.113.7", 19740).ToString(), "203.0.113.7:19740");
    EXPECT_EQ(SampleAddress().ToString(), "192.168.1.5:19738/203.0.113.7:19740");
}

// Text without a colon is refused silently, while a colon followed by a bad port is also logged.
// Anything after a second colon is ignored. A port must be a number to its end and fit its type,
// so "12x" and 99999999999 both fail.
TEST(NetAddress, GetIPPortFromString) {
    const struct {
        const char* text;
        bool ok;
        const char* ip;
        int32_t port;
        bool logsError;
    } cases[] = {
        {"10.0.0.7:19738", true, "10.0.0.7", 19738, false},
        {"10.0.0.7:19738:5", true, "10.0.0.7", 19738, false},
        {"10.0.0.7", false, "", 0, false},
        {"", false, "", 0, false},
        {"10.0.0.7:", false, "", 0, true},
        {"10.0.0.7:port", false, "", 0, true},
        {"10.0.0.7:12x", false, "", 0, true},
        {"10.0.0.7:99999999999", false, "", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each row, so that the error count belongs to this row alone.
        NetLogCapture log;
        // The starting values differ from every expected result, which shows that a failed parse
        // resets both outputs to "" and 0 instead of leaving them alone.
        std::string ip = "old";
        int32_t port = 1;
        EXPECT_EQ(NetAddress::GetIPPortFromString(c.text, ip, port), c.ok);
        EXPECT_EQ(ip, c.ip);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(log.Errors().size(), c.logsError ? 1u : 0u);
    }
}

// A public address equal to the private one in both IP and port replaces it: the private half is
// emptied and a single end point remains. If only the port differs, as with 19739 and 19738, both
// halves stay.
TEST(NetAddress, SetPublicAddress) {
    NetAddress same("10.0.0.5", 19738, "", 0);
    same.SetPublicAddress("10.0.0.5", 19738);
    EXPECT_EQ(same.ToString(), "10.0.0.5:19738");
    EXPECT_TRUE(same.privateIP.empty());
    EXPECT_EQ(same.privatePort, 0);

    NetAddress otherPort("10.0.0.5", 19739, "", 0);
    otherPort.SetPublicAddress("10.0.0.5:19738", true, NatType::Symmetric);
    EXPECT_EQ(otherPort.ToString(), "10.0.0.5:19739/10.0.0.5:19738");
    EXPECT_TRUE(otherPort.publicIPfromUPnP);
    EXPECT_EQ(otherPort.publicNatType, NatType::Symmetric);

    NetLogCapture log;
    NetAddress unchanged = SampleAddress();
    // Text that cannot be parsed must leave the whole record as it was, including the UPnP mark,
    // which is checked separately because IsEqual skips it.
    unchanged.SetPublicAddress("no colon");
    unchanged.SetPublicAddress("1.2.3.4:bad");
    EXPECT_TRUE(unchanged.IsEqual(SampleAddress()));
    EXPECT_TRUE(unchanged.publicIPfromUPnP);
}

// The record b is built without the last two arguments and still equals a, while a changed public
// port alone breaks equality.
TEST(NetAddress, IsEqualIgnoresTheUPnPMarkAndNatType) {
    NetAddress a = SampleAddress();
    NetAddress b("192.168.1.5", 19738, "203.0.113.7", 19740);
    EXPECT_TRUE(a.IsEqual(b));
    b.publicPort = 1;
    EXPECT_FALSE(a.IsEqual(b));
    NetAddress c;
    c.Copy(a);
    EXPECT_TRUE(c.IsEqual(a));
    // Copy carries the NAT type too, which the IsEqual check above could not show.
    EXPECT_EQ(c.publicNatType, NatType::PortRestricted);
}

// The layout is a 2-byte id, the server mark, the name, the account id and clan id with 4 bytes
// each, the clan tag, a 4-byte count with that many strings, and last the connecting address.
// Numbers are little-endian, so clan id 0x01020304 goes out as 4, 3, 2, 1.
TEST(NetPlayer, WireLayoutAndRoundTrip) {
    NetPlayer player(nullptr, 3, true, true, "Anne", 77, 0x01020304u, "BB", {"x", "yz"});
    player.InitConnectingAddress(SampleAddress());
    // The sample of 50 must not show up in the bytes.
    player.AddRTTProbe(50);

    Bytes wire = {3, 0, 1};
    Append(wire, Str("Anne"));
    Append(wire, {77, 0, 0, 0, 4, 3, 2, 1});
    Append(wire, Str("BB"));
    Append(wire, {2, 0, 0, 0});
    Append(wire, Str("x"));
    Append(wire, Str("yz"));
    Append(wire, SampleAddressWire());
    EXPECT_EQ(WireOf(player), wire);

    NetByteStream in(wire);
    const NetPlayer back = in.Read<NetPlayer>();
    EXPECT_EQ(back.GetPlayerID(), 3);
    EXPECT_TRUE(back.IsServer());
    EXPECT_EQ(back.GetName(), "Anne");
    EXPECT_EQ(back.GetPlayerAccountUID(), 77u);
    EXPECT_EQ(back.GetPlayerClanId(), 0x01020304u);
    EXPECT_EQ(back.GetPlayerClanTag(), "BB");
    EXPECT_EQ(back.GetCustomParams(), (std::vector<std::string>{"x", "yz"}));
    EXPECT_TRUE(back.GetConnectingAddress().IsEqual(SampleAddress()));
    EXPECT_FALSE(back.IsLocal());  // local state does not travel
    // Ping samples do not travel, so the player read back gives 200, the value reported without
    // samples, and not the 50 of the sender.
    EXPECT_EQ(back.GetRTT(), 200);
    EXPECT_EQ(in.GetLeftReadLength(), 0);
}

// Two of the four account id bytes are present. They are not taken as a partial 5: the id reads as
// 0, and the fields after it end up empty.
TEST(NetPlayer, TruncatedRecordTakesDefaultsForTheMissingFields) {
    NetLogCapture log;
    Bytes wire = {9, 0, 1};
    Append(wire, Str("Bo"));
    Append(wire, {5, 0});  // the account id is cut short; nothing follows
    NetByteStream in(wire);
    const NetPlayer back = in.Read<NetPlayer>();
    EXPECT_EQ(back.GetPlayerID(), 9);
    EXPECT_TRUE(back.IsServer());
    EXPECT_EQ(back.GetName(), "Bo");
    EXPECT_EQ(back.GetPlayerAccountUID(), 0u);
    EXPECT_TRUE(back.GetPlayerClanTag().empty());
    EXPECT_TRUE(back.GetCustomParams().empty());
    EXPECT_EQ(back.GetConnectingAddress().ToString(), "");
    EXPECT_EQ(back.GetConnectingAddress().publicNatType, NatType::PublicAddress);
    // Checks only that something was logged, since the number of errors depends on how many reads
    // fail after the cut.
    EXPECT_FALSE(log.Errors().empty());
}

// The public address becomes the first end point and the private one the second. If only one is
// present, or both match in IP and port, there is a single end point and the second is null.
TEST(NetPlayer, ConnectingEndPointsPreferThePublicAddress) {
    const struct {
        const char* name;
        NetAddress address;
        const char* first;
        const char* second;
    } cases[] = {
        {"private only", NetAddress("192.168.1.5", 19738, "", 0), "192.168.1.5:19738", "none"},
        {"public and private", NetAddress("192.168.1.5", 19738, "203.0.113.7", 19738), "203.0.113.7:19738",
         "192.168.1.5:19738"},
        {"same text, other port", NetAddress("10.0.0.5", 19739, "10.0.0.5", 19738), "10.0.0.5:19738",
         "10.0.0.5:19739"},
        {"public equals private", NetAddress("10.0.0.5", 19738, "10.0.0.5", 19738), "10.0.0.5:19738", "none"},
        {"public only", NetAddress("", 0, "203.0.113.7", 19740), "203.0.113.7:19740", "none"},
        {"no address", NetAddress(), "none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetPlayer player(nullptr, 1, false, false, "", 0, 0, "", {});
        // Sets both end points first, so that rows expecting "none" prove that the second call
        // clears old ones and does not merely skip them.
        player.InitConnectingAddress(NetAddress("1.1.1.1", 1, "2.2.2.2", 2));  // replaced below
        player.InitConnectingAddress(c.address);
        EXPECT_EQ(Text(player.GetConnectingEndPoint1()), c.first);
        EXPECT_EQ(Text(player.GetConnectingEndPoint2()), c.second);
        EXPECT_TRUE(player.GetConnectingAddress().IsEqual(c.address));
    }
    // The player's own connecting address may be passed back in.
    NetPlayer player;
    player.GetConnectingAddress() = NetAddress("192.168.1.5", 19738, "", 0);
    // The argument refers to the player's own member, so an implementation that cleared the member
    // before reading the argument would lose the address.
    player.InitConnectingAddress(player.GetConnectingAddress());
    EXPECT_EQ(Text(player.GetConnectingEndPoint1()), "192.168.1.5:19738");
}

// Follows a player from candidate end points to the connected one. The overload taking an end
// point replaces only the first candidate and keeps the private one as the second.
TEST(NetPlayer, ConnectingAndConnectedEndPoints) {
    NetPlayer player(nullptr, 2, false, false, "", 0, 0, "", {});
    player.InitConnectingAddress(NetAddress("192.168.1.5", 19738, "203.0.113.7", 19738));
    const auto seen = std::make_shared<NetEndPoint>("203.0.113.7", 20001);
    player.InitConnectingAddress(seen);
    // Compares pointers, so the player must hold the very object passed in and not an equal one.
    EXPECT_EQ(player.GetConnectingEndPoint1(), seen);
    EXPECT_EQ(Text(player.GetConnectingEndPoint2()), "192.168.1.5:19738");

    player.InitConnectedAddress(seen);
    EXPECT_EQ(player.GetConnectedEndPoint(), seen);
    // Connecting drops both candidates.
    EXPECT_EQ(player.GetConnectingEndPoint1(), nullptr);
    EXPECT_EQ(player.GetConnectingEndPoint2(), nullptr);

    // Once connected, a late end point changes nothing.
    player.InitConnectingAddress(std::make_shared<NetEndPoint>("9.9.9.9", 9));
    EXPECT_EQ(player.GetConnectingEndPoint1(), nullptr);
    EXPECT_EQ(player.GetConnectedEndPoint(), seen);
}

// For 100 and 101 the mean is 201 / 2 = 100.5, reported as 100.
TEST(NetPlayer, RttIsTheMeanOfTheLatestSamples) {
    NetPlayer player;
    player.AddRTTProbe(100);
    player.AddRTTProbe(101);
    EXPECT_EQ(player.GetRTT(), 100);  // truncated toward zero

    NetPlayer full;
    // Ten samples fill the list: one of 1000 and nine of 10 give 1090 / 10 = 109. The next sample
    // pushes out the 1000, and the mean falls to 10.
    for (int i = 1; i <= 10; ++i) full.AddRTTProbe(i == 1 ? 1000 : 10);
    EXPECT_EQ(full.GetRTT(), (1000 + 9 * 10) / 10);
    full.AddRTTProbe(10);  // the eleventh sample drops the first
    EXPECT_EQ(full.GetRTT(), 10);

    NetPlayer negative;
    negative.AddRTTProbe(-1);
    negative.AddRTTProbe(-2);
    // The mean is -3 / 2 = -1.5. Truncation gives -1, where rounding down would give -2.
    EXPECT_EQ(negative.GetRTT(), -1);

    NetPlayer large;  // sums beyond 32 bits are exact
    large.AddRTTProbe(2000000000);
    large.AddRTTProbe(2000000000);
    // The sum is 4000000000, above the 32-bit signed limit of 2147483647, so it has to be kept in
    // a wider type.
    EXPECT_EQ(large.GetRTT(), 2000000000);
}

TEST(NetPlayer, DirectConnectionsAndHostMigration) {
    NetPlayer player(nullptr, 4, false, false, "", 0, 0, "", {});
    player.AddPlayerConnectedDirectly(1);
    player.AddPlayerConnectedDirectly(2);
    // Player 1 is added twice on purpose: one removal below must be enough to forget it, and
    // player 2 must stay.
    player.AddPlayerConnectedDirectly(1);
    EXPECT_TRUE(player.IsPlayerConnectedDirectly(1));
    player.OnRemovedPlayer(1);
    EXPECT_FALSE(player.IsPlayerConnectedDirectly(1));
    EXPECT_TRUE(player.IsPlayerConnectedDirectly(2));

    // The argument is the id of the new host. Player 4 becomes the server when it is named and
    // turns back into a client when 5 is named.
    player.OnHostMigrated(4);
    EXPECT_TRUE(player.IsServer());
    player.OnHostMigrated(5);
    EXPECT_TRUE(player.IsClient());
    player.InitConnectedPlayerID(5);
    EXPECT_EQ(player.GetPlayerID(), 5);
}

// The source gets a value for each thing that Copy takes or leaves out, so that an empty result in
// the copy is a real finding.
TEST(NetPlayer, CopyLeavesOutPingSamplesAndLocalAddress) {
    NetPlayer source(nullptr, 7, true, true, "Cy", 1, 2, "T", {"p"});
    source.InitConnectingAddress(NetAddress("192.168.1.5", 19738, "203.0.113.7", 19738));
    source.InitLocalAddress(std::make_shared<NetAddress>(SampleAddress()));
    source.AddPlayerConnectedDirectly(3);
    source.SetIsConnectedDirectlyWithAll(true);
    for (int i = 0; i < 3; ++i) source.AddRTTProbe(40);

    NetPlayer copy;
    // Gives the copy a sample of its own before copying, which the last check of this test relies
    // on.
    copy.AddRTTProbe(1000);
    copy.Copy(source);
    EXPECT_EQ(copy.GetPlayerID(), 7);
    EXPECT_TRUE(copy.IsLocal());
    EXPECT_TRUE(copy.IsServer());
    EXPECT_EQ(copy.GetName(), "Cy");
    EXPECT_EQ(copy.GetCustomParams(), source.GetCustomParams());
    // The RTT value itself is copied, although the samples behind it are not.
    EXPECT_EQ(copy.GetRTT(), 40);
    EXPECT_EQ(copy.GetLastReceiveTimeMs(), source.GetLastReceiveTimeMs());
    EXPECT_TRUE(copy.GetConnectingAddress().IsEqual(source.GetConnectingAddress()));
    // The copy holds its own address: a later change of the source does not reach it.
    source.GetConnectingAddress().SetPublicAddress("198.51.100.9", 4000);
    EXPECT_TRUE(copy.GetConnectingAddress().IsEqual(
        NetAddress("192.168.1.5", 19738, "203.0.113.7", 19738)));
    // The end points are shared pointers to the same object, unlike the address record, which is
    // duplicated.
    EXPECT_EQ(copy.GetConnectingEndPoint1(), source.GetConnectingEndPoint1());  // shared
    EXPECT_TRUE(copy.IsPlayerConnectedDirectly(3));
    EXPECT_TRUE(copy.IsConnectedDirectlyWithAll());
    EXPECT_EQ(copy.GetLocalAddress(), nullptr);
    // The copy kept its own sample list: one new sample of 40 gives (1000 + 40) / 2.
    copy.AddRTTProbe(40);
    // Had the three source samples been copied as well, the mean would be 160 / 4 = 40.
    EXPECT_EQ(copy.GetRTT(), 520);
}

// The host address comes first, then the 2-byte session key, where -3 is 0xFFFD and goes out as
// FD, FF. One byte each follows for the maximum and current player counts, then the two 4-byte
// master server values and the counted strings.
TEST(NetSessionInfo, WireLayoutRoundTripAndIdentity) {
    NetSessionInfo info;
    info.hostAddress = SampleAddress();
    info.sessionKey = -3;
    info.maxPlayersCount = 8;
    info.playersCount = 2;
    info.masterServerSessionID = 0x0A0B0C0Du;
    info.masterServerSessionKey = 5;
    info.customParams = {"mode=1"};

    Bytes wire = SampleAddressWire();
    Append(wire, {0xFD, 0xFF, 8, 2, 0x0D, 0x0C, 0x0B, 0x0A, 5, 0, 0, 0, 1, 0, 0, 0});
    Append(wire, Str("mode=1"));
    EXPECT_EQ(WireOf(info), wire);

    NetByteStream first(wire);
    NetByteStream second(wire);
    const NetSessionInfo a = first.Read<NetSessionInfo>();
    const NetSessionInfo b = second.Read<NetSessionInfo>();
    for (const NetSessionInfo* read : {&a, &b}) {
        EXPECT_TRUE(read->hostAddress.IsEqual(info.hostAddress));
        EXPECT_EQ(read->sessionKey, -3);
        EXPECT_EQ(read->maxPlayersCount, 8);
        EXPECT_EQ(read->playersCount, 2);
        EXPECT_EQ(read->masterServerSessionID, 0x0A0B0C0Du);
        EXPECT_EQ(read->masterServerSessionKey, 5u);
        EXPECT_EQ(read->customParams, info.customParams);
    }
    // localUID identifies the object in this process and is not on the wire, so two reads of the
    // same bytes get different ones.
    EXPECT_NE(a.localUID, b.localUID);
    EXPECT_NE(a.localUID, info.localUID);

    NetSessionInfo copy;
    // Remembered before copying: both Copy and assignment must take over the contents and leave
    // the target's own localUID alone.
    const int32_t ownUID = copy.localUID;
    copy.Copy(info);
    EXPECT_EQ(copy.localUID, ownUID);
    EXPECT_EQ(WireOf(copy), wire);
    copy = a;
    EXPECT_EQ(copy.localUID, ownUID);
    const NetSessionInfo constructed(info);
    // Copy construction also makes a new identity, so a copied info cannot be found by the
    // localUID of its source.
    EXPECT_NE(constructed.localUID, info.localUID);
    EXPECT_EQ(constructed.customParams, info.customParams);
}

// Each record takes the values of NetConfig when it is constructed and keeps them. These expected
// numbers are the library defaults, so a changed default must be changed here as well.
TEST(NetParams, DefaultsComeFromTheSettingsAtConstruction) {
    const NetCreateSessionParams create;
    EXPECT_EQ(create.gamePort, 19738);
    EXPECT_TRUE(create.openUPnP && create.getPublicAddress && create.registerOnMasterServer &&
                create.broadcastSessionOnLAN);
    EXPECT_EQ(create.lanBroadcastLocalPort1, 20740);
    EXPECT_EQ(create.lanBroadcastPort1, 20741);
    EXPECT_EQ(create.lanBroadcastLocalPort2, 20742);
    EXPECT_EQ(create.lanBroadcastPort2, 20743);
    EXPECT_EQ(create.lanBroadcastMulticastGroup2, "239.0.0.1");
    EXPECT_EQ(create.lanBroadcastSendIntervalMs, 500);
    EXPECT_EQ(create.sessionInfo.maxPlayersCount, 4);
    EXPECT_FALSE(create.checkCustomRefuseJoiningPlayerCallback);

    const NetLANDiscoveryParams lanBefore;
    // The settings are static and shared with other tests in the process, so they are saved here
    // and put back before the checks.
    const int32_t savedPort = NetConfig::defaultSessionGamePort;
    const int32_t savedTimeout = NetConfig::defaultLanDiscoveryTimeoutMs;
    NetConfig::defaultSessionGamePort = 30000;
    NetConfig::defaultLanDiscoveryTimeoutMs = 5000;
    const NetCreateSessionParams createAfter;
    const NetLANDiscoveryParams lanAfter;
    NetConfig::defaultSessionGamePort = savedPort;
    NetConfig::defaultLanDiscoveryTimeoutMs = savedTimeout;
    EXPECT_EQ(create.gamePort, 19738);
    // NetConfig holds the old port again by now, so 30000 can only come from the record itself.
    EXPECT_EQ(createAfter.gamePort, 30000);
    EXPECT_EQ(lanBefore.discoveryTimeoutMs, 20000);
    EXPECT_EQ(lanAfter.discoveryTimeoutMs, 5000);
    NetLANDiscoveryParams lanCopy;
    lanCopy.Copy(lanAfter);
    // Copy must carry the stored 5000 over the value that lanCopy took from the restored settings.
    EXPECT_EQ(lanCopy.discoveryTimeoutMs, 5000);
    EXPECT_EQ(lanCopy.lanBroadcastPort2, 20743);
}

// The host address and session key come from the info, and the local settings come from the
// defaults.
TEST(NetParams, JoinParamsTakeTheHostFromTheSessionInfo) {
    NetSessionInfo info;
    info.hostAddress = SampleAddress();
    info.sessionKey = 42;
    const NetJoinSessionParams join(info);
    EXPECT_TRUE(join.hostAddress.IsEqual(info.hostAddress));
    // A copy of the host's address, not a view of it.
    info.hostAddress.SetPublicAddress("198.51.100.9", 4000);
    EXPECT_TRUE(join.hostAddress.IsEqual(SampleAddress()));
    EXPECT_EQ(join.sessionKey, 42);
    EXPECT_EQ(join.localGamePort, 19738);
    EXPECT_TRUE(join.openUPnP && join.getPublicAddress);
    EXPECT_TRUE(join.localPlayerName.empty());
    // A port given as the second argument takes the place of the default 19738.
    EXPECT_EQ(NetJoinSessionParams(info, 19745).localGamePort, 19745);
}
