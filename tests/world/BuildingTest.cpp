// The town buildings in a town's scene: the default records made once the scene runs, the
// model of the record's level shown, the shop prepared for the town screens, hits that do
// nothing, and the production label.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextMesh.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "world/BData.h"
#include "world/Building.h"
#include "world/BuildingHit.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/ProductionIcon.h"

namespace {

// Runs building objects through engine frames in one hand-made town and checks the player's
// records, the active models and the camera target that result. The fixture puts a single location
// into the map and an empty record list into the player, so what a test finds there came from its
// own calls or frames. The classes meet in static state of Player, Map and CameraMovement: a test
// sets it, runs frames where a building has to do its start work, and then reads it back.
constexpr int townId = 41;

class BuildingTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Engine::Get().ResetForTests();
        Map::ResetForTests();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        PlayerWrite(Player::area) = townId;
        PlayerWrite(Player::day) = 12;
        auto* loc = GameObject::Create("town")->AddComponent<Location>();
        loc->area = townId;
        loc->type = 1;
        loc->size = 3;
        loc->party = static_cast<int>(eParty::spain);
        Map::locations.emplace();
        Map::locations->emplace_back(loc);
    }
    void TearDown() override {
        TestResets::RunAll();
        PlayerFixture::TearDown();
    }
    // The first matching entry gives the level, and 0 stands for no default building of that kind.
    // The fort's expected level comes from the town data this way, so the test holds no copy of
    // it.
    static int Default(eBuilding kind) {
        for (const auto& d : BData::GetTownParams(townId).defaultBuildings)
            if (d.typeID == kind) return d.level;
        return 0;
    }
    // Builds an object whose model list is indexed by level minus one: buildings[0] is level1. All
    // models start inactive, so one found active later was switched on by the building.
    static Building* MakeBuilding(eBuilding kind, int models) {
        GameObject* go = GameObject::Create("building_Fort");
        go->AddComponent<SphereCollider>();
        auto* b = go->AddComponent<Building>();
        b->type = kind;
        for (int i = 0; i < models; ++i) {
            GameObject* m = GameObject::Create("level" + std::to_string(i + 1));
            m->transform()->SetParent(go->transform());
            m->SetActive(false);
            b->buildings.emplace_back(m);
        }
        return b;
    }
    // Steps of 0.05 s spread timed work over several frames; 0.5 s takes about ten of them.
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Engine::Get().RunFrame(0.05f);
    }
};

TEST_F(BuildingTest, TheDefaultFortIsMadeAndItsLevelShown) {
    const int level = Default(eBuilding::Fort);
    // From level 2 up, the model of the record's level is not the first one, so a building that
    // just showed its first model would fail below.
    ASSERT_GE(level, 2) << "a size-3 town has a fort of level 2 to 5";
    Building* fort = MakeBuilding(eBuilding::Fort, 6);
    Run(0.5f);
    auto record = Player::GetBuildingManifestInThisBase(static_cast<int>(eBuilding::Fort));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->b_level, level);
    EXPECT_EQ(record->area, townId);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fort->buildings[static_cast<std::size_t>(i)]->activeSelf(), i == level - 1) << i;
    EXPECT_EQ(Building::GetCurrentLevelBuildingObject(eBuilding::Fort), fort->buildings[static_cast<std::size_t>(level - 1)].get());
    EXPECT_TRUE(fort->GetComponent<SphereCollider>()) << "removed only a second after the start";
    // Brings the time since the start to about 1.7 s, past the second after which the collider
    // goes.
    Run(1.2f);
    EXPECT_FALSE(fort->GetComponent<SphereCollider>());

    // A second building object of the same kind makes no second record; an upgrade shows
    // the next model, or the last one past the models.
    fort->CreateLocationInitBuilding();
    int forts = 0;
    for (const auto& m : *Player::manifest) forts += m->typeID == static_cast<int>(eBuilding::Fort);
    EXPECT_EQ(forts, 1);
    // Level 9 would be index 8, but the models end at index 5, so the last one is expected. The
    // record got above is the player's own, so the building sees the change.
    record->b_level = 9;
    fort->UpdateCurrentLevelBuilding();
    EXPECT_TRUE(fort->buildings[5]->activeSelf());
    // Hits reach the building through its parts and change nothing.
    const int hp = record->b_HP;
    // Hit points were set when the record was made: level 3 gives 1000 + 400 * 2 = 1800, and
    // raising b_level to 9 afterwards left them alone.
    EXPECT_EQ(hp, 1000 + 400 * (level - 1));
    auto* part = fort->buildings[5]->AddComponent<BuildingHit>();
    part->SendMessage("Hit", 50.0f);
    EXPECT_EQ(record->b_level, 9);
    EXPECT_EQ(record->b_HP, hp);

    fort->showWhenBuild = false;
    EXPECT_EQ(fort->GetCurrentLevelBuilding(), nullptr);
}

// The player fires near the area's fort: within its sight the player turns pirate.
TEST_F(BuildingTest, FiringWithinSightOfTheFortMakesThePlayerAPirate) {
    Building* fort = MakeBuilding(eBuilding::Fort, 6);
    fort->transform()->SetPosition(Vector3(1000, 0, 1000));  // the building object is not what counts
    Run(0.5f);
    GameObject* shown = Building::GetCurrentLevelBuildingObject(eBuilding::Fort);
    ASSERT_TRUE(shown);
    // The shown model is moved in world space, away from its parent at (1000, 0, 1000), so only a
    // distance taken from the model itself fits the rows below.
    shown->transform()->SetPosition(Vector3(100, 0, 0));
    // Ships and model share x = 100, so the distance is along z: 240 is inside and 250 already
    // outside, which makes the limit exclusive. The last row is only 10 away, so it is the party
    // that keeps that ship from turning pirate.
    const struct {
        const char* name;
        Vector3 at;
        int party;
        bool pirate;
    } cases[] = {
        {"within sight", Vector3(100, 0, 240), 0, true},
        {"at the edge of its sight", Vector3(100, 0, 250), 0, false},
        {"out of sight", Vector3(100, 0, 260), 0, false},
        {"another party", Vector3(100, 0, 10), static_cast<int>(eParty::spain), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create("ship");
        go->transform()->SetPosition(c.at);
        auto* ship = go->AddComponent<Ship>();
        ship->manifest = std::make_shared<Manifest>();
        ship->party = c.party;
        ship->SetPlayerPirateStatusAfterPlayerFireOrOtherAttack();
        EXPECT_EQ(ship->manifest->isPirate, c.pirate);
    }
    ShipsManager::ResetForTests();
}

// The town view asks for a kind of building; the building object of that kind becomes the
// camera's target.
TEST_F(BuildingTest, TheBuildingTheCameraAsksForBecomesItsTownTarget) {
    Building* fort = MakeBuilding(eBuilding::Fort, 1);
    Run(0.1f);
    EXPECT_FALSE(CameraMovement::town);
    CameraMovement::lookAtBuilding = eBuilding::Shipyard;
    Run(0.1f);
    EXPECT_FALSE(CameraMovement::town) << "another kind";
    CameraMovement::lookAtBuilding = eBuilding::Fort;
    Run(0.1f);
    EXPECT_EQ(CameraMovement::town.get(), fort->transform());
    CameraMovement::ResetForTests();
}

TEST_F(BuildingTest, TheShopIsPreparedFromTheTownsDefaults) {
    ASSERT_EQ(Default(eBuilding::Shop), 1);
    EXPECT_TRUE(Building::IsDefaultBuildingInTown(eBuilding::Shop, townId));
    // No frame runs and no building object exists here: the call makes the record by itself.
    Manifest* shop = Building::PrepareShopInCurrentTown();
    ASSERT_TRUE(shop);
    EXPECT_FALSE(shop->isAutoInitBuilding);
    EXPECT_EQ(shop->b_level, 1);
    EXPECT_EQ(Building::PrepareShopInCurrentTown(), shop) << "made once";

    PlayerWrite(Player::area) = 999;  // no location: a size-1 town without a shop record yet
    EXPECT_TRUE(Building::PrepareShopInCurrentTown());
}

TEST_F(BuildingTest, TheLabelShowsTheProductionOfThePlayersBuilding) {
    GameObject* label = GameObject::Create("label");
    // The label is inactive while its components get their type and text. The icon writes the text
    // when it becomes active, so each later change is followed by switching the label off and on.
    label->SetActive(false);
    auto* text = label->AddComponent<TextMesh>();
    auto* icon = label->AddComponent<ProductionIcon>();
    icon->type = eBuilding::Forge;
    icon->text = text;
    label->SetActive(true);
    EXPECT_EQ(text->text(), "") << "no forge in the town";

    auto forge = BData::Construct(static_cast<int>(eBuilding::Forge), false, townId, 2);
    Player::AddManifest(forge);
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text(), "150");
    icon->production = false;
    label->SetActive(false);
    label->SetActive(true);
    EXPECT_EQ(text->text(), "3") << "150 balls from 3 iron";
}

}  // namespace
