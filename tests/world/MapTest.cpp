// Tests of the world map's location registry and the building names.
#include <gtest/gtest.h>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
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

}  // namespace
