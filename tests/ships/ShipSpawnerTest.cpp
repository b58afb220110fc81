// Tests of the fleet spawner: the nations' warship colours, an empty spawn list, and a
// fleet of warships in a line abreast across the point.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "ships/ShipsList.h"
#include "support/FleetFixture.h"

namespace {

TEST(ShipSpawner, NationsPaintTheirWarshipsAndOthersDrawAPreset) {
    struct Row { int party, r, preset; };
    const Row rows[] = {{1, 0, 1}, {2, 0, 4}, {3, 999, 0}, {4, 0, 2}, {5, 0, 3},
                        {6, 0, 2}, {7, 0, 1}, {22, 997, 2}, {8, 13, 3}, {0, 5, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(ShipSpawner::GetMilitaryColor(row.party, row.r), row.preset) << "party " << row.party;
}

TEST(ShipSpawner, AListWithoutShipsSpawnsNothing) {
    ShipsList list;
    EXPECT_FALSE(ShipSpawner::Spawn(list, Vector3(0, 0, 0)).has_value());
    list.Init(0);
    EXPECT_FALSE(ShipSpawner::Spawn(list, Vector3(0, 0, 0)).has_value());
}

class ShipSpawnerFleet : public FleetFixture {};

TEST_F(ShipSpawnerFleet, ShipsStandFortyUnitsApartAcrossThePoint) {
    ShipsList list;
    list.Init(3, eParty::spain, eAI::attack);
    *list.type = {101, 101, 101};
    const auto ships = ShipSpawner::Spawn(list, Vector3(100, 0, 50));
    ASSERT_TRUE(ships.has_value());
    ASSERT_EQ(ships->size(), 3u);
    const float xs[] = {140, 100, 60};
    for (size_t i = 0; i < 3; ++i) {
        const Ship* s = (*ships)[i];
        ASSERT_NE(s, nullptr) << i;
        EXPECT_FLOAT_EQ(s->transform()->position().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(s->transform()->position().z, 50) << i;
        EXPECT_EQ(s->party, 2) << i;
        EXPECT_EQ(s->manifest->flag, 2) << i;
    }
}

}  // namespace
