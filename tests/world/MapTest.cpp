// Tests of the world map's location registry, its pickers of towns for the economy and of
// free islands, and the building names.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "ships/Ship.h"
#include "state/Player.h"
#include "state/TimeManager.h"
#include "support/MapFixture.h"
#include "support/PlayerWrite.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Locations made by MakeLocation are seen by lookups only once the registry is built, by opening a
// map screen or by Map::InitLocations. The tests therefore create their places first and build the
// registry afterwards, and a place made later needs a new build.
class MapTest : public MapFixture {
protected:
    // With tagged false the object lacks the "Location" tag that the registry collects by, so the
    // location exists but cannot be found.
    static Location* MakeLocation(int area, int type, bool tagged = true) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        if (tagged) go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        loc->type = type;
        return loc;
    }
};

// Three locations are made but only two are tagged, and two share area 3, so both the filter and
// the choice among duplicates are checked.
TEST_F(MapTest, RegistryIsBuiltWhenTheMapOpensAndFindsTheFirstOfAnArea) {
    EXPECT_EQ(Map::GetLocation(3), nullptr) << "no registry yet";
    Location* town = MakeLocation(3, 1);
    MakeLocation(3, 0);
    MakeLocation(4, 0, false);
    GameObject* screen = GameObject::Create("MapScreen");
    // The screen is inactive while Map is added, which shows that the registry comes from
    // activation and not from adding the component.
    screen->SetActive(false);
    screen->AddComponent<Map>();
    EXPECT_FALSE(Map::locations.has_value());
    screen->SetActive(true);
    ASSERT_TRUE(Map::locations.has_value());
    EXPECT_EQ(Map::locations->size(), 2u) << "only tagged objects";
    EXPECT_EQ(Map::GetLocation(3), town);
    EXPECT_TRUE(Map::GetLocation(3)->IsTown());
    EXPECT_EQ(Map::GetLocation(4), nullptr);
    EXPECT_EQ(Map::instance.get(), screen->GetComponent<Map>());
    // The registry is not rebuilt after this. The dead first entry for area 3 must be passed over,
    // so the lookup lands on the second one, whose type 0 is no town.
    Object::DestroyImmediate(town->gameObject());
    EXPECT_FALSE(Map::GetLocation(3)->IsTown()) << "a destroyed location is skipped";
}

TEST_F(MapTest, LocationRestoresItsOriginalParty) {
    Location* loc = MakeLocation(1, 1);
    loc->originalParty = 2;
    loc->party = 0;
    loc->RestoreOriginalParty();
    EXPECT_EQ(loc->party, 2);
}

TEST_F(MapTest, BuildingNamesAndProducedGoods) {
    // The expected names are English literals, so translation state left by an earlier test must
    // not reach them.
    Trl::ResetForTests();
    // Indices 0 and 15 are the ends of the valid range; one step outside on either side gives an
    // empty string.
    EXPECT_EQ(BData::GetName(0), "Warehouse");
    EXPECT_EQ(BData::GetName(15), "Construction office");
    EXPECT_EQ(BData::GetName(16), "");
    EXPECT_EQ(BData::GetName(-1), "");
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(BData::IsCargoProducedInBuilding(c), c <= 2 || c == 5 || c == 6 || c == 9) << c;
}

TEST_F(MapTest, TownsForTheEconomyAreTheKnownTownsOfThePlayerAndTheNations) {
    EXPECT_FALSE(Map::GetTownsForEconomy().has_value()) << "no registry";
    struct Place {
        int area;
        int type;
        int party;
        bool known;
    };
    // Of these, 4 drops out for its party 13, 5 because it is not known, and 201 because type 0 is
    // no town. What remains is 7, 3, 1, in order of creation and not sorted by area.
    const Place places[] = {
        {7, 1, 12, true}, {3, 1, 0, true}, {4, 1, 13, true}, {5, 1, 1, false}, {201, 0, 1, true}, {1, 1, 1, true},
    };
    // The known locations are an optional list, which must hold a value before areas can be pushed
    // into it.
    PlayerWrite(Player::knownLocations).emplace();
    for (const Place& p : places) {
        MakeLocation(p.area, p.type)->party = p.party;
        if (p.known) PlayerWrite(Player::knownLocations)->push_back(p.area);
    }
    Map::InitLocations();
    EXPECT_EQ(Map::GetTownsForEconomy(), (std::optional<std::vector<int>>{{7, 3, 1}})) << "registry order";

    // The list still exists but is empty, so no town is known; callers get an empty optional and
    // need not test for an empty vector.
    PlayerWrite(Player::knownLocations)->clear();
    EXPECT_FALSE(Map::GetTownsForEconomy().has_value()) << "none, not an empty list";
}

TEST_F(MapTest, FreeIslandsAreUnclaimedTreasureIslands) {
    Location* island = MakeLocation(240, 0);
    EXPECT_TRUE(island->treasureIsland) << "a place may hold a treasure unless the scene says no";
    EXPECT_FALSE(Map::IsLocationFreeIslandArea(nullptr));
    struct Case {
        const char* what;
        void (*change)(Location*);
    };
    // Each row spoils exactly one condition of an island that was free a moment before, so a
    // failure names the condition that was not honoured.
    const Case taken[] = {
        {"a town", [](Location* l) { l->type = 1; }},
        {"no treasure island", [](Location* l) { l->treasureIsland = false; }},
        {"a side-quest base", [](Location* l) { l->sideQuestsGiverBase = true; }},
        {"hidden by quests", [](Location* l) { l->hiddenByQuests = true; }},
        {"holds a treasure", [](Location* l) { PlayerWrite(Player::treasureMap) = std::vector<int32_t>{l->area}; }},
        {"the smugglers' meeting", [](Location* l) { Mission_Smuggler::area = l->area; }},
    };
    for (const Case& c : taken) {
        Location* l = MakeLocation(300, 0);
        EXPECT_TRUE(Map::IsLocationFreeIslandArea(l));
        c.change(l);
        EXPECT_FALSE(Map::IsLocationFreeIslandArea(l)) << c.what;
        Object::DestroyImmediate(l->gameObject());
        // The treasure map and the smugglers' area outlive the destroyed location. Every row
        // reuses area 300, so without these two resets the next fresh island would already count
        // as taken.
        PlayerWrite(Player::treasureMap).reset();
        Mission_Smuggler::Clear();
    }
}

TEST_F(MapTest, RandomFreeIslandIsDrawnAmongTheFreeOnes) {
    EXPECT_EQ(Map::GetRandomFreeIslandArea(), -1) << "no registry";
    MakeLocation(5, 1);
    // Neither place qualifies, one being a town and the other no treasure island, so a registry
    // that exists but offers nothing also gives -1.
    MakeLocation(231, 0)->treasureIsland = false;
    Map::InitLocations();
    EXPECT_EQ(Map::GetRandomFreeIslandArea(), -1);

    MakeLocation(250, 0);
    MakeLocation(251, 0);
    Location* gone = MakeLocation(252, 0);
    Map::InitLocations();
    // Destroyed after the registry was built, 252 leaves a dead entry behind, which must never be
    // drawn.
    Object::DestroyImmediate(gone->gameObject());
    // A fixed seed makes the hundred draws repeatable; they must hit both free islands and nothing
    // else.
    Random::InitState(3);
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Map::GetRandomFreeIslandArea());
    EXPECT_EQ(drawn, (std::set<int>{250, 251}));
}

// ---- Distances, nearest searches and the encounter islands ----------------------------------

class MapDistanceTest : public MapTest {
protected:
    // Takes miles and converts them with the factor in force at the call, 55.3 miles per unit
    // while no screen exists, so 25 miles become about 0.452 units. The z of 7 is there to show
    // that Pos() flattens it.
    static Location* At(int area, int type, float xMiles, float yMiles = 0) {
        Location* l = MakeLocation(area, type);
        l->transform()->SetLocalPosition(Vector3(Map::Miles2Map(xMiles), Map::Miles2Map(yMiles), 7));
        return l;
    }
    // The object is active, so the map opens as soon as the component is added and registers the
    // places made so far. Call it after At.
    static void OpenMap() {
        GameObject* screen = GameObject::Create("MapScreen");
        screen->AddComponent<Map>();
    }
};

TEST_F(MapDistanceTest, MilesFollowTheScreensFactor) {
    EXPECT_FLOAT_EQ(Map::Map2Miles(2), 110.6f) << "55.3 miles per map unit without a screen";
    EXPECT_FLOAT_EQ(Map::Miles2Map(110.6f), 2);
    GameObject* screen = GameObject::Create("MapScreen");
    screen->AddComponent<Map>()->mileMul = 10;
    EXPECT_FLOAT_EQ(Map::Map2Miles(2), 20);
    EXPECT_FLOAT_EQ(Map::Miles2Map(20), 2);
}

TEST_F(MapDistanceTest, NearestIsStrictlyWithinRangeAndTheEarlierWinsATie) {
    // Areas 10 and 12 both lie 24.99 miles from the player at the origin; 10 was made first and
    // wins.
    Location* a = At(10, 1, 0, 24.99f);
    At(11, 1, 25, 0);
    At(12, 1, -24.99f, 0);
    OpenMap();
    EXPECT_EQ(a->Pos().z, 0.0f) << "map positions lie in the plane";
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(25), a);
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(24.99f), nullptr);
    // From (25, -30) area 11 at (25, 0) is exactly 30 miles away and the other two are over 58, so
    // a range of 30 finds nothing and 30.01 finds 11.
    PlayerWrite(Player::mapPos) = Vector3(Map::Miles2Map(25), Map::Miles2Map(-30), 0);
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(30), nullptr) << "exactly at the range";
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(30.01f)->area, 11);
    Map::locations.reset();
    EXPECT_EQ(Map::FindNearestLocationToPlayerPosition(1e6f), nullptr);
}

TEST_F(MapDistanceTest, EncounterIslandsLieStrictlyInsideTheCircleBetweenTheTwo) {
    // The circle has its centre at (50, 0) and radius 50. Area 250 is 49 from the centre, 251 is
    // 51, and 252 at (10, 5) is about 40.3. Area 253 is only 10 away but serves as a side-quest
    // base.
    At(1, 1, 0);
    At(2, 1, 100);
    At(250, 0, 50, 49);   // inside
    At(251, 0, 50, 51);   // outside
    At(252, 0, 10, 5);    // inside
    At(3, 1, 50, 0);      // a town is no free island
    Location* taken = At(253, 0, 50, 10);
    taken->sideQuestsGiverBase = true;
    OpenMap();
    const auto found = Map::GetFreeMissionLocationBetween(1, 2);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (std::vector<int>{250, 252}));
    EXPECT_EQ(Map::GetFreeMissionLocationBetween(1, 1), std::nullopt) << "a circle of radius 0";
    EXPECT_EQ(Map::GetFreeMissionLocationBetween(1, 99), std::nullopt) << "a missing location";
}

TEST_F(MapDistanceTest, BackFromAMatchKeepsOrDestroysTheLocationsForTheMatchShop) {
    Location* a = At(10, 1, 30, 40);
    At(11, 1, 5);
    GameObject* screen = GameObject::Create("MapScreen");
    screen->AddComponent<Map>();
    const Vector3 pos = a->Pos();

    // Argument 0 keeps the places by moving them under a group object of their own, which is why
    // they survive the destruction of the screen below.
    Map::BackFromMulti(0);
    ASSERT_NE(Map::groupLocationsForMultiShop, nullptr);
    EXPECT_EQ(Map::groupLocationsForMultiShop->name(), "Locations from Map for multiplayer shop");
    EXPECT_EQ(a->transform()->parent(), Map::groupLocationsForMultiShop->transform());
    EXPECT_EQ(a->Pos(), pos) << "a kept location keeps its map position";
    Object::DestroyImmediate(screen);
    ASSERT_TRUE(Map::locations.has_value()) << "kept locations outlive the map screen";
    EXPECT_EQ(Map::GetLocation(10), a);

    // The reference does not keep the location alive; it turns null when the object dies, where
    // the raw pointer would dangle.
    const Ref<Location> kept(a);
    Map::BackFromMulti(5);
    EXPECT_FALSE(Map::locations.has_value());
    EXPECT_EQ(Map::groupLocationsForMultiShop, nullptr);
    // The registry and the group are let go at once, but the objects themselves are gone only
    // after a frame has run.
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(kept.get(), nullptr) << "the kept locations are destroyed";
}

TEST_F(MapDistanceTest, TheRegistryGoesWithTheMapScreenAndIsNotKeptWithoutOne) {
    At(10, 1, 0);
    GameObject* screen = GameObject::Create("MapScreen");
    screen->AddComponent<Map>();
    Object::DestroyImmediate(screen);
    EXPECT_FALSE(Map::locations.has_value());
    // The registry is rebuilt by hand, so the missing screen is the only reason left for keeping
    // nothing.
    Map::InitLocations();
    Map::BackFromMulti(0);
    EXPECT_EQ(Map::groupLocationsForMultiShop, nullptr) << "no map screen: nothing is kept";
}

TEST_F(MapDistanceTest, OpeningTheMapRunsTheGameAtSpeedOneWithEveryShipImmuneAndClosingRestoresIt) {
    GameObject* button = GameObject::Create("SpeedButton");
    auto* tm = button->AddComponent<TimeManager>();
    tm->ChangeTimeScale(5);
    GameObject* screen = GameObject::Create("MapScreen");
    screen->AddComponent<Map>();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Ship::allShipsImmune, 1);
    screen->SetActive(false);
    EXPECT_EQ(Time::timeScale(), 5.0f);
    EXPECT_EQ(Ship::allShipsImmune, 0);
    // The speed changes while the map is closed, so the next opening must remember 3 and not reuse
    // the 5 of the first one.
    tm->ChangeTimeScale(3);
    screen->SetActive(true);
    screen->SetActive(false);
    EXPECT_EQ(Time::timeScale(), 3.0f);
    TimeManager::ResetForTests();
}

}  // namespace
