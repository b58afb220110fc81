// The player's progress and possessions: purse, level curve and skill points, known
// locations and towns, premium and treasure maps, map markers, and the record list with
// its captains.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "looks/Flag.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/eParticleSelection.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "support/PlayerFixture.h"

namespace {

// Adds to the shared player fixture a reset of the ships at sea and the flag request. Both are
// static and would otherwise pass from one test to the next.
class PlayerProgressTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ExtraReset();
    }
    void TearDown() override {
        // The extra state is cleared before the base class tears down its own, the reverse of the
        // order in SetUp.
        ExtraReset();
        PlayerFixture::TearDown();
    }
    static void ExtraReset() {
        ShipsManager::ResetForTests();
        Flag::updateFlags = false;
    }

    // A tagged location in the world map's registry.
    static Location* MakeLocation(int area, int type, int party = 1, int premiumMap = 0) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        loc->type = type;
        // Both parties start equal. AddTown later changes the current one, and RemoveTown restores
        // it from originalParty, so a location without that value would have nothing to go back
        // to.
        loc->party = loc->originalParty = party;
        loc->premiumMap = premiumMap;
        // The registry is built again after each new location, once its tag and fields are set;
        // without this the player's lookups by area would not find it.
        Map::InitLocations();
        return loc;
    }

    // A ship record held by the player, with the given captains and optionally a live ship.
    static std::shared_ptr<Manifest> Record(eManifest kind, std::vector<int> captainIds = {}, bool live = false) {
        auto m = std::make_shared<Manifest>();
        m->type = kind;
        m->captains = std::make_shared<Captains>();
        // The check inside the loop makes a refused captain fail the test here, not later as a
        // puzzling count.
        for (int id : captainIds) EXPECT_TRUE(m->captains->AddCaptain(id));
        if (live) {
            GameObject* go = GameObject::Create("ship");
            m->ship = go->AddComponent<Ship>();
        }
        // The list and the test share the same record, so changes made by Player show through the
        // returned pointer.
        Player::AddManifest(m);
        return m;
    }
};

// A level is reached when the experience goes above its threshold, not when it equals it: above
// 160 for level 2, above 360 for level 3 and above 4000 for level 10. Leaving level 1 gives two
// skill points, and the later steps in the table give one each.
TEST_F(PlayerProgressTest, LevelCurveAndSkillPoints) {
    struct Case {
        int experience, level, add;
        int level2, skillPoints;
    };
    const Case cases[] = {
        {.experience = 0, .level = 1, .add = 160, .level2 = 1, .skillPoints = 0},  // equality does not level up
        {.experience = 0, .level = 1, .add = 161, .level2 = 2, .skillPoints = 2},  // leaving level 1 gives two points
        {.experience = 0, .level = 1, .add = 1000, .level2 = 4, .skillPoints = 4},  // several levels at once: 2 + 1 + 1
        {.experience = 300, .level = 2, .add = 60, .level2 = 2, .skillPoints = 0},  // 360 is still level 2
        {.experience = 300, .level = 2, .add = 61, .level2 = 3, .skillPoints = 1},
        {.experience = 3000, .level = 9, .add = 1001, .level2 = 10, .skillPoints = 1},  // level 10 above 4000
        // losing experience never lowers the level
        {.experience = 100, .level = 1, .add = -50, .level2 = 1, .skillPoints = 0},
    };
    for (const Case& c : cases) {
        // Skill points and the counter add up over calls, so the state is reset before each row.
        Player::ResetForTests();
        PlayerWrite(Player::experience) = c.experience;
        PlayerWrite(Player::level) = c.level;
        Player::AddExperience(c.add);
        EXPECT_EQ(Player::GetLevel(), c.level2) << c.experience << "+" << c.add;
        EXPECT_EQ(Player::GetSkillPoints(), c.skillPoints) << c.experience << "+" << c.add;
        EXPECT_EQ(Player::GetExperience(), c.experience + c.add);
        // The counter rises in the rows without a new level too, including the one that loses
        // experience.
        EXPECT_GT(Player::changesCounter, 0);
    }
    EXPECT_EQ(Player::ExpPerLevel(10), 4000);
}

TEST_F(PlayerProgressTest, ExpProgressWithinTheLevel) {
    struct Case {
        int level, experience;
        float progress;
    };
    // Progress is the share of the way between the level's own threshold and the next. At level 2
    // with 260 this is (260 - 160) / (360 - 160) = 0.5. At level 3 with 500 it is 140 of 280,
    // which puts the next threshold at 640.
    const Case cases[] = {{1, 80, 0.5f}, {1, 0, 0.0f}, {2, 260, 0.5f}, {2, 160, 0.0f}, {3, 360 + 140, 0.5f}};
    for (const Case& c : cases) {
        PlayerWrite(Player::level) = c.level;
        PlayerWrite(Player::experience) = c.experience;
        EXPECT_FLOAT_EQ(Player::ExpProgress(), c.progress) << c.level << "/" << c.experience;
    }
}

TEST_F(PlayerProgressTest, PurseNeverGoesBelowZeroOrWraps) {
    Player::SetGold(100);
    Player::AddGold(-30);
    EXPECT_EQ(Player::GetGold(), 70);
    // Taking 500 from 70 stops at 0 and does not leave a debt. A caller that needs the full price
    // paid has to compare it with the purse first.
    Player::AddGold(-500);
    EXPECT_EQ(Player::GetGold(), 0);
    // Five below the largest int, so adding 100 would overflow; the purse stops at the maximum
    // instead.
    Player::SetGold(std::numeric_limits<int>::max() - 5);
    Player::AddGold(100);
    EXPECT_EQ(Player::GetGold(), std::numeric_limits<int>::max());
    EXPECT_EQ(Player::changesCounter, 0) << "the purse does not raise the counter";
}

TEST_F(PlayerProgressTest, UncoverLocationAppendsOnceAndAlwaysRaisesTheCounter) {
    EXPECT_FALSE(Player::IsLocationKnown(5));
    // The cast picks the overload that takes a location, and a null location counts as unknown.
    EXPECT_FALSE(Player::IsLocationKnown(static_cast<const Location*>(nullptr)));
    Player::UncoverLocation(5);
    EXPECT_TRUE(Player::IsLocationKnown(5));
    // Read between the two calls: the second one leaves the list at one entry yet still raises the
    // counter by one.
    const int counter = Player::changesCounter;
    Player::UncoverLocation(5);
    EXPECT_EQ(Player::changesCounter, counter + 1);
    EXPECT_EQ(Player::TownsFound(), 1);
    EXPECT_TRUE(Player::IsLocationKnown(MakeLocation(5, 1)));

    // A location hidden by the quests is unlocked when it becomes known, but only when
    // the quest engine exists.
    MakeLocation(6, 0)->hiddenByQuests = true;
    MakeLocation(9, 0)->hiddenByQuests = true;
    // Area 6 becomes known while there is no quest engine, so it is not unlocked. That chance does
    // not return: the later call finds it known already. Area 9 is uncovered for the first time
    // with the engine present and is unlocked.
    Player::UncoverLocation(6);
    EXPECT_FALSE(QuestsManager::IsUnlockedHiddenLocation(6));
    // Adding the component is what sets QuestsManager::instance, as the assertion below confirms.
    GameObject::Create("quests")->AddComponent<QuestsManager>();
    ASSERT_TRUE(QuestsManager::instance);
    Player::UncoverLocation(6);
    EXPECT_FALSE(QuestsManager::IsUnlockedHiddenLocation(6)) << "already known";
    Player::UncoverLocation(9);
    EXPECT_TRUE(QuestsManager::IsUnlockedHiddenLocation(9));
}

TEST_F(PlayerProgressTest, AddTownRecordsItsDayAndGivesTheLocationToThePlayer) {
    Location* loc = MakeLocation(7, 1, 3);
    PlayerWrite(Player::day) = 42;
    Player::AddTown(7);
    ASSERT_TRUE(Player::towns && Player::townsConquerDay);
    // Towns and conquest days are two lists matched by index, so whatever changes one has to
    // change the other in the same way.
    EXPECT_EQ(*Player::towns, std::vector<int32_t>{7});
    EXPECT_EQ(*Player::townsConquerDay, std::vector<int32_t>{42});
    EXPECT_EQ(loc->party, 0);
    EXPECT_TRUE(Flag::updateFlags);
    EXPECT_TRUE(Player::IsTownConquered(7));
    const int counter = Player::changesCounter;
    EXPECT_GT(counter, 0);

    // The day and the flag request are changed so that a second AddTown would leave a trace. It
    // must keep day 42, and unlike a repeated UncoverLocation it does not raise the counter.
    Flag::updateFlags = false;
    PlayerWrite(Player::day) = 50;
    Player::AddTown(7);
    EXPECT_EQ(*Player::townsConquerDay, std::vector<int32_t>{42}) << "already conquered: nothing changes";
    EXPECT_EQ(Player::changesCounter, counter);
    EXPECT_FALSE(Flag::updateFlags);
}

TEST_F(PlayerProgressTest, RemoveTownMovesTheLastTownWithItsDay) {
    // With no towns to draw from the answer is -1, so the result has to be checked before it is
    // used as an area.
    EXPECT_EQ(Player::GetRandomConqueredTown(), -1);
    Player::RemoveTown(3);  // without towns nothing happens
    EXPECT_FALSE(Player::towns.has_value());

    Location* loc = MakeLocation(2, 1, 4);
    // The towns get the days 10, 20 and 30. Location 2 is the one that exists in the scene; towns
    // 1 and 3 are entered without any.
    for (int t : {1, 2, 3}) {
        PlayerWrite(Player::day) = t * 10;
        Player::AddTown(t);
    }
    EXPECT_EQ(loc->party, 0);
    // The last town, 3, takes the place of 2 and brings its day 30 along. If the days did not move
    // in the same way, town 3 would end up with day 20.
    Player::RemoveTown(2);
    EXPECT_EQ(*Player::towns, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(*Player::townsConquerDay, (std::vector<int32_t>{10, 30}));
    EXPECT_EQ(loc->party, 4) << "the location's original party is back";

    Player::RemoveTown(9);  // absent from a longer list: nothing changes
    EXPECT_EQ(*Player::towns, (std::vector<int32_t>{1, 3}));

    // The draw is random, so it is repeated 20 times, and each result has to be one of the two
    // towns left.
    for (int i = 0; i < 20; ++i) {
        int t = Player::GetRandomConqueredTown();
        EXPECT_TRUE(t == 1 || t == 3) << t;
    }

    Player::RemoveTown(1);
    Player::RemoveTown(3);
    // Both lists go back to having no value, not to being empty, so code that reads them has to
    // test for a value first.
    EXPECT_FALSE(Player::towns.has_value()) << "the only town leaves no list";
    EXPECT_FALSE(Player::townsConquerDay.has_value());

    // The location gets its party back even for a town that is not among the towns.
    Player::AddTown(5);
    // The party is set to the player's by hand, although town 2 is not in the list. RemoveTown
    // then restores party 4 and leaves the list with 5 alone.
    loc->party = 0;
    Player::RemoveTown(2);
    EXPECT_EQ(loc->party, 4);
    EXPECT_EQ(*Player::towns, std::vector<int32_t>{5});
}

TEST_F(PlayerProgressTest, AggressiveTowns) {
    Player::SetTownAggressive(4, true);
    // The second call must not add a second entry, or the single removal below would leave the
    // town aggressive.
    Player::SetTownAggressive(4, true);
    EXPECT_TRUE(Player::IsTownAggressive(4));
    EXPECT_FALSE(Player::IsTownAggressive(5));
    Player::SetTownAggressive(4, false);
    // Town 5 was never aggressive, and clearing it is harmless.
    Player::SetTownAggressive(5, false);
    EXPECT_FALSE(Player::IsTownAggressive(4));
    EXPECT_TRUE(Player::aggressiveTowns.empty());
}

TEST_F(PlayerProgressTest, PremiumMapsUncoverTheirTowns) {
    // Maps 0, 7 and 8 count as owned by a player who has stored none, while 1, 3 and 6 have to be
    // added first.
    for (int m : {0, 7, 8}) EXPECT_TRUE(Player::HasPremiumMap(m)) << m;
    for (int m : {1, 3, 6}) EXPECT_FALSE(Player::HasPremiumMap(m)) << m;

    MakeLocation(1, 1, 1, 3);   // a town of map 3
    MakeLocation(2, 1, 1, 3);   // another
    MakeLocation(3, 0, 1, 3);   // a mission place naming map 3: not a town
    MakeLocation(4, 1, 1, 2);   // a town of map 2
    MakeLocation(5, 1, 1, 0);   // a town of no premium map
    EXPECT_FALSE(Player::AreAllTownsFromPremiumMapUncovered(3));

    Player::AddPremiumMap(3);
    // A repeated purchase stores the map once and uncovers no town a second time, so the known
    // locations stay at 1 and 2. Location 3 names the map too but is no town, and is left out.
    Player::AddPremiumMap(3);
    EXPECT_EQ(*Player::premiumMap, std::vector<int32_t>{3});
    EXPECT_EQ(*Player::knownLocations, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Player::HasPremiumMap(3));
    // Location 3 is still unknown, yet the answer is true because the question concerns towns
    // alone.
    EXPECT_TRUE(Player::AreAllTownsFromPremiumMapUncovered(3));
    EXPECT_FALSE(Player::AreAllTownsFromPremiumMapUncovered(2));

    // 0 counts as owned: it is never stored and uncovers nothing.
    Player::AddPremiumMap(0);
    EXPECT_EQ(*Player::premiumMap, std::vector<int32_t>{3});
    EXPECT_FALSE(Player::IsLocationKnown(5));
}

TEST_F(PlayerProgressTest, TreasureMapsAreRemovedOneAtATime) {
    // Area 4 is added twice on purpose: the same area may hold several maps, and one removal takes
    // one of them. The list 4, 5, 4, 6 becomes 6, 5, 4, so the order is not kept.
    for (int a : {4, 5, 4, 6}) Player::AddTreasureMap(a);
    EXPECT_TRUE(Player::IsTreasureInArea(4));
    Player::RemoveTreasureMap(4);  // the first 4 takes the last entry
    EXPECT_EQ(*Player::treasureMap, (std::vector<int32_t>{6, 5, 4}));

    int counter = Player::changesCounter;
    Player::RemoveTreasureMap(9);
    EXPECT_EQ(*Player::treasureMap, (std::vector<int32_t>{6, 5, 4}));
    EXPECT_EQ(Player::changesCounter, counter) << "absent from a longer list";

    // A list of one entry behaves differently from a longer one when the area is absent: the entry
    // stays, but the counter still rises by one.
    PlayerWrite(Player::treasureMap) = std::vector<int32_t>{6};
    counter = Player::changesCounter;
    Player::RemoveTreasureMap(9);
    EXPECT_EQ(*Player::treasureMap, std::vector<int32_t>{6});
    EXPECT_EQ(Player::changesCounter, counter + 1);
    Player::RemoveTreasureMap(6);
    // Removing the last map leaves no list at all, and IsTreasureInArea has to cope with that.
    EXPECT_FALSE(Player::treasureMap.has_value());
    EXPECT_FALSE(Player::IsTreasureInArea(6));
    Player::RemoveTreasureMap(6);  // without a list nothing happens
    EXPECT_FALSE(Player::treasureMap.has_value());
}

TEST_F(PlayerProgressTest, LocationMarkers) {
    const int mission = static_cast<int>(eParticleSelection::mission);
    // The enum's num value serves as the answer for no marker.
    const int none = static_cast<int>(eParticleSelection::num);
    EXPECT_EQ(Player::ShowLocationParticles(3), none);
    // An area of -1 must not match the smuggler's area while no meeting is set.
    EXPECT_EQ(Player::ShowLocationParticles(-1), none) << "no smuggler meeting";
    Player::AddTreasureMap(3);
    EXPECT_EQ(Player::ShowLocationParticles(3), mission);
    // A meeting marks its area just as a treasure map does, and other areas stay unmarked.
    Mission_Smuggler::area = 8;
    EXPECT_EQ(Player::ShowLocationParticles(8), mission);
    EXPECT_EQ(Player::ShowLocationParticles(9), none);
}

TEST_F(PlayerProgressTest, RemoveManifestMovesTheLastRecordAndItsCaptains) {
    auto a = Record(eManifest::ship, {1, 2});
    auto b = Record(eManifest::ship);
    auto c = Record(eManifest::ship);
    EXPECT_EQ(Player::FindManifestIndex(c.get()), 2);
    Manifest stranger;
    EXPECT_EQ(Player::FindManifestIndex(&stranger), -1);

    // The last record c moves into the place of a, but the captains go to b. They are handed over
    // by the old order a, b, c, in which b is the first other ship.
    Player::RemoveManifest(a);
    ASSERT_EQ(Player::manifest->size(), 2u);
    EXPECT_EQ((*Player::manifest)[0], c) << "the old third record comes first";
    EXPECT_EQ((*Player::manifest)[1], b);
    EXPECT_EQ(a->captains->GetCount(), 0);
    EXPECT_TRUE(b->captains->HasCaptain(1) && b->captains->HasCaptain(2))
        << "no ship is spawned: the first other ship record takes the captains";
    EXPECT_FALSE(Player::manifestsRemovedInMultiplayer.has_value()) << "not in a match";

    Player::RemoveManifest(a);  // absent: nothing happens
    EXPECT_EQ(Player::manifest->size(), 2u);

    // The existence of a match object is what makes removals be recorded. The removal of a came
    // before it, so a is not among the records listed at the end.
    GameObject::Create("match")->AddComponent<MultiplayerGame>();
    ASSERT_TRUE(MultiplayerGame::instance);
    // Captains 1 and 2 go from b to c, the one ship left. When c is removed there is nobody to
    // take them, so they stay with its record.
    Player::RemoveManifest(b);
    Player::RemoveManifest(c);
    EXPECT_FALSE(Player::manifest.has_value()) << "no empty list is kept";
    ASSERT_TRUE(Player::manifestsRemovedInMultiplayer.has_value());
    EXPECT_EQ(*Player::manifestsRemovedInMultiplayer, (Player::ManifestList{b, c}));
    EXPECT_TRUE(c->captains->HasCaptain(1)) << "the last ship keeps its captains";
}

TEST_F(PlayerProgressTest, CaptainsGoToASpawnedShipFirst) {
    auto from = Record(eManifest::ship, {3});
    auto building = Record(eManifest::building);
    auto unspawned = Record(eManifest::ship);
    // The spawned ship is placed last in the list, so that its getting the captain shows that
    // being at sea comes before list order.
    auto spawned = Record(eManifest::ship, {}, true);

    EXPECT_EQ(Player::GetCaptainManifest(3), from);
    // With true as the second argument a captain counts as found only if his record has a ship in
    // the scene.
    EXPECT_EQ(Player::GetCaptainManifest(3, true), nullptr) << "its ship is not spawned";
    EXPECT_EQ(Player::GetCaptainManifest(9), nullptr);

    Player::MoveAllCaptainstoNearestShip(from.get(), true);
    EXPECT_TRUE(spawned->captains->HasCaptain(3));
    EXPECT_FALSE(from->captains->HasCaptain(3));
    EXPECT_EQ(Player::GetCaptainManifest(3, true), spawned);

    // Without any spawned other ship: onlyExistingShip keeps them, else the first ship
    // record (the building is skipped) takes them.
    Object::DestroyImmediate(spawned->ship->gameObject());
    Player::MoveAllCaptainstoNearestShip(spawned.get(), true);
    EXPECT_TRUE(spawned->captains->HasCaptain(3));
    // The ship record from stands first in the list, so it takes the captain ahead of unspawned.
    Player::MoveAllCaptainstoNearestShip(spawned.get(), false);
    EXPECT_TRUE(from->captains->HasCaptain(3));
    EXPECT_FALSE(building->captains->HasCaptain(3));
    EXPECT_FALSE(unspawned->captains->HasCaptain(3));
}

TEST_F(PlayerProgressTest, AddShipAppendsAPlayerShipWithAnEmptyHold) {
    PlayerWrite(Player::area) = 12;
    auto first = Player::AddShip(101);
    // Type 653 is also used for the premium purchase in PlayerFleetTest.cpp, which comes with
    // ammunition and stores. Added through AddShip it has room in its hold but nothing in it.
    auto second = Player::AddShip(653);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(Player::manifest->size(), 2u);
    EXPECT_EQ((*Player::manifest)[1], second);
    EXPECT_EQ(second->typeID, 653);
    EXPECT_EQ(second->aiType, eAI::follow);
    EXPECT_EQ(second->area, 12);
    // Records are looked up by uid elsewhere, as with FindManifestByUID, so two ships added in a
    // row must not share one.
    EXPECT_NE(first->uid, second->uid);
    ASSERT_TRUE(second->hold);
    EXPECT_GT(second->hold->GetSize(), 0);
    for (int g = 0; g < 14; ++g) EXPECT_EQ(second->hold->GetCount(g), 0) << g;
}

}  // namespace
