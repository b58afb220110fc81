// What a session advertises: the match description written and read back, the quick-play
// and LAN filter, the barred accounts on both sides and the master server's shortened copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/MultiplayerSession.h"
#include "net/NetSessionInfo.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"

namespace {

// The two brigs get the same numbers below and differ only in purpose, so a filter result that
// differs between them can come only from the civil purpose. The cutter provides a lower tier.
constexpr int brig = 601, civilBrig = 602, cutter = 202;

class SessionParamsTest : public PlayerFixture {
protected:
    // The base class has to run first, because the types are added to the object of
    // ShipData::inst. InitiateData comes last, when all types and the civil purpose are in place.
    void SetUp() override {
        PlayerFixture::SetUp();
        GameObject* root = ShipData::inst->gameObject();
        AddShipType(root, brig, eShipType::brig, 100, 50, 50, 300, {6, 6, 0, 0}, {}, {});
        AddShipType(root, civilBrig, eShipType::brig, 100, 50, 50, 300, {6, 6, 0, 0}, {}, {})->purpose =
            eShipPurpose::civil;
        AddShipType(root, cutter, eShipType::cutter, 80, 40, 40, 200, {6, 6, 0, 0}, {}, {});
        ShipData::inst->InitiateData();
    }

    // The common starting point of the tests. Game type, clan and the reserved and clans-only
    // settings keep their defaults, so each test changes only what it is about.
    static MultiplayerGameConfig Config(int ship) {
        MultiplayerGameConfig c;
        c.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
        c.localPlayerShip->id = ship;
        c.map = 2;
        c.playersCount = 2;
        c.timeLimit = 10;
        c.useMortars = true;
        return c;
    }
    // The position in customParams carries the meaning: 1 is the match description, 2 the host's
    // account, here 77, and 3 the accounts barred by the host, separated by ';'.
    static Velmora::NetSessionInfo Session(const std::string& description, const std::string& banned = "") {
        Velmora::NetSessionInfo info;
        info.customParams = {"host", description, "77", banned};
        return info;
    }
    // Keeps empty fields, also at the end: "a,,b" gives three fields. The description contains an
    // empty clan tag, and dropping it would shift the mortars field behind it.
    static std::vector<std::string> Fields(const std::string& text) {
        std::vector<std::string> f;
        size_t from = 0;
        for (size_t at; (at = text.find(',', from)) != std::string::npos; from = at + 1) f.push_back(text.substr(from, at - from));
        f.push_back(text.substr(from));
        return f;
    }
};

TEST_F(SessionParamsTest, DescriptionHoldsTheFifteenFieldsAndReadsBack) {
    MultiplayerGameConfig c = Config(brig);
    c.reservedGame = true;
    const std::vector<std::string> f = Fields(MultiplayerSession::GetSessionCustomParams(c, true));
    // Has to stop the test on failure, since f[6] is read right after it.
    ASSERT_EQ(f.size(), 15u);
    // ship, map, players, PvP, session tier 3, difference 0, (mask), 1, quick play, 10 min,
    // reserved, not clans only, no clan, no tag, mortars.
    const std::vector<std::string> expected{"601", "2", "2", "0", "3", "0", f[6], "1", "1", "10", "1", "0", "0", "", "1"};
    // The mask in field 6 is compared with itself and so left open, while the other fourteen
    // fields are fixed in value and position.
    EXPECT_EQ(f, expected);

    const MultiplayerGameConfig back =
        MultiplayerSession::GetSessionConfigFromCustomParams(MultiplayerSession::GetSessionCustomParams(c, false));
    EXPECT_EQ(back.localPlayerShip->id, brig);
    EXPECT_EQ(back.map, 2);
    EXPECT_EQ(back.playersCount, 2);
    EXPECT_EQ(back.timeLimit, 10);
    EXPECT_TRUE(back.reservedGame);
    EXPECT_TRUE(back.useMortars);
    // The hour is not among the fifteen fields; the reader sets it to 12 by itself.
    EXPECT_EQ(back.hour, 12);
}

TEST_F(SessionParamsTest, ShortAndGarbledDescriptionsReadTheirFieldsOrTheDefaults) {
    // Four fields are the least that is read: ship, map, players and game type. Each field after
    // them that is missing becomes 0, false or empty.
    const MultiplayerGameConfig four = MultiplayerSession::GetSessionConfigFromCustomParams("601,3,4,1");
    EXPECT_EQ(four.localPlayerShip->id, brig);
    EXPECT_EQ(four.map, 3);
    EXPECT_EQ(four.playersCount, 4);
    EXPECT_EQ(four.gameType, eMultiGameType::eMultiGameTypePvE);
    EXPECT_EQ(four.timeLimit, 0);
    EXPECT_FALSE(four.reservedGame || four.clansOnlyGame || four.useMortars);
    EXPECT_EQ(four.localPlayerClanId, 0u);
    EXPECT_EQ(four.localPlayerClanTag, "");

    // With three fields nothing is taken over, not even the ship id that is there. The ship object
    // still exists, with id 0, so callers can read it without a null check.
    const MultiplayerGameConfig three = MultiplayerSession::GetSessionConfigFromCustomParams("601,3,4");
    EXPECT_EQ(three.playersCount, 0);
    EXPECT_EQ(three.localPlayerShip->id, 0);
    // The number of fields is sufficient here, but none is usable. The third has twenty digits,
    // too many even for 64 bits, and still gives 0 instead of an exception or a cut-off number.
    const MultiplayerGameConfig garbled = MultiplayerSession::GetSessionConfigFromCustomParams("x,,99999999999999999999,?");
    EXPECT_EQ(garbled.playersCount, 0);
}

TEST_F(SessionParamsTest, FilterComparesCountTypeLimitClansMortarsAndTier) {
    const std::string filter = MultiplayerSession::GetSessionCustomParams(Config(brig), true);
    // Starts from the settings of the filter and changes one thing, so each row shows the effect
    // of a single setting. The description is written as a hosted session, without the quick-play
    // mark that the filter carries.
    auto described = [](auto change) {
        MultiplayerGameConfig c = Config(brig);
        change(c);
        return MultiplayerSession::GetSessionCustomParams(c, false);
    };
    struct Case {
        const char* name;
        std::string description;
        bool passes;
    };
    // The map is the one setting here that may differ. The civil brig has the same tier as the
    // searching player's ship and is refused all the same, so tier alone does not decide.
    const Case cases[] = {
        {"same settings", described([](auto&) {}), true},
        {"another map", described([](auto& c) { c.map = 5; }), true},
        {"another players count", described([](auto& c) { c.playersCount = 4; }), false},
        {"another game type", described([](auto& c) { c.gameType = eMultiGameType::eMultiGameTypePvE; }), false},
        {"another time limit", described([](auto& c) { c.timeLimit = 0; }), false},
        {"mortars off", described([](auto& c) { c.useMortars = false; }), false},
        {"civil ship of tier 3", described([](auto& c) { c.localPlayerShip->id = civilBrig; }), false},
        {"ship of tier 1", described([](auto& c) { c.localPlayerShip->id = cutter; }), false},
        {"clans only for a player without clan", described([](auto& c) { c.clansOnlyGame = true; c.localPlayerClanId = 5; }), false},
        {"garbage", "a,b,c,d,e", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiplayerSession::FilterSession(Session(c.description), filter), c.passes) << c.name;

    // A player searching for clans only passes clans-only sessions only.
    MultiplayerGameConfig clans = Config(brig);
    clans.clansOnlyGame = true;
    clans.localPlayerClanId = 9;
    const std::string clanFilter = MultiplayerSession::GetSessionCustomParams(clans, true);
    EXPECT_FALSE(MultiplayerSession::FilterSession(Session(described([](auto&) {})), clanFilter));
    // The session names no clan while the search comes from clan 9, and it still passes: the
    // filter compares the clans-only setting and does not ask for the same clan.
    EXPECT_TRUE(MultiplayerSession::FilterSession(Session(described([](auto& c) { c.clansOnlyGame = true; })), clanFilter));

    // Without a description at position 1 the session is refused; the filter must check the length
    // before it reads that entry.
    Velmora::NetSessionInfo bare;
    bare.customParams = {"host"};
    EXPECT_FALSE(MultiplayerSession::FilterSession(bare, filter));
}

TEST_F(SessionParamsTest, BarredAccountsOnBothSidesAndTheMasterServersShortList) {
    std::string list;
    for (uint32_t id = 1001; id <= 1025; ++id) list += (list.empty() ? "" : ";") + std::to_string(id);
    const Velmora::NetSessionInfo session = Session("601,2,2,0", list);

    const Velmora::NetSessionInfo master = MultiplayerSession::GetSessionInfoForMasterServer(session);
    // Of the 25 accounts, the 20 from 1001 to 1020 remain. The cut falls before a separator, so no
    // account is shortened to a different number.
    EXPECT_EQ(master.customParams[3], list.substr(0, list.find(";1021")));
    EXPECT_EQ(session.customParams[3], list) << "only the copy is cut";
    // Account 1025 is missing from the master server's copy but is still refused, because the host
    // checks against its own full list.
    EXPECT_EQ(MultiplayerSession::CheckCustomRefuseJoiningPlayer(session, 1025, 0), int(JoinCustomRefuse::PlayerBanned));
    EXPECT_EQ(MultiplayerSession::CheckCustomRefuseJoiningPlayer(session, 1026, 0), int(JoinCustomRefuse::None));

    EXPECT_FALSE(MultiplayerSession::IsPlayerUIDOnBannedPlayersCustomParamsList("", 0));
    // An entry counts only if it consists of digits alone: neither "+7" nor "7x" bars account 7.
    EXPECT_FALSE(MultiplayerSession::IsPlayerUIDOnBannedPlayersCustomParamsList("x;-5;+7;7x", 7));
    // An unreadable entry is passed over and does not end the search.
    EXPECT_TRUE(MultiplayerSession::IsPlayerUIDOnBannedPlayersCustomParamsList("x;7", 7));

    // Joining side: barred by the host, or the player barred the host.
    CloudSave_UserSession::logged_account_id = 1010;
    // Account 1010 is on the host's list. For account 5, next, neither side has barred the other,
    // so joining is allowed.
    EXPECT_TRUE(MultiplayerSession::IsSessionBannedFromJoin(session));
    CloudSave_UserSession::logged_account_id = 5;
    EXPECT_FALSE(MultiplayerSession::IsSessionBannedFromJoin(session));
    PlayerWrite(Player::netBannedPlayersIDs) = std::vector<uint32_t>{4, 77};
    EXPECT_TRUE(MultiplayerSession::IsSessionBannedFromJoin(session)) << "the host's account 77 is barred";
    // The player's own list is written in its stored order and in the same format that the checks
    // above read.
    EXPECT_EQ(MultiplayerSession::GetBannedPlayersCustomParamsList(), "4;77");
}

}  // namespace
