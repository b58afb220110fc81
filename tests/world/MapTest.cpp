// Tests of the world map's location registry, its pickers of towns for the economy and of
// free islands, and the building names.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "state/Player.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

class MapTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        Map::ResetForTests();
        Player::ResetForTests();
        Mission_Smuggler::Clear();
    }
    static Location* MakeLocation(int area, int type, bool tagged = true) {
        GameObject* go = GameObject::Create("loc" + std::to_string(area));
        if (tagged) go->SetTag("Location");
        auto* loc = go->AddComponent<Location>();
        loc->area = area;
        loc->type = type;
        return loc;
    }
};

TEST_F(MapTest, RegistryIsBuiltWhenTheMapOpensAndFindsTheFirstOfAnArea) {
    EXPECT_EQ(Map::GetLocation(3), nullptr) << "no registry yet";
    Location* town = MakeLocation(3, 1);
    MakeLocation(3, 0);
    MakeLocation(4, 0, false);
    GameObject* screen = GameObject::Create("MapScreen");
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
    Trl::ResetForTests();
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
    const Place places[] = {
        {7, 1, 12, true}, {3, 1, 0, true}, {4, 1, 13, true}, {5, 1, 1, false}, {201, 0, 1, true}, {1, 1, 1, true},
    };
    Player::knownLocations.emplace();
    for (const Place& p : places) {
        MakeLocation(p.area, p.type)->party = p.party;
        if (p.known) Player::knownLocations->push_back(p.area);
    }
    Map::InitLocations();
    EXPECT_EQ(Map::GetTownsForEconomy(), (std::optional<std::vector<int>>{{7, 3, 1}})) << "registry order";

    Player::knownLocations->clear();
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
    const Case taken[] = {
        {"a town", [](Location* l) { l->type = 1; }},
        {"no treasure island", [](Location* l) { l->treasureIsland = false; }},
        {"a side-quest base", [](Location* l) { l->sideQuestsGiverBase = true; }},
        {"hidden by quests", [](Location* l) { l->hiddenByQuests = true; }},
        {"holds a treasure", [](Location* l) { Player::treasureMap = std::vector<int32_t>{l->area}; }},
        {"the smugglers' meeting", [](Location* l) { Mission_Smuggler::area = l->area; }},
    };
    for (const Case& c : taken) {
        Location* l = MakeLocation(300, 0);
        EXPECT_TRUE(Map::IsLocationFreeIslandArea(l));
        c.change(l);
        EXPECT_FALSE(Map::IsLocationFreeIslandArea(l)) << c.what;
        Object::DestroyImmediate(l->gameObject());
        Player::treasureMap.reset();
        Mission_Smuggler::Clear();
    }
}

TEST_F(MapTest, RandomFreeIslandIsDrawnAmongTheFreeOnes) {
    EXPECT_EQ(Map::GetRandomFreeIslandArea(), -1) << "no registry";
    MakeLocation(5, 1);
    MakeLocation(231, 0)->treasureIsland = false;
    Map::InitLocations();
    EXPECT_EQ(Map::GetRandomFreeIslandArea(), -1);

    MakeLocation(250, 0);
    MakeLocation(251, 0);
    Location* gone = MakeLocation(252, 0);
    Map::InitLocations();
    Object::DestroyImmediate(gone->gameObject());
    Random::InitState(3);
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) drawn.insert(Map::GetRandomFreeIslandArea());
    EXPECT_EQ(drawn, (std::set<int>{250, 251}));
}

}  // namespace
