// Tests of the world map's distances in miles, the nearest-place searches with their
// strict range and registry-order ties, and the random pickers of towns and islands.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/MapFixture.h"
#include "support/PlaceMarker.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// 55.3 miles per map unit: a distance in miles as a map offset.
float MilesToMap(float miles) { return miles / 55.3f; }

// A test places its markers, calls Build to fill the map's registry, and only then asks Map.
// Markers added later need another Build, and a test that wants a fresh world calls Reset and
// starts over.
class MapDistancesTest : public MapFixture {
protected:
    // A marker at map position (x, y); towns have type 1. Registered in creation order.
    static Location* Place(int area, float x, float y, int type = 0, int party = 16) {
        return PlaceMarker(area, x, y, type, party);
    }
    static void Build() { Map::InitLocations(); }
    // Writes the position directly instead of going through Player::MoveTo, so Player::area stays
    // as the test set it.
    static void At(float x, float y) { PlayerWrite(Player::mapPos) = Vector3(x, y, 0); }
};

TEST_F(MapDistancesTest, MilesAreMapUnitsTimes55Point3AndMissingPlacesAreZero) {
    Place(1, 0, 0, 1);
    Place(2, 3, 4, 1);    // 5 map units from area 1: 276.5 miles
    Place(3, 0.1f, 0, 1); // 5.53 miles
    Build();
    EXPECT_FLOAT_EQ(Map::Map2Miles(2), 110.6f);
    EXPECT_FLOAT_EQ(Map::Miles2Map(55.3f), 1);
    struct Row { const char* name; int a, b, miles; };
    // The whole-mile query cuts the fraction off: 276.5 gives 276 and 5.53 gives 5. A missing
    // place and the open sea give 0, the same as a place's distance to itself, so 0 alone does not
    // tell a caller which case it was.
    const Row rows[] = {
        {"whole miles, truncated", 1, 2, 276},
        {"a short hop", 1, 3, 5},
        {"the same place", 2, 2, 0},
        {"an area without a place", 1, 9, 0},
        {"the open sea", -1, 2, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(Map::GetDistanceInMiles(r.a, r.b), r.miles) << r.name;
    EXPECT_NEAR(Map::GetDistanceInMilesFlt(Map::GetLocation(1), Map::GetLocation(2)), 276.5f, 1e-3f);
    // This overload takes a bare point: (0, 2) is 2 units from area 1, so 2 x 55.3 = 110.6 miles.
    EXPECT_NEAR(Map::GetDistanceInMilesFlt(Map::GetLocation(1), Vector3(0, 2, 0)), 110.6f, 1e-3f);
    EXPECT_EQ(Map::GetDistanceInMilesFlt(nullptr, Vector3(0, 2, 0)), 0);
    EXPECT_EQ(Map::GetLocationName(9), "");
    EXPECT_EQ(Map::GetLocationPos(2), Vector3(3, 4, 0));
    // An unknown area gives the origin, which is also a real position: area 1 stands there.
    EXPECT_EQ(Map::GetLocationPos(9), Vector3(0, 0, 0));
}

TEST_F(MapDistancesTest, TheNearestPlaceIsStrictlyWithinTheRangeAndTiesKeepTheEarlierEntry) {
    At(0, 0);
    Place(1, MilesToMap(25), 0);
    Build();
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(25), nullptr) << "exactly 25 miles is outside";
    Player::MoveTo(Vector3(0, 0, 0), false);
    EXPECT_EQ(Player::area, -1) << "the player is at open sea";

    // Without the reset, the place at exactly 25 miles would stand beside the new one under the
    // same number 1.
    Reset();
    At(0, 0);
    Location* inside = Place(1, MilesToMap(24.99f), 0);
    Build();
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(25), inside);

    Reset();
    At(0, 0);
    // Area 7 is placed before area 3 at the same 10 miles, so its win shows that registry order
    // decides and not the lower number.
    Location* first = Place(7, 0, MilesToMap(10));
    Place(3, 0, -MilesToMap(10));  // the same distance, later in the registry
    Place(4, MilesToMap(20), 0);
    Build();
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(25), first);
    // There is no Build after this, so the search meets the dead entry and must step over it. Area
    // 3 at 10 miles then beats area 4 at 20.
    Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(25)->area, 3) << "a destroyed entry is skipped";
}

TEST_F(MapDistancesTest, SearchesForPlacesToUncoverAndTownsToSailTo) {
    At(0, 0);
    Location* hidden = Place(201, MilesToMap(5), 0);
    hidden->hiddenByQuests = true;
    Location* island = Place(202, MilesToMap(8), 0);
    Place(101, 0, MilesToMap(15), 1, 1);
    Location* town = Place(102, 0, MilesToMap(20), 1, 2);
    Build();
    PlayerWrite(Player::area) = 101;

    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(25), hidden) << "hidden places count for the player's area";
    // Within 6 miles lies only the hidden place at 5. The range of 10 in the next check also takes
    // in the island at 8.
    EXPECT_EQ(Map::FindNearestLocationToPlayerPositionPossibleToUncover(6), nullptr) << "the hidden place is skipped";
    EXPECT_EQ(Map::FindNearestLocationToPlayerPositionPossibleToUncover(10), island);
    Player::UncoverLocation(201);
    EXPECT_EQ(Map::FindNearestLocationToPlayerPositionPossibleToUncover(6), hidden) << "known";
    // Forgets that 201 is known, so that the next hit can come only from the unlocking.
    Player::ResetForTests();
    QuestsManager::UnlockHiddenLocation(201);
    EXPECT_EQ(Map::FindNearestLocationToPlayerPositionPossibleToUncover(6), hidden) << "unlocked";

    // Only known towns; the player's own town only while a ship of his lies there.
    PlayerWrite(Player::area) = 101;
    // The range is far larger than the distances used here, so only the rules about known and own
    // towns can exclude a town.
    EXPECT_EQ(Map::FindNearesAvailableTownToPlayerPosition(100000), nullptr) << "no town known";
    Player::UncoverLocation(101);
    Player::UncoverLocation(102);
    // Town 101 is nearer, 15 miles against 20, but it is the player's own area and no ship of his
    // lies there, so 102 is chosen.
    EXPECT_EQ(Map::FindNearesAvailableTownToPlayerPosition(100000), town) << "the own town cannot be sailed to";
}

TEST_F(MapDistancesTest, PlacesInRangeAreStrictlyNearerInRegistryOrder) {
    // The player stands away from the origin, so a search that measured from (0, 0) would give
    // other places.
    At(1, 1);
    Place(1, 1 + MilesToMap(13.9f), 1);
    Place(2, 1, 1 + MilesToMap(14.01f));
    Place(3, 1 - MilesToMap(2), 1);
    Build();
    const std::vector<Location*> near = Map::GetLocationsInRangeMiles(14);
    ASSERT_EQ(near.size(), 2u);
    // Area 1 at 13.9 miles comes before area 3 at 2 miles: the list is not sorted by distance.
    EXPECT_EQ(near[0]->area, 1);
    EXPECT_EQ(near[1]->area, 3);
    Map::ResetForTests();
    EXPECT_TRUE(Map::GetLocationsInRangeMiles(14).empty()) << "no registry";
}

// Draws a picker often and collects what it returns.
template <class F>
std::set<int> Picks(F pick) {
    std::set<int> out;
    // With two equally likely candidates, the chance that 200 draws miss one is negligible.
    // Callers compare the whole set, so both a wrong pick and a candidate that never comes up make
    // the test fail.
    for (int i = 0; i < 200; ++i) out.insert(pick());
    return out;
}

TEST_F(MapDistancesTest, RandomPickersChooseOnlyAmongTheirCandidates) {
    // A fixed seed makes the draws the same in each run.
    Random::InitState(5);
    Place(101, 0, 0, 1, 1);       // known British town
    Place(102, 1, 0, 1, 0);       // known, conquered by the player
    Place(103, 2, 0, 1, 13);      // known cannibal town: no nation town
    Place(104, 3, 0, 1, 2);       // unknown Spanish town
    Location* hiddenTown = Place(105, 4, 0, 1, 3);
    hiddenTown->hiddenByQuests = true;
    Place(201, 0, 1);             // free island
    Location* base = Place(202, 0, 2);
    base->sideQuestsGiverBase = 1;
    Location* noTreasure = Place(203, 0, 3);
    noTreasure->treasureIsland = false;
    Place(204, 0, 4);             // free island, but the smugglers meet there
    Place(205, 0.5f, 0.5f);       // free island with a treasure map held
    Build();
    for (int a : {101, 102, 103}) Player::UncoverLocation(a);
    Mission_Smuggler::area = 204;
    Player::AddTreasureMap(205);

    auto area = [](const Location* l) { return l ? l->area : -1; };
    EXPECT_EQ(Picks([&] { return area(Map::GetRandomKnownTown()); }), (std::set<int>{101, 102}));
    // Despite its name, this picker returns a town the player does not know yet: 104. Town 105 is
    // unknown too, but hidden by quests.
    EXPECT_EQ(Picks([&] { return area(Map::GetRandomUncoveredTown()); }), (std::set<int>{104}));
    // Of the five islands, 202 is a giver's base, 203 has no treasure, 204 is the smugglers'
    // meeting place and a map for 205 is held, which leaves 201.
    EXPECT_EQ(Picks([] { return Map::GetRandomFreeIslandArea(); }), (std::set<int>{201}));
    EXPECT_EQ(*Map::GetTownsForEconomy(), (std::vector<int>{101, 102}));
    EXPECT_EQ(Map::GetSideQuestsGiverBaseLocation(1), base);
    EXPECT_EQ(Map::GetSideQuestsGiverBaseLocation(0), nullptr);
    EXPECT_EQ(Map::GetSideQuestsGiverBaseLocation(2), nullptr);

    // Treasure islands around a town: under 5 map units, and the meeting place counts.
    Place(206, 5.0f, 0);  // exactly 5 units from town 101: outside
    // Puts 206 into the registry. Without this its absence from the result would say nothing about
    // the limit of 5 units.
    Build();
    // From town 101 at (0, 0), 201 lies 1 unit away and 204 lies 4. Island 205 is near enough, but
    // its treasure map is already held.
    EXPECT_EQ(Picks([] { return Map::GetRandomTreasureIslandLocationAround(Map::GetLocation(101)); }),
              (std::set<int>{201, 204}));
    EXPECT_EQ(Map::GetRandomTreasureIslandLocationAround(nullptr), -1);

    // Nothing to pick.
    Reset();
    // After the reset the town is unknown again and there is no island. The pickers report this
    // differently: a null pointer, an optional without a value, and -1.
    Place(101, 0, 0, 1, 1);
    Build();
    EXPECT_EQ(Map::GetRandomKnownTown(), nullptr);
    EXPECT_FALSE(Map::GetTownsForEconomy().has_value()) << "none, not an empty list";
    EXPECT_EQ(Map::GetRandomFreeIslandArea(), -1);
}

TEST_F(MapDistancesTest, PartiesAreCountedByTheirPartyAfterCreation) {
    Location* conquered = Place(101, 0, 0, 1, 1);
    Place(102, 1, 0, 1, 30);
    Location* hidden = Place(103, 2, 0, 1, 1);
    hidden->hiddenByQuests = true;
    Build();
    // Conquest changes the current party to 0 but not the one the count goes by, so the town still
    // counts for party 1.
    conquered->SetParty(0);
    EXPECT_EQ(Map::CountLocationsOfParty(1, false), 1) << "the conquered town counts, the hidden one does not";
    EXPECT_EQ(Map::CountLocationsOfParty(1, true), 2);
    EXPECT_EQ(Map::CountLocationsOfParty(15, false), 1) << "the pirate place became a smugglers' place";
    EXPECT_EQ(Map::CountLocationsOfParty(30, false), 0);
}

TEST_F(MapDistancesTest, FreeMissionPlacesLieStrictlyInsideTheCircleBetweenTwoPlaces) {
    Place(1, 0, 0, 1, 1);
    Place(2, 4, 0, 1, 1);
    Place(201, 2, 1.9f);   // inside the circle of radius 2 about (2, 0)
    Place(202, 2, 2.0f);   // on the circle
    Place(203, 1, 0.5f);   // inside
    Build();
    EXPECT_EQ(*Map::GetFreeMissionLocationBetween(1, 2), (std::vector<int>{201, 203}));
    // The two places span the circle's diameter. With the same place twice nothing can lie
    // strictly inside, and the result is no value instead of an empty list.
    EXPECT_FALSE(Map::GetFreeMissionLocationBetween(1, 1).has_value()) << "radius 0";
    EXPECT_FALSE(Map::GetFreeMissionLocationBetween(1, 9).has_value());
}

TEST_F(MapDistancesTest, FreeTownNumbersAreLogged) {
    // Fills the numbers 100 to 199 except 150, so exactly one is free.
    for (int a = 100; a < 200; ++a)
        if (a != 150) Place(a, 0, 0, 1, 1);
    Build();
    std::vector<std::string> lines;
    // Added after Build, so that only the lines of PrintFreeTowns are compared. The sink writes to
    // a local vector by reference and must be removed before that vector goes.
    const int sink = Log::AddSink([&lines](Log::Level, std::string_view line) { lines.emplace_back(line); });
    Map::PrintFreeTowns();
    Log::RemoveSink(sink);
    EXPECT_EQ(lines, (std::vector<std::string>{"free towns 1", "150"}));
}

}  // namespace
