// The match packets on the wire: a golden byte fixture for every packet number (written by
// hand from the field layout: little-endian numbers, text as an int32 byte count and its
// bytes, the damage flags byte), each read back into the same payload; short payloads read
// as defaults; and the sender rule applied to received packets.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPackets.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "support/LogCapture.h"

namespace {

namespace P = MultiplayerPackets;

// Writes two lower-case digits for each byte in wire order. The buffer of three holds the two
// digits and the closing zero.
std::string Hex(const Velmora::NetByteStream& s) {
    std::string out;
    char b[3];
    for (int32_t i = 0; i < s.GetLength(); ++i) {
        std::snprintf(b, sizeof b, "%02x", s.GetData()[size_t(i)]);
        out += b;
    }
    return out;
}

// Takes the text by value because the spaces, which only group the fields for the reader, are
// erased from it. A single digit left over at the end is ignored, and a pair that does not begin
// with a hex digit makes std::stoi throw and fails the test.
std::vector<uint8_t> Bytes(std::string hex) {
    std::erase(hex, ' ');
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Writes the sample, compares with the fixture, reads the fixture back and expects the sample.
template <class Packet>
void ExpectGolden(const Packet& sample, int16_t number, const std::string& hex) {
    // Adds the packet number to each failure message. Without it, a failure inside this shared
    // template would not tell which packet is wrong.
    SCOPED_TRACE(number);
    EXPECT_EQ(static_cast<int16_t>(Packet::number), number);
    Velmora::NetByteStream s;
    // Only the payload is written; the packet number is not part of these bytes, as the empty
    // fixture of packet 28 shows.
    P::Write(s, sample);
    std::string expected = hex;
    std::erase(expected, ' ');
    EXPECT_EQ(Hex(s), expected);
    // Reading starts from the handwritten bytes, not from the stream just written. Write and Read
    // are thus each held to the fixture, and the same mistake in both cannot cancel itself out.
    Velmora::NetByteStream in(Bytes(hex));
    EXPECT_TRUE(P::Read<Packet>(in) == sample);
    // A reader that skips a field at the end would leave bytes over, even if the compared values
    // happened to agree.
    EXPECT_EQ(in.GetLeftReadLength(), 0);
}

TEST(MultiplayerPackets, EveryPacketMatchesItsGoldenBytes) {
    // Text is a byte count and then the bytes: "Ann" is 03000000 416e6e. Numbers start with the
    // low byte, so 900, which is 0x384, becomes 84030000, and a bool takes a single byte. A field
    // that is added, removed or moved changes this fixture and the format peers have to agree on.
    ExpectGolden(P::SetPlayerInfo{2, "Ann", 7, "SEA", 900, "1.2.3.4", 18, 1, "653|0|5|s", true, 1234}, 1,
                 "02000000 03000000416e6e 07000000 03000000534541 84030000 07000000312e322e332e34 12000000 "
                 "01000000 090000003635337c307c357c73 01 d2040000");
    ExpectGolden(P::SetGameConfig{12, true, 3, 4, 1, false, true, 10, false, true}, 2,
                 "0c000000 01 03000000 04000000 01000000 00 01 0a000000 00 01");
    ExpectGolden(P::LoadLevel{"sea", 100, 32766, true}, 3, "03000000736561 64000000 fe7f0000 01");
    // Numbers are signed, so -1 becomes ffffffff.
    ExpectGolden(P::OnSetControlledShip{3, -1}, 4, "03000000 ffffffff");
    ExpectGolden(P::OnRemovedPlayer{4}, 5, "04000000");
    ExpectGolden(P::SetPlayerStartingLevel{2, 1}, 6, "02000000 01000000");
    ExpectGolden(P::SetPlayerEventsPacket{2, true, "1;x;"}, 7, "02000000 01 04000000313b783b");
    ExpectGolden(P::SetPlayerEventsForClientPacket{3, "ab"}, 8, "03000000 020000006162");
    ExpectGolden(P::SetPlayerPositionsPacket{2, 1500, false, 7, "p"}, 9, "02000000 dc050000 00 07000000 0100000070");
    ExpectGolden(P::SetPlayerLostShips{5}, 10, "05000000");
    ExpectGolden(P::SetPlayerDefeat{2, 1, 3}, 11, "02000000 01000000 03000000");
    ExpectGolden(P::SetPlayerVictory{3, 2, 2}, 12, "03000000 02000000 02000000");
    ExpectGolden(P::SetPlayerDraw{4}, 13, "04000000");
    // The position follows as three floats and the rotation as four: 1.5 is 0x3fc00000 and appears
    // as 0000c03f. The object number 9 and two single-byte flags close the payload.
    ExpectGolden(P::SetThrowBarrel{17, 2, {1.5f, 0, -1}, {0, 0, 0, 1}, 9, true, false}, 14,
                 "11000000 02000000 0000c03f 00000000 000080bf 00000000 00000000 00000000 0000803f 09000000 01 00");
    ExpectGolden(P::SetDestroyedShip{18, 3}, 15, "12000000 03000000");
    ExpectGolden(P::OnRemovedPlayerShip{19, 1}, 16, "13000000 01000000");
    ExpectGolden(P::SetDestroyedBarrelTrap{9, true}, 17, "09000000 01");
    ExpectGolden(P::SetUsesRum{20, 4}, 18, "14000000 04000000");
    ExpectGolden(P::MoveMortar{17, 1, 45.0f}, 19, "11000000 01000000 00003442");
    ExpectGolden(P::HitBatteryCannons{17, 1, 2, 5}, 20, "11000000 01000000 02000000 05000000");
    // Only the floats of set flags follow: flags 2 carries the sail amount alone.
    ExpectGolden(P::SetDealtDamage{0, 2.0f, 0}, 21, "02 00000040");
    // The hull has flag 1, the sail 2 and the crew 4. Hull 1.5 and crew 0.5 give 1 + 4 = 5 and two
    // floats; the sail amount of 0 is left out, and the reader fills it in again.
    ExpectGolden(P::SetReceivedOnPauseDamage{1.5f, 0, 0.5f}, 22, "05 0000c03f 0000003f");
    ExpectGolden(P::Chat{"A: hi", true}, 23, "05000000413a206869 01");
    // The numbers jump from 23 to 27, since 24 to 26 belong to no match packet. The next test
    // checks that these stay without a rule and a handler.
    ExpectGolden(P::RequestingRevenge{2}, 27, "02000000");
    ExpectGolden(P::PrepareStartRevenge{}, 28, "");
    ExpectGolden(P::ReadyStartRevenge{3, "s,1", 777}, 29, "03000000 03000000732c31 09030000");
    ExpectGolden(P::ShipSunk{17, 52}, 30, "11000000 34000000");
    ExpectGolden(P::ApplicationPause{2, true}, 31, "02000000 01");
    ExpectGolden(P::RemoveFromSessionByHost{1, 3}, 32, "01000000 03000000");
    ExpectGolden(P::SetOutsideAllowedArea{30.0f}, 33, "0000f041");
}

// Goes past the last number in use, so the gap and the numbers 34 to 40 are checked as well. A
// packet that gets a handler but no sender rule, or the reverse, fails here; a new packet must be
// added to both and to the range below.
TEST(MultiplayerPackets, EveryNumberHasOneRuleAndAHandler) {
    Engine::Get().ResetForTests();
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    for (int16_t n = 1; n <= 40; ++n) {
        const bool match = (n >= 1 && n <= 23) || (n >= 27 && n <= 33);
        EXPECT_EQ(P::FindRule(n) != nullptr, match) << n;
        // Uses count because operator[] would insert an empty handler for each number it asks
        // about.
        EXPECT_EQ(game->packetHandlers.count(n), match ? 1u : 0u) << n;
    }
    Engine::Get().ResetForTests();
}

TEST(MultiplayerPackets, AShortPayloadReadsItsMissingFieldsAsDefaults) {
    LogCapture log;  // each short read is logged by the stream
    // The payload ends after the third field. The fields that did arrive keep their values, and
    // everything from the clan tag on falls back to empty, 0 or false.
    Velmora::NetByteStream in(Bytes("05000000 020000004869 07000000"));  // number, name, clan; no more
    const auto p = P::Read<P::SetPlayerInfo>(in);
    EXPECT_EQ(p.networkNum, 5);
    EXPECT_EQ(p.name, "Hi");
    EXPECT_EQ(p.clanId, 7u);
    EXPECT_EQ(p.clanTag, "");
    EXPECT_EQ(p.party, 0);
    EXPECT_FALSE(p.isReady);
    EXPECT_EQ(p.holdRand, 0);
    // The flags promise hull, sail and crew (1 + 2 + 4 = 7), but only the hull's 1.0 follows. The
    // two missing amounts read as 0, so a truncated report adds no damage for them.
    Velmora::NetByteStream damage(Bytes("07 0000803f"));  // three flags, one float
    const auto d = P::Read<P::SetDealtDamage>(damage);
    EXPECT_EQ(d.hull, 1.0f);
    EXPECT_EQ(d.sail, 0.0f);
    EXPECT_EQ(d.crew, 0.0f);
}

// A client (number 2) of host 1, with player 3; parties 17, 18, 19.
class SenderRuleTest : public ::testing::Test {
protected:
    // Every real handler is replaced by one that only notes its number. What remains to be
    // observed is the decision whether a packet may come from its sender, without the effects the
    // packet would have on the match.
    void SetUp() override {
        TestResets::RunAll();
        game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();
        for (int num : {1, 2, 3}) {
            auto p = std::make_shared<MultiplayerPlayer>();
            p->networkNum = num;
            p->party = 16 + num;
            game->players.push_back(p);
        }
        game->localPlayerNum = 2;
        game->serverPlayerNum = 1;
        for (auto& [number, handler] : game->packetHandlers) {
            // The lambda outlives this loop step, so it captures a copy of the number and no
            // reference into the map.
            const int16_t n = number;
            handler = [this, n](int16_t) { handled.push_back(n); };
        }
    }
    void TearDown() override { TestResets::RunAll(); }

    // Delivers packet `number` from `sender` whose first int32 is `first`; whether it was handled.
    bool Deliver(int16_t number, int16_t sender, int32_t first) {
        // Cleared on each call, so the result speaks for this delivery alone. The payload holds
        // just the one int32, which is enough because the rule looks no further and the recording
        // handlers read nothing.
        handled.clear();
        Velmora::NetByteStream s;
        s.Write(first);
        game->Event_receivePacket(nullptr, sender, 0, number, s.CloneData());
        return handled.size() == 1;
    }

    MultiplayerGame* game = nullptr;
    std::vector<int16_t> handled;
};

TEST_F(SenderRuleTest, PacketsFromTheWrongSenderAreRefusedWithALogLine) {
    struct Row {
        const char* name;
        int16_t number, sender;
        int32_t first;
        bool accepted;
    };
    // The rows cover several kinds of rule. Some packets come from the host only; others may also
    // come from the player they name, or from the player whose party they name: 3 owns party 16 +
    // 3 = 19, while 18 belongs to player 2. Party 1 belongs to no player, so the host may report
    // for it. Packet 15 is accepted from a client even for another player's party.
    const Row rows[] = {
        {"settings from the host", 2, 1, 0, true},
        {"settings from a client", 2, 3, 0, false},
        {"level load from a client", 3, 3, 0, false},
        {"player removal from a client", 5, 3, 3, false},
        {"rematch preparation from the host", 28, 1, 0, true},
        {"kick from a client", 32, 3, 2, false},
        {"own record", 1, 3, 3, true},
        {"another's record from a client", 1, 3, 2, false},
        {"another's record from the host", 1, 1, 2, true},
        {"own controlled ship", 4, 3, 3, true},
        {"controlled ship for another", 4, 3, 2, false},
        {"positions for another", 9, 2, 3, false},
        {"pause for another", 31, 3, 1, false},
        {"barrel of the own party", 14, 3, 19, true},
        {"barrel of another's party", 14, 3, 18, false},
        {"AI ship's rum from the host", 18, 1, 1, true},
        {"AI ship's sinking from a client", 30, 3, 2, false},
        {"damage report from a friend", 21, 3, 0, false},
        {"damage report from the host", 21, 1, 0, true},
        {"paused damage report from a friend", 22, 3, 0, false},
        {"a ship destroyed on any peer", 15, 3, 18, true},
        {"a victory from the host", 12, 1, 3, true},
        {"a victory a client gives itself", 12, 3, 3, false},
        {"lost ships from a client", 10, 3, 2, false},
        {"a draw from a client", 13, 3, 3, false},
    };
    for (const Row& r : rows) {
        // A fresh capture for each row keeps the warnings apart. A refusal must leave exactly one
        // warning, and an accepted packet none.
        LogCapture log;
        EXPECT_EQ(Deliver(r.number, r.sender, r.first), r.accepted) << r.name;
        EXPECT_EQ(log.warnings.size(), r.accepted ? 0u : 1u) << r.name;
    }
}

TEST_F(SenderRuleTest, WhileTheHostIsPausedTheLowestOtherPlayerDecidesTheMatch) {
    // With an active host, player 2 may not report a defeat. This first check shows that the later
    // acceptance comes from the pause.
    EXPECT_FALSE(Deliver(11, 2, 3));
    // players[0] is host 1. Of the remaining numbers 2 and 3 the lowest is 2, which becomes the
    // deputy; if several peers could decide, they might send different results.
    game->players[0]->isPaused = true;
    EXPECT_TRUE(Deliver(11, 2, 3)) << "the deputy";
    EXPECT_FALSE(Deliver(11, 3, 3)) << "not the deputy";
    EXPECT_TRUE(Deliver(11, 1, 3)) << "the host still";
}

TEST_F(SenderRuleTest, AfterHostMigrationTheNewHostsPacketsAreAccepted) {
    EXPECT_FALSE(Deliver(2, 3, 0));
    // The second argument is the number of the new host. The sender rules must follow
    // serverPlayerNum from here on, so the same packet from player 3 that was refused above now
    // passes.
    game->Event_hostMigrated(nullptr, 3);
    EXPECT_EQ(game->serverPlayerNum, 3);
    EXPECT_FALSE(game->isServer);
    EXPECT_TRUE(Deliver(2, 3, 0));
    EXPECT_FALSE(Deliver(2, 1, 0)) << "the old host speaks for nobody now";
    // The migration compares the new number with localPlayerNum, here 2, and switches this peer
    // into the host role.
    game->Event_hostMigrated(nullptr, 2);
    EXPECT_TRUE(game->isServer) << "the local player became the host";
}

}  // namespace
