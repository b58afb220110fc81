// Tests of the party rules: the friend table, radar colours in and outside a match, flag
// materials, the ranges, random picks and names.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "state/eParty.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

// Checks how party numbers map to friends, radar colours, flag indexes, names and random picks.
// Party, Player and the Engine keep state that outlives a test, so they are reset both before and
// after each one. Tests assemble their own scene: MakeParty adds the component that sets up the
// tables, and MakeMatch adds a match with a fixed player list, which switches colours and flag
// indexes to the in-match rules. Order matters: a flag set before MakeParty becomes the friend of
// party 0, and parties marked as played before it are forgotten.
class PartyTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        Party::ResetForTests();
        Player::ResetForTests();
    }

    Party* MakeParty() { return GameObject::Create("Party")->AddComponent<Party>(); }

    // A match whose players are given as (party, team); the local one is the index given.
    MultiplayerGame* MakeMatch(std::initializer_list<std::pair<int, int>> players, int local) {
        auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
        game->players.clear();  // the local record made without a session
        int num = 0;
        for (auto [party, team] : players) {
            auto p = std::make_shared<MultiplayerPlayer>();
            // Network numbers follow list positions from 0, so the index passed as local names the
            // same player either way.
            p->networkNum = num++;
            p->party = party;
            p->team = team;
            game->players.push_back(p);
        }
        // The index is not checked: a value past the list, such as 5 with two players, makes a
        // match without a local player.
        game->localPlayerNum = local;
        return game;
    }
};

TEST_F(PartyTest, CreationMakesTheTablesAndPairsThePlayerWithItsFlag) {
    Player::SetFlag(22);
    Party* party = MakeParty();
    EXPECT_EQ(Party::instance.get(), party);
    // Friendship is stored in both directions, 0 to 22 and 22 to 0, while a party without a
    // pairing is its own friend.
    EXPECT_EQ(Party::GetFriend(0), 22);
    EXPECT_EQ(Party::GetFriend(22), 0);
    EXPECT_EQ(Party::GetFriend(5), 5);
    EXPECT_EQ(Party::GetRadarColor(22), eRadarColor::yellow);
    for (int p = 0; p < 52; ++p) EXPECT_FALSE(Party::IsPlayer(p));

    // A second scene's component keeps the friend table as it stands.
    Party::SetFriend(3, 4);
    MakeParty();
    EXPECT_EQ(Party::GetFriend(3), 4);
    EXPECT_EQ(Party::GetFriend(4), 3);
}

TEST_F(PartyTest, FriendsWithoutTableAndOutsideTheParties) {
    EXPECT_EQ(Party::GetFriend(7), 7) << "no table yet";
    LogCapture log;
    // Parties run from 0 to 51. One argument outside that range rejects the whole call with one
    // error, so party 3 below is still its own friend.
    Party::SetFriend(0, 52);
    Party::SetFriend(-1, 3);
    EXPECT_EQ(log.errors.size(), 2u);
    // Reading a friend outside the range gives the number back unchanged.
    EXPECT_EQ(Party::GetFriend(52), 52);
    EXPECT_EQ(Party::GetFriend(-7), -7);
    EXPECT_EQ(Party::GetFriend(3), 3);
}

TEST_F(PartyTest, RadarColoursOutsideAMatch) {
    Player::SetFlag(22);
    MakeParty();
    struct Case {
        int party;
        eRadarColor color;
    };
    // Party 22 is yellow only because it was the player's flag when the component was made;
    // another pirate, 45, is red.
    const Case cases[] = {
        {0, eRadarColor::white},  {3, eRadarColor::red},    {13, eRadarColor::red},
        {14, eRadarColor::green}, {15, eRadarColor::green}, {16, eRadarColor::white},
        {17, eRadarColor::white}, {18, eRadarColor::blue},  {19, eRadarColor::red},
        {45, eRadarColor::red},   {51, eRadarColor::red},   {22, eRadarColor::yellow},
        // Not a party: shown as an enemy, never read past the table.
        {1000, eRadarColor::red}, {-3, eRadarColor::red},
    };
    for (const Case& c : cases) EXPECT_EQ(Party::GetRadarColor(c.party), c.color) << c.party;
    // The player's friend shows yellow, whoever it is.
    Party::SetFriend(0, 3);
    // Party 3 was red in the table above; pairing it with party 0 is enough to turn it yellow.
    EXPECT_EQ(Party::GetRadarColor(3), eRadarColor::yellow);
}

TEST_F(PartyTest, FlagIndexesInAMatch) {
    // Players in network order: local (17, team 0), mate (18, team 0), and three opponents
    // of team 1; one party that no match player plays.
    MakeMatch({{17, 0}, {18, 0}, {19, 1}, {20, 1}, {46, 1}}, 0);
    struct Case {
        int party, radar, material;
    };
    // On the radar the local player and the mate keep their numbers, and opponents count up from
    // 47: 19 has none before it and gives 47, 20 gives 48, 46 gives 49. The material depends on
    // the team alone: 17 for the local player's side, 18 for the other.
    const Case cases[] = {
        {17, 17, 17}, {18, 18, 17},
        // Opponents: k players of their team before them in the list.
        {19, 47, 18}, {20, 48, 18}, {46, 49, 18},
        // No match player plays it, or it is no network party: unchanged.
        {47, 47, 47}, {3, 3, 3},
    };
    for (const Case& c : cases) {
        // The second argument picks the use: 1 for the radar index, 2 for the material index.
        EXPECT_EQ(Party::PartyToFlagIndex(c.party, 1), c.radar) << c.party;
        EXPECT_EQ(Party::PartyToFlagIndex(c.party, 2), c.material) << c.party;
    }
    // No Party component exists in this test, so the colours of a match do not depend on one.
    EXPECT_EQ(Party::GetRadarColor(17), eRadarColor::white);
    EXPECT_EQ(Party::GetRadarColor(18), eRadarColor::blue);
    EXPECT_EQ(Party::GetRadarColor(20), eRadarColor::red);
}

TEST_F(PartyTest, OpponentIndexStopsAtTheLastNetworkParty) {
    // Six opponents need one index more than 47 to 51 offers. Party 47 has four before it and
    // gives 47 + 4 = 51; party 48 would give 52 and is held at 51.
    MakeMatch({{17, 0}, {18, 1}, {19, 1}, {20, 1}, {46, 1}, {47, 1}, {48, 1}}, 0);
    EXPECT_EQ(Party::PartyToFlagIndex(18, 1), 47);
    EXPECT_EQ(Party::PartyToFlagIndex(47, 1), 51);
    EXPECT_EQ(Party::PartyToFlagIndex(48, 1), 51);
}

TEST_F(PartyTest, WithoutALocalPlayerTheMatchChangesNothing) {
    MakeMatch({{17, 0}, {18, 1}}, 5);
    EXPECT_EQ(Party::PartyToFlagIndex(18, 1), 18);
    EXPECT_EQ(Party::PartyToFlagIndex(18, 2), 18);
}

TEST_F(PartyTest, FlagMaterials) {
    EXPECT_EQ(Party::GetFlagMaterial(3), nullptr) << "no component";
    Party* party = MakeParty();
    // The list is longer than the 52 parties, so 56 is the last valid index and 57 the first one
    // past the end.
    for (int i = 0; i < 57; ++i) {
        party->flag.push_back(std::make_shared<Material>("Flag"));
        party->flag.back()->SetName("flag" + std::to_string(i));
    }
    Player::SetFlag(25);
    // The flag is looked up at the time of the call: it was set after the component was made and
    // still counts.
    EXPECT_EQ(Party::GetFlagMaterial(0)->name(), "flag25") << "the player flies its flag";
    EXPECT_EQ(Party::GetFlagMaterial(3)->name(), "flag3");
    MakeMatch({{17, 0}, {18, 1}}, 0);
    EXPECT_EQ(Party::GetFlagMaterial(18)->name(), "flag18");
    EXPECT_EQ(Party::GetFlagMaterial(17)->name(), "flag17");
    LogCapture log;
    // An index past the list or below zero gives a null material instead of reading outside the
    // list.
    EXPECT_EQ(Party::GetFlagMaterial(57), nullptr);
    EXPECT_EQ(Party::GetFlagMaterial(-1), nullptr);
}

TEST_F(PartyTest, PlayedParties) {
    Party::SetPlayer(0);
    EXPECT_TRUE(Party::IsPlayer(0)) << "marked before any component exists";
    MakeParty();
    EXPECT_FALSE(Party::IsPlayer(0)) << "a new component starts with no played party";
    Party::SetPlayer(17);
    EXPECT_TRUE(Party::IsPlayer(17));
    EXPECT_FALSE(Party::IsPlayer(18));
    LogCapture log;
    // Party 52 is out of range, so marking it has no effect, and asking about it or about -1
    // answers false.
    Party::SetPlayer(52);
    EXPECT_FALSE(Party::IsPlayer(52));
    EXPECT_FALSE(Party::IsPlayer(-1));
}

TEST_F(PartyTest, Ranges) {
    // Both ends of each range are inclusive, so the checks take the first and last member and the
    // neighbours just outside.
    EXPECT_TRUE(Party::IsPirate(22));
    EXPECT_TRUE(Party::IsPirate(45));
    EXPECT_FALSE(Party::IsPirate(21));
    EXPECT_FALSE(Party::IsPirate(46));
    EXPECT_TRUE(Party::IsNation(1));
    EXPECT_TRUE(Party::IsNation(13));
    EXPECT_FALSE(Party::IsNation(0));
    EXPECT_FALSE(Party::IsNation(14));
    std::set<int> net;
    // The network parties form two blocks, 17 to 20 and 46 to 51. The loop also covers -1, 52 and
    // 53, which have to answer false.
    for (int p = -1; p <= 53; ++p)
        if (Party::IsNetPlayer(p)) net.insert(p);
    EXPECT_EQ(net, (std::set<int>{17, 18, 19, 20, 46, 47, 48, 49, 50, 51}));
}

TEST_F(PartyTest, RandomPicks) {
    // A fixed seed makes the 400 draws repeatable, so the sets below come out the same on each
    // run.
    Random::InitState(7);
    Player::SetFlag(3);
    std::set<int> enemies, nations, pirates;
    for (int i = 0; i < 400; ++i) {
        enemies.insert(Party::GetRandomEnemyParty());
        nations.insert(Party::GetRandomParty());
        pirates.insert(Party::GetRandomPirateParty());
    }
    // Random parties come from 1 to 6, not from all 13 nations. The player's own flag 3 is left
    // out for enemies only.
    EXPECT_EQ(enemies, (std::set<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(nations, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(*pirates.begin(), 22);
    EXPECT_EQ(*pirates.rbegin(), 45);

    // With a flag outside the nations the first draw is taken: one draw per call.
    Player::SetFlag(22);
    Random::InitState(11);
    int first = Random::Range(1, 7);
    Random::InitState(11);
    EXPECT_EQ(Party::GetRandomEnemyParty(), first);

    // With all 23 pirate flags taken, only the later pirates are drawn.
    PlayerWrite(Player::pirateFlags) = std::make_shared<Upgrade>();
    for (int p = 22; p <= 44; ++p) Player::pirateFlags->AddFlag(p);
    ASSERT_EQ(Player::pirateFlags->Count(), 23);
    pirates.clear();
    for (int i = 0; i < 400; ++i) pirates.insert(Party::GetRandomPirateParty());
    // The lower end of the draw has moved from 22 to 29, while the upper end is still 45.
    EXPECT_EQ(*pirates.begin(), 29);
    EXPECT_EQ(*pirates.rbegin(), 45);
}

TEST_F(PartyTest, NamesAreTranslated) {
    Trl::ResetForTests();
    EXPECT_EQ(Party::GetName(1), "British");
    EXPECT_EQ(Party::GetName(static_cast<int>(eParty::lastPirate)), Trl::Get("tParty_lastPirate"));
    // rfind with position 0 tests the prefix only: a result of 0 would mean the name is still a
    // raw translation key.
    for (int p = 0; p < 52; ++p) EXPECT_NE(Party::GetName(p).rfind("tParty_", 0), 0u) << p;
    LogCapture log;
    EXPECT_EQ(Party::GetName(52), "");
}

}  // namespace
