// The test master server against a raw UDP peer on 127.0.0.1: registration, players count,
// keep-alive and unregistration; the paged list with its have-more flag, game, version and
// filter matching; the replies of each NAT mode (which arrive, from which socket, with which
// address text); the join relay found by session key; a server of another version.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "MasterServer.h"
#include "net/NetSocketTestSupport.h"
#include "net/NetAddress.h"
#include "net/NetByteStream.h"
#include "net/NetSessionInfo.h"

namespace {

using namespace Velmora;
using VelmoraMaster::MasterServer;
using VelmoraMaster::MasterServerOptions;
using VelmoraMaster::NatMode;
using NetSocketTest::RawPeer;

// Drives a running server through real UDP datagrams. The helpers build a request (common header,
// then payload) and take a reply apart into version, type, sender port and a payload left ready to
// read. Each test starts its own server on free ports, sends from raw peers and compares the
// replies, and in places the server's own records, with what it expects. Payload reads advance the
// stream, so fields have to be read once and in the order they were written.
constexpr int replyWaitMs = 1000;

// The header is three 16-bit values: 6515, the version and the packet type. The payload follows as
// raw bytes, so the receiver reads its first field right after the type. Pass another version to
// play a peer the server does not speak to.
std::vector<uint8_t> Request(MasterPacketType type, const NetByteStream& payload, uint16_t version = 5) {
    NetByteStream out;
    out.Write(static_cast<uint16_t>(6515), version, static_cast<uint16_t>(type));
    out.WriteRawBytes(payload);
    return out.CloneData();
}

// The payload's read position already stands behind the header. The port is the sender's, which is
// how a test tells the server's sockets apart.
struct Reply {
    uint16_t version = 0;
    MasterPacketType type = MasterPacketType::NoReply;
    int port = 0;
    NetByteStream payload;
};

// An empty result means either that nothing came within the timeout or that the datagram did not
// begin with 6515; callers that expect silence accept both.
std::optional<Reply> Receive(RawPeer& peer, int timeoutMs = replyWaitMs) {
    auto datagram = peer.Receive(timeoutMs);
    if (!datagram) return std::nullopt;
    Reply reply;
    reply.payload = NetByteStream(datagram->data);
    if (reply.payload.Read<uint16_t>() != 6515) return std::nullopt;
    reply.version = reply.payload.Read<uint16_t>();
    reply.type = static_cast<MasterPacketType>(reply.payload.Read<uint16_t>());
    reply.port = datagram->port;
    return reply;
}

// The session info goes into a stream of its own, which is then written as one field of the
// payload. ReadList undoes the same nesting when it reads sessions back.
NetByteStream RegisterPayload(const std::string& gameID, int32_t version, NetSessionInfo info) {
    NetByteStream embedded;
    embedded.Write(info);
    NetByteStream payload;
    payload.Write(gameID, version, embedded);
    return payload;
}

NetByteStream ListPayload(const std::string& gameID, int32_t version, const std::string& filter, uint32_t lastID,
                          uint8_t maxCount) {
    NetByteStream payload;
    // The field order is game, version, filter, NAT type (fixed at 1 here), last id, maximum
    // count. The casts and parameter types set the width of each field on the wire, so changing
    // one shifts all that follow it.
    payload.Write(gameID, version, filter, static_cast<uint8_t>(1), lastID, maxCount);
    return payload;
}

// The ids of one list reply, and its have-more flag.
std::pair<std::vector<uint32_t>, bool> ReadList(Reply& reply) {
    // The count comes before the flag, and one embedded stream per session after them. This uses
    // up the payload, so call it once per reply.
    const auto n = reply.payload.Read<uint8_t>();
    const bool more = reply.payload.Read<uint8_t>() != 0;
    std::vector<uint32_t> ids;
    for (int i = 0; i < n; ++i) {
        NetByteStream embedded = reply.payload.Read<NetByteStream>();
        ids.push_back(embedded.Read<NetSessionInfo>().masterServerSessionID);
    }
    return {ids, more};
}

TEST(MasterServerTest, RegistersUpdatesListsInPagesAndUnregisters) {
    MasterServerOptions options;
    options.pageSize = 4;
    MasterServer server(options);
    ASSERT_TRUE(server.Start());
    RawPeer host;
    std::vector<uint32_t> ids;
    for (int i = 0; i < 6; ++i) {
        NetSessionInfo info;
        info.sessionKey = static_cast<int16_t>(100 + i);
        // Indexes 1, 3 and 5 get the text "odd", which the filter request further down picks out.
        info.customParams = {i % 2 ? "odd" : "even"};
        host.SendTo("127.0.0.1", server.SessionsPort(),
                    Request(MasterPacketType::RegisterSession, RegisterPayload("Galeborn2", 65537, info)));
        auto reply = Receive(host);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->type, MasterPacketType::RegisterSessionReply);
        ids.push_back(reply->payload.Read<uint32_t>());
    }
    server.AddSession("Other", 65537, NetSessionInfo());  // another game: never listed

    RawPeer lister;
    // Ten sessions are asked for, six match and the page size is 4: the reply holds ids[0] to
    // ids[3] with the have-more flag set.
    lister.SendTo("127.0.0.1", server.SessionsPort(),
                  Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 65537, "", 0, 10)));
    auto first = Receive(lister);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->type, MasterPacketType::GetSessionsReply);
    auto [page1, more1] = ReadList(*first);
    EXPECT_EQ(page1, std::vector<uint32_t>(ids.begin(), ids.begin() + 4));
    EXPECT_TRUE(more1);
    // The last id of the first page is the cursor: listing goes on behind it. Six are asked for,
    // but only ids[4] and ids[5] remain, so the flag is clear.
    lister.SendTo("127.0.0.1", server.SessionsPort(),
                  Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 65537, "", page1.back(), 6)));
    auto second = Receive(lister);
    ASSERT_TRUE(second);
    auto [page2, more2] = ReadList(*second);
    EXPECT_EQ(page2, std::vector<uint32_t>(ids.begin() + 4, ids.end()));
    EXPECT_FALSE(more2);
    // The filter and the version narrow the list.
    lister.SendTo("127.0.0.1", server.SessionsPort(),
                  Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 65537, "odd", 0, 10)));
    auto odd = Receive(lister);
    ASSERT_TRUE(odd);
    EXPECT_EQ(ReadList(*odd).first, (std::vector<uint32_t>{ids[1], ids[3], ids[5]}));
    lister.SendTo("127.0.0.1", server.SessionsPort(),
                  Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 2, "", 0, 10)));
    auto otherVersion = Receive(lister);
    ASSERT_TRUE(otherVersion);
    EXPECT_TRUE(ReadList(*otherVersion).first.empty());

    NetByteStream count;
    count.Write(ids[0], static_cast<uint8_t>(3));
    host.SendTo("127.0.0.1", server.SessionsPort(), Request(MasterPacketType::SetSessionPlayersCount, count));
    auto countReply = Receive(host);
    ASSERT_TRUE(countReply);
    EXPECT_EQ(countReply->type, MasterPacketType::SetSessionPlayersCountReply);
    NetByteStream unregister;
    // The payload is the session id, the starting-game flag and the account ids; the checks below
    // find the last two again in the server's record.
    unregister.Write(ids[0], true, std::vector<uint32_t>{7, 8});
    host.SendTo("127.0.0.1", server.SessionsPort(), Request(MasterPacketType::UnregisterSession, unregister));
    auto unregisterReply = Receive(host);
    ASSERT_TRUE(unregisterReply);
    EXPECT_EQ(unregisterReply->type, MasterPacketType::UnregisterSessionReply);
    // Read without polling: the reply has arrived by now, and the test counts on the server
    // recording the unregistration before it answers.
    ASSERT_EQ(server.Unregistrations().size(), 1u);
    EXPECT_TRUE(server.Unregistrations()[0].startingGame);
    EXPECT_EQ(server.Unregistrations()[0].accountIDs, (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(server.Sessions().size(), 6u);  // five left of ours and the other game's
}

// Which replies a peer gets in each mode, after asking both address servers.
TEST(MasterServerTest, ADescriptionFilterMatchesFieldByFieldWithWildcardsAndTheTierMask) {
    MasterServer server;
    ASSERT_TRUE(server.Start());
    // ship, map, players, type, session tier, difference, mask, 1, quick, time, reserved,
    // clans only, clan id, clan tag, mortars.
    const std::vector<std::string> descriptions = {
        "42,2,2,0,3,0,12,1,0,10,0,0,0,,1",   // 2 players PvP, tier 3, 10 min, mortars
        "42,2,4,1,3,0,8,1,0,0,1,0,7,SEA,0",  // 4 players PvE, tier 3, reserved, a clan
        "42,2,2,0,5,0,32,1,0,10,0,0,0,,1",   // as the first at tier 5
        "42,2,2,0,3,0,12,1,1,10,0,0,0,,1",   // as the first, quick play
        "not,a,description"};
    std::vector<uint32_t> ids;
    for (const std::string& d : descriptions) {
        NetSessionInfo info;
        // The description is the second custom parameter; the others are there to show that the
        // filter finds it among them.
        info.customParams = {"Host", d, "0", ""};
        ids.push_back(server.AddSession("Galeborn2", 65537, info));
    }
    // Fields of -1 match any value. The mask holds one bit per tier: 12 is 4 + 8, tiers 2 and 3,
    // so it leaves out the tier 5 row, while 40 is 8 + 32 and lets it in. Quick play has to be
    // equal, which keeps ids[3] out of the manual searches. Ship, map and the reserved flag do not
    // narrow the list: ship 1 and map 0 still find a session with 42 and 2. The last filter is no
    // list of fifteen fields and is compared as plain text.
    const struct {
        const char* name;
        std::string filter;
        std::vector<uint32_t> listed;
    } cases[] = {
        {"a manual search with tiers 2 and 3", "-1,-1,-1,-1,-1,-1,12,1,0,-1,0,0,0,,-1", {ids[0], ids[1]}},
        {"a manual search with tiers 3 and 5", "-1,-1,-1,-1,-1,-1,40,1,0,-1,0,0,0,,-1", {ids[0], ids[1], ids[2]}},
        {"two players, 10 min, mortars", "1,0,2,0,3,0,8,1,0,10,0,0,0,,1", {ids[0]}},
        {"quick play", "1,0,2,0,3,0,8,1,1,10,0,0,0,,1", {ids[3]}},
        {"a plain text equal to a parameter", "not,a,description", {ids[4]}},
    };
    RawPeer lister;
    for (const auto& c : cases) {
        // One request is open at a time, so the next datagram is the answer to this case.
        lister.SendTo("127.0.0.1", server.SessionsPort(),
                      Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 65537, c.filter, 0, 10)));
        auto reply = Receive(lister);
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(ReadList(*reply).first, c.listed) << c.name;
    }
}

// Asks both address servers from one socket in each mode and checks which replies come, from which
// port and with which address text.
TEST(MasterServerTest, EachNatModeAnswersAsItsRow) {
    struct Row {
        NatMode mode;
        bool secondPortOfFirst;  // the second server reports another port
        bool secondPortReply;
        bool thirdReply;
    };
    const Row rows[] = {
        {NatMode::Open, false, true, true},
        {NatMode::Symmetric, true, false, false},
        {NatMode::Restricted, false, true, false},
        {NatMode::PortRestricted, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        MasterServerOptions options;
        options.natMode = row.mode;
        // Differs from the loopback address the request comes from, so a match with the expected
        // text shows that the server reports its configured IP.
        options.natIP = "198.51.100.7";
        MasterServer server(options);
        ASSERT_TRUE(server.Start());
        RawPeer peer;
        NetByteStream own;
        own.Write(std::string("192.168.1.20:19738"));
        // Both requests leave from the same socket and so from the same source port. A different
        // port in the second server's answer can then only be the mode's doing.
        peer.SendTo("127.0.0.1", server.AddressPort(), Request(MasterPacketType::RequestPublicIP, own));
        peer.SendTo("127.0.0.1", server.SecondAddressPort(), Request(MasterPacketType::RequestPublicIP, own));
        // Replies are kept by type, so their order of arrival does not matter. The loop ends after
        // 300 ms of silence, and that silence is also the proof that a reply is absent.
        std::map<MasterPacketType, Reply> got;
        while (auto reply = Receive(peer, 300)) got[reply->type] = *reply;
        const std::string seen = "198.51.100.7:" + std::to_string(peer.Port());
        // These checks come before the map's operator[], which would add an empty reply for a
        // missing type and hide its absence.
        ASSERT_TRUE(got.count(MasterPacketType::RequestPublicIPReply));
        ASSERT_TRUE(got.count(MasterPacketType::RequestPublicIPSecondReply));
        EXPECT_EQ(got[MasterPacketType::RequestPublicIPReply].payload.Read<std::string>(), seen);
        EXPECT_EQ(got[MasterPacketType::RequestPublicIPReply].port, server.AddressPort());
        EXPECT_EQ(got[MasterPacketType::RequestPublicIPSecondReply].port, server.SecondAddressPort());
        EXPECT_EQ(got[MasterPacketType::RequestPublicIPSecondReply].payload.Read<std::string>() != seen,
                  row.secondPortOfFirst);
        EXPECT_EQ(got.count(MasterPacketType::RequestPublicIPSecondPortReply) == 1, row.secondPortReply);
        // The guard keeps operator[] from creating an entry with port 0, which would pass the
        // comparison without any reply having come.
        if (row.secondPortReply) {
            EXPECT_NE(got[MasterPacketType::RequestPublicIPSecondPortReply].port, server.SecondAddressPort());
        }
        EXPECT_EQ(got.count(MasterPacketType::RequestPublicIPThirdReply) == 1, row.thirdReply);
    }
}

TEST(MasterServerTest, PublicAndSilentModes) {
    MasterServerOptions options;
    options.natMode = NatMode::PublicAddress;
    MasterServer server(options);
    ASSERT_TRUE(server.Start());
    RawPeer peer;
    NetByteStream own;
    // The request carries two addresses with a slash between them; the reply is expected to hold a
    // single one, without the configured natIP.
    own.Write(std::string("203.0.113.9:19738/203.0.113.9:19738"));
    peer.SendTo("127.0.0.1", server.AddressPort(), Request(MasterPacketType::RequestPublicIP, own));
    auto reply = Receive(peer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->payload.Read<std::string>(), "203.0.113.9:19738");
    // The mode changes while the server runs, so the next request, equal to the first, has to time
    // out.
    server.SetNatMode(NatMode::Silent);
    peer.SendTo("127.0.0.1", server.AddressPort(), Request(MasterPacketType::RequestPublicIP, own));
    EXPECT_FALSE(Receive(peer, 300));
}

// The host's socket becomes known through its keep-alive, the client's join request names the
// session key, and the server passes the request on to that socket with the client's public
// address filled in.
TEST(MasterServerTest, RelaysAJoinToTheHostFoundBySessionKey) {
    MasterServer server;
    ASSERT_TRUE(server.Start());
    NetSessionInfo info;
    info.sessionKey = 4242;
    const uint32_t id = server.AddSession("Galeborn2", 65537, info);
    RawPeer hostSocket, client;
    NetByteStream keepAlive;
    keepAlive.Write(id);
    // Sent to the address server, not the sessions server: it is the source of this datagram that
    // becomes the session's socket.
    hostSocket.SendTo("127.0.0.1", server.AddressPort(), Request(MasterPacketType::KeepAlive, keepAlive));
    // No reply to the keep-alive is read here, so the test polls the session until its socket text
    // is filled. The relay has nowhere to send before that.
    ASSERT_TRUE(NetSocketTest::WaitFor([&] { return !server.Sessions().empty() && !server.Sessions()[0].sessionSocket.empty(); }, 1000));

    NetByteStream relay;
    relay.Write(static_cast<int16_t>(4242));
    // No socket of the test has this address, so the request can reach the host only by way of the
    // session key.
    NetAddress hostAddress("10.9.9.9", 1, "", 0);
    relay.Write(hostAddress);
    NetAddress clientAddress("192.168.1.30", 19740, "", 0);
    // The client gives its private address alone. The public part is left empty, and the checks
    // below expect the IP and port the server saw the datagram come from.
    relay.Write(clientAddress);
    client.SendTo("127.0.0.1", server.AddressPort(), Request(MasterPacketType::RequestConnectHostToJoiningClient, relay));
    auto forwarded = Receive(hostSocket);
    ASSERT_TRUE(forwarded);
    EXPECT_EQ(forwarded->type, MasterPacketType::RequestConnectHostToJoiningClient);
    EXPECT_EQ(forwarded->payload.Read<int16_t>(), 4242);
    const NetAddress seen = forwarded->payload.Read<NetAddress>();
    EXPECT_EQ(seen.privateIP, "192.168.1.30");
    EXPECT_EQ(seen.publicIP, "127.0.0.1");
    EXPECT_EQ(seen.publicPort, client.Port());

    // An unknown key goes nowhere.
    NetByteStream unknown;
    unknown.Write(static_cast<int16_t>(4243));
    unknown.Write(hostAddress);
    unknown.Write(clientAddress);
    client.SendTo("127.0.0.1", server.AddressPort(), Request(MasterPacketType::RequestConnectHostToJoiningClient, unknown));
    // The wait shows that nothing is forwarded and also gives the server time to handle the
    // datagram before the counters are read.
    EXPECT_FALSE(Receive(hostSocket, 300));
    EXPECT_EQ(server.Relayed(), 1);
    EXPECT_EQ(server.RelayFailed(), 1);
}

// The first request carries version 5 and is answered, with version 6 in the reply's header. The
// second carries version 4 and gets the invalid-version reply instead of a list, again with 6 in
// the header. The version written into replies is therefore separate from the one accepted in
// requests.
TEST(MasterServerTest, AnotherProtocolVersionOnEitherSide) {
    MasterServerOptions options;
    options.replyVersion = 6;
    MasterServer server(options);
    ASSERT_TRUE(server.Start());
    RawPeer peer;
    peer.SendTo("127.0.0.1", server.SessionsPort(),
                Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 65537, "", 0, 4)));
    auto newer = Receive(peer);
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->version, 6);
    // A peer of another version is told the server's version.
    peer.SendTo("127.0.0.1", server.SessionsPort(),
                Request(MasterPacketType::GetSessions, ListPayload("Galeborn2", 65537, "", 0, 4), 4));
    auto told = Receive(peer);
    ASSERT_TRUE(told);
    EXPECT_EQ(told->type, MasterPacketType::InvalidProtocolVersionReply);
    EXPECT_EQ(told->version, 6);
}

}  // namespace
