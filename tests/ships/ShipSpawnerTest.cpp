// Tests of the fleet spawner: the nations' warship colours, an empty spawn list, a fleet
// of warships in a line abreast across the point with their orders, paint and cargo, and a
// prize of the cargo class drifting under the white flag.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "looks/Anchor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "ships/ShipAI.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "state/ShipData.h"
#include "state/eCargo.h"
#include "platform/math/Vector3.h"
#include "ships/BarrelTrap.h"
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
        EXPECT_EQ(s->manifest->aiType, eAI::attack) << i;
        // Spain paints its warships with preset 4 and fills their holds with war stores.
        EXPECT_EQ(s->manifest->color, 4) << i;
        ASSERT_TRUE(s->hullForDestruction) << i;
        ASSERT_TRUE(s->hullForDestruction->sharedMaterial()) << i;
        EXPECT_EQ(s->hullForDestruction->sharedMaterial()->name(), "Hull_4") << i;
        EXPECT_GT(s->manifest->hold->GetCount(static_cast<int>(eCargo::ball)), 0) << i;
    }
}

// A preset is shared by every ship that wears it, but the damage each ship draws into its
// hull ("_HP") stays its own.
TEST_F(ShipSpawnerFleet, ShipsOfOnePresetShowTheirOwnDamage) {
    ShipsList list;
    list.Init(2, eParty::spain, eAI::stay);
    *list.type = {101, 101};
    const auto ships = ShipSpawner::Spawn(list, Vector3(0, 0, 0));
    ASSERT_TRUE(ships.has_value());
    Ship* a = (*ships)[0];
    Ship* b = (*ships)[1];
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->hullForDestruction->sharedMaterial(), b->hullForDestruction->sharedMaterial());
    a->hullForDestruction->material()->SetFloat("_HP", 0.25f);
    EXPECT_FLOAT_EQ(b->hullForDestruction->material()->GetFloat("_HP"), 1);
    EXPECT_FLOAT_EQ(b->hullForDestruction->sharedMaterial()->GetFloat("_HP"), 1);
}

TEST_F(ShipSpawnerFleet, MerchantsDrawAPresetOfTheirOwnAndTheirOrders) {
    ShipDataElement* civil =
        AddShipType(ShipData::inst->gameObject(), 301, eShipType::ketch, 60, 30, 20, 300, {2, 2, 0, 0}, {}, {});
    civil->purpose = eShipPurpose::civil;
    civil->modelName = "ships/Ship_sloop";
    ShipData::inst->InitiateData();
    ShipsList list;
    list.Init(2, eParty::french, eAI::sailAway);
    *list.type = {301, 301};
    (*list.ai)[1] = eAI::cargo;
    const auto ships = ShipSpawner::Spawn(list, Vector3(0, 0, 0));
    ASSERT_TRUE(ships.has_value());
    for (Ship* s : *ships) {
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->manifest->color, 5);
        EXPECT_LT(s->manifest->color, 12);
        EXPECT_EQ(s->hullForDestruction->sharedMaterial()->name(), "Hull_" + std::to_string(s->manifest->color));
    }
    EXPECT_EQ((*ships)[0]->manifest->aiType, eAI::sailAway);
    EXPECT_EQ((*ships)[1]->manifest->aiType, eAI::escape) << "a cargo order sails as escape";
    EXPECT_EQ((*ships)[1]->mode, eShipMode::cargo);
    EXPECT_FLOAT_EQ((*ships)[0]->transform()->position().x, 40) << "h = 1: x + 40 × (1 − 0)";
    EXPECT_FLOAT_EQ((*ships)[1]->transform()->position().x, 0);
}

// A computer ship draws its hidden gold when its record is bound, before its own party is
// set: the ship template's party decides, and it is not the player's. The player's ships
// carry none.
TEST_F(ShipSpawnerFleet, FreshlySpawnedComputerShipsCarryHiddenGoldAndThePlayersNone) {
    AddShipType(ShipData::inst->gameObject(), 5, eShipType::cargo, 40, 0, 10, 500, {0, 0, 0, 0}, {}, {})->modelName =
        "ships/Ship_cargo";
    ShipData::inst->InitiateData();
    ShipsList list;
    list.Init(3, eParty::spain, eAI::attack);
    *list.type = {101, 101, 5};
    const auto ships = ShipSpawner::Spawn(list, Vector3(0, 0, 0));
    ASSERT_TRUE(ships.has_value());
    for (Ship* s : *ships) {
        ASSERT_NE(s, nullptr);
        const int hull = s->manifest->hull;
        if (ShipData::IsCargo(s->manifest->typeID)) {
            EXPECT_GE(s->hiddenGold, 20) << "a prize";
            EXPECT_LT(s->hiddenGold, 40);
        } else {
            EXPECT_GE(s->hiddenGold, hull / 2) << hull;
            EXPECT_LT(s->hiddenGold, hull);
        }
    }
    auto mine = Record(0);
    Player::SpawnShips(Vector3(0, 0, 300), false, -1);
    ASSERT_TRUE(mine->ship);
    EXPECT_EQ(mine->ship->party, 0);
    EXPECT_EQ(mine->ship->hiddenGold, 0);
}

// Every ship class's template gives its ship a party other than the player's, and carries
// its anchor's marker at the bow with the mesh of the anchor at anchor.
TEST_F(ShipSpawnerFleet, EveryShipTemplateGivesAComputerPartyAndCarriesItsAnchor) {
    int templates = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GALEBORN_ASSETS_DIR) / "ships")) {
        const std::string file = entry.path().filename().string();
        if (!file.starts_with("Ship_") || !file.ends_with(".prefab.json")) continue;
        const std::string path = "ships/" + file.substr(0, file.size() - std::string(".prefab.json").size());
        GameObject* original = Templates::Get(path);
        ASSERT_NE(original, nullptr) << path;
        const Ship* s = original->GetComponent<Ship>();
        ASSERT_NE(s, nullptr) << path;
        EXPECT_NE(s->party, static_cast<int>(eParty::player)) << path;
        const auto anchors = original->GetComponentsInChildren<Anchor>(true);
        ASSERT_EQ(anchors.size(), 1u) << path;
        ASSERT_NE(anchors[0]->anchoredMesh, nullptr) << path;
        EXPECT_GT(anchors[0]->anchoredMesh->vertexCount(), 0) << path;
        EXPECT_GT(anchors[0]->transform()->localPosition().z, 0) << path << ": at the bow";
        ++templates;
    }
    EXPECT_GE(templates, 20);
}

TEST_F(ShipSpawnerFleet, APrizeOfTheCargoClassDriftsUnderTheWhiteFlagWithAnEnlargedHold) {
    AddShipType(ShipData::inst->gameObject(), 5, eShipType::cargo, 40, 0, 10, 500, {0, 0, 0, 0}, {}, {})->modelName =
        "ships/Ship_sloop";
    ShipData::inst->InitiateData();
    ShipsList list;
    list.Init(1, eParty::spain, eAI::attack);
    *list.type = {5};
    const auto ships = ShipSpawner::Spawn(list, Vector3(100, 0, 50));
    ASSERT_TRUE(ships.has_value());
    ASSERT_EQ(ships->size(), 1u);
    Ship* s = (*ships)[0];
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->transform()->position().x, 85) << "x + 15 × 0 − 15";
    EXPECT_GE(s->transform()->position().z, 35);
    EXPECT_LE(s->transform()->position().z, 65);
    EXPECT_EQ(s->party, 14);
    EXPECT_EQ(s->manifest->flag, 14);
    EXPECT_EQ(s->manifest->aiType, eAI::stay);
    EXPECT_EQ(s->manifest->hold->GetSize(), ShipData::GetCargoSize(*s->manifest) + 2000);

    // Ten barrels of the white flag float round it, laid in place: one close abeam, one
    // astern, eight within 200 units on each axis.
    const Vector3 at = s->transform()->position();
    const auto barrels = GameObject::FindObjectsOfType<BarrelTrap>();
    ASSERT_EQ(barrels.size(), 10u);
    for (size_t i = 0; i < barrels.size(); ++i) {
        const BarrelTrap* b = barrels[i];
        const Vector3 d = b->transform()->position() - at;
        EXPECT_EQ(b->party, 14);
        EXPECT_TRUE(b->noFly);
        EXPECT_LE(std::abs(d.x), 200.0f);
        EXPECT_LE(std::abs(d.z), 200.0f);
    }
    BarrelTrap::ResetForTests();
}

}  // namespace
