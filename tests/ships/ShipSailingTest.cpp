// Tests of the sailing model: wind on the sails by angle and condition, steam, drag, the
// rudder and the turn, automatic sails in hard turns, the island brake, sinking and the
// speed readings. Ships are made from the sloop's template at sea; expected values are
// worked out by hand from the model's rules.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/SteerWheel.h"
#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "ships/ShipControl.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"
#include "support/FleetFixture.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "world/OpenWorldGenerator.h"

namespace {

constexpr float frameSeconds = 1.0f / 60;

class ShipSailingTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        ShipDataElement* e = ShipData::Get(101);
        e->speed = Vector3(10, 8, 1);
        e->deadAngle = 60;  // cos 60° = 0.5
        // The wind blows towards +x; a ship heading 90° has it exactly astern.
        Weather::windDir = Vector3(1, 0, 0);
    }
    void TearDown() override {
        TestResets::RunAll();
        FleetFixture::TearDown();
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(frameSeconds);
    }

    // A computer ship (no captain penalty) at the origin with the given heading, past its
    // start-up, under full sails, with its pilot taken off (the test holds the helm).
    Ship* Sailing(float heading, int party = 3) {
        auto m = Record(-1);
        Ship* s = m->SpawnShip(0, 0, 0, heading);
        EXPECT_NE(s, nullptr);
        if (auto* pilot = s->GetComponent<ShipAI>()) Object::DestroyImmediate(pilot);
        s->SetParty(party);
        s->FullSail();
        Frames(4);
        return s;
    }
};

TEST_F(ShipSailingTest, WindForceFollowsTheAngleTheSailsAndTheMode) {
    // w = −(windDir · forward); power 10 from abeam to astern, 8 at the dead angle's edge.
    struct Case {
        const char* name;
        float heading;
        eSailState sails;
        eShipMode mode;
        bool rum;
        float storm;
        float expected;
    };
    const float q = std::pow(1 - 0.25f / 0.5f, 4.0f);  // w = 0.25 with deadAngleCos 0.5
    const float closeF = 0.1f * (8 + q * 2);
    const Case cases[] = {
        {"astern", 90, eSailState::full, eShipMode::sail, false, 0, 1},
        {"abeam", 0, eSailState::full, eShipMode::sail, false, 0, 1},
        {"close-hauled", 194.4775f, eSailState::full, eShipMode::sail, false, 0, closeF * closeF},
        {"in irons, not the player's", 270, eSailState::full, eShipMode::sail, false, 0, 0},
        {"front sails only", 90, eSailState::front, eShipMode::sail, false, 0, 0.5f},
        {"guns mode", 90, eSailState::full, eShipMode::guns, false, 0, 0.81f},
        {"cargo mode", 90, eSailState::full, eShipMode::cargo, false, 0, 0.25f},
        {"rum", 90, eSailState::full, eShipMode::sail, true, 0, 1.21f},
        {"full storm", 90, eSailState::full, eShipMode::sail, false, 1, 1.44f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* s = Sailing(c.heading);
        s->sailState = c.sails;
        s->mode = c.mode;
        s->usesRum = c.rum;
        Weather::storm = c.storm;
        Frames(1);
        EXPECT_NEAR(s->windForce, c.expected, 1e-3f);
        Weather::storm = 0;
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipSailingTest, HalfTornSailsHalveTheWind) {
    Ship* s = Sailing(90);
    s->manifest->sail = s->manifest->sailBack = ShipData::GetSail(*s->manifest) / 2;
    Frames(1);
    EXPECT_NEAR(s->windForce, 0.5f, 1e-3f);
}

TEST_F(ShipSailingTest, WithTheWindAsternASpeedTenShipSettlesAtTenKnots) {
    Ship* s = Sailing(90);
    Frames(60 * 90);
    // 10 kn is 5.14444 units per second; GetSpeedKN reads tenths of a knot.
    EXPECT_NEAR(s->GetSpeed(), 10 / 1.94385f, 0.01f);
    EXPECT_NEAR(s->GetSpeedKN(), 100, 0.2f);
    EXPECT_NEAR(s->transform()->forward().x, 1, 1e-4f) << "full sails and a centred rudder hold the course";
    EXPECT_NEAR(s->transform()->position().y, 0, 1e-6f) << "the ship keeps its water level";
}

TEST_F(ShipSailingTest, FurledSailsAtRestMeetTheStandingDragAndABackwardDriftIsPulledBack) {
    for (bool stopUpgrade : {false, true}) {
        Ship* s = Sailing(270);  // in irons: no wind force, so the ship is still at rest
        ASSERT_FLOAT_EQ(s->currentSpeed, 0);
        if (stopUpgrade) s->manifest->upgrade->Add(static_cast<int>(eUpgrade::stop));
        s->Stop();
        Frames(1);
        EXPECT_FLOAT_EQ(s->drag, stopUpgrade ? 0.75f : 0.25f);
        EXPECT_NEAR(s->newSpeed, -s->drag * frameSeconds, 1e-6f);
        Frames(1);
        // Now drifting backwards: the reversed drag −4c²/26.46531 pushes towards 0.
        float c = s->currentSpeed;
        ASSERT_LT(c, 0);
        EXPECT_NEAR(s->drag, -4 * c * c / 26.46531f, 1e-7f);
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipSailingTest, TheRudderKeepsItsLimitsAndTurnsTheBowToTheRight) {
    Ship* s = Sailing(0);
    s->Stop();
    s->SetStern(50);
    EXPECT_FLOAT_EQ(s->stern, 38);
    s->SetStern(-50);
    EXPECT_FLOAT_EQ(s->stern, -38);
    for (int i = 0; i < 200; ++i) s->SternRight();
    EXPECT_FLOAT_EQ(s->stern, 60);
    for (int i = 0; i < 400; ++i) s->SternLeft();
    EXPECT_FLOAT_EQ(s->stern, -60);

    // Below 15° the sails stay as they are (furled), so only the rudder turns the ship.
    s->SetStern(10);
    float yaw0 = s->transform()->eulerAngles().y;
    Frames(1);
    // The rudder eases by lerp(stern, 0, dt), then turns at clamp(c, 0.5, 2) × 0.15 × z ×
    // stern degrees per second (the ship has barely moved: c counts as 0.5).
    ASSERT_LT(std::fabs(s->currentSpeed), 0.5f);
    float stern = 10 * (1 - frameSeconds);
    EXPECT_NEAR(s->stern, stern, 1e-4f);
    EXPECT_NEAR(s->turnSpeed, 0.5f * 0.15f * 1 * stern, 1e-4f);
    float turned = Ship::AngleDifference(s->transform()->eulerAngles().y, yaw0);
    EXPECT_NEAR(turned, s->turnSpeed * frameSeconds, 1e-4f);
    EXPECT_GT(turned, 0) << "a positive rudder turns the bow to the right";
}

TEST_F(ShipSailingTest, AHardTurnSetsTheSailsByTheWindSideAndRestoresThemAfter) {
    // Heading 0 with the wind towards +x: the wind is on the right side (windDir · right > 0).
    struct Case {
        float stern;
        eSailState during;
    };
    for (const Case& c : {Case{30, eSailState::front}, Case{-30, eSailState::back}}) {
        Ship* s = Sailing(0);
        s->stern = c.stern;
        Frames(1);
        EXPECT_EQ(s->sailState, c.during);
        EXPECT_EQ(s->backupSailState, eSailState::full);
        s->stern = 0;
        Frames(1);
        EXPECT_EQ(s->sailState, eSailState::full);
        EXPECT_EQ(s->backupSailState, eSailState::back) << "back is the empty save again";
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipSailingTest, TheSteamEngineRunsOnlyWhileSailsAreSetAndFollowsTheSlider) {
    ShipData::Get(101)->steamSpeed = 10;  // engine force 10² × 0.01 = 1
    struct Case {
        const char* name;
        bool active;
        eSailState sails;
        float slider;
        float expected;
    };
    const Case cases[] = {
        {"furled", false, eSailState::none, 1, 0},
        {"another ship, front set", false, eSailState::front, 1, 1},
        {"the player's, slider 0.5", true, eSailState::front, 0.5f, 0.5f},
        {"the player's, slider 0.05", true, eSailState::front, 0.05f, 0.1f},
        {"the player's, slider at 0", true, eSailState::front, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* s = Sailing(90);
        s->manifest->haveSails = false;
        s->sailState = c.sails;
        ShipControl* sc = nullptr;
        if (c.active) {
            sc = Controls({s});
            sc->ship = s;
        }
        MUI_data::SetFloat(eSlider::shipSpeed, c.slider);
        Frames(1);
        EXPECT_NEAR(s->windForce, c.expected, 1e-5f);
        if (sc) Object::DestroyImmediate(sc->gameObject());
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipSailingTest, ABowOverAnIslandBrakesTheShipWithinAQuarterSecond) {
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Island"));
    Ship* s = Sailing(90);
    Frames(60 * 20);
    float cruising = s->GetSpeed();
    ASSERT_GT(cruising, 4);
    // An island across the course just ahead of the bow.
    Vector3 p = s->transform()->position();
    GameObject* island = GameObject::Create("Island");
    island->SetLayer(9);
    island->transform()->SetPosition(p + Vector3(20, 0, 0));
    auto* shore = island->AddComponent<BoxCollider>();
    shore->SetSize(Vector3(40, 20, 200));
    shore->SetIsTrigger(true);  // only the probe sees it; no contact stops the ship
    Frames(40);  // the next probe comes within 0.53 s
    EXPECT_EQ(s->islandSpeedMul, 0);
    // Each frame keeps 1 − 4 dt of the speed: a third after a quarter second; the wind then
    // holds a crawl of about 0.25 units per second against the brake.
    Frames(15);
    EXPECT_LT(s->GetSpeed(), 0.4f * cruising);
    Frames(45);
    EXPECT_LT(s->GetSpeed(), 0.1f * cruising);
    EXPECT_EQ(s->islandSpeedMul, 0) << "still over the island";
    LayerMask::SetLayerName(9, "");
}

TEST_F(ShipSailingTest, ALostShipSinksLeavesTheRegistryAndIsRemovedBelowMinusTwenty) {
    Ship* s = Sailing(90);
    Ref<Ship> ref(s);
    s->manifest->hull = 0;
    Frames(1);
    EXPECT_TRUE(s->sinking);
    EXPECT_EQ(ShipsManager::FindNearestShip(Vector3(), 1000), nullptr) << "a sinking ship is out of the registry";
    float y = s->transform()->position().y;
    Frames(60);
    EXPECT_LT(s->transform()->position().y, y);
    Frames(60 * 40);
    EXPECT_FALSE(ref) << "destroyed once at y −20";
}

TEST_F(ShipSailingTest, SpeedTextsAndAngleHelpers) {
    Ship* s = Sailing(90);
    struct Speed {
        float speed;
        const char* text;
    };
    for (const Speed& c : {Speed{-1, "-1.9"}, Speed{0.04f, "0"}, Speed{5, "9.7"}, Speed{0.5f, "0.9"},
                           Speed{10, "19.4"}, Speed{0, "0"}}) {
        s->currentSpeed = c.speed;
        EXPECT_EQ(s->GetSpeedKNString(), c.text) << c.speed;
    }
    struct Angle {
        float a, b, normalized, normalized180, difference;
    };
    const Angle angles[] = {
        {-30, 0, 330, -30, -30},  {725, 0, 5, 5, 5},        {360, 0, 360, 0, 0},
        {190, 0, 190, -170, -170}, {10, 350, 10, 10, 20},   {350, 10, 350, -10, -20},
        {180, 0, 180, 180, 180},   {0, 180, 0, 0, -180},    {-180, 0, 180, -180, 180},
    };
    for (const Angle& c : angles) {
        EXPECT_FLOAT_EQ(Ship::NormalizeAngle(c.a), c.normalized) << c.a;
        EXPECT_FLOAT_EQ(Ship::NormalizeAngle180(c.a), c.normalized180) << c.a;
        EXPECT_FLOAT_EQ(Ship::AngleDifference(c.a, c.b), c.difference) << c.a << " " << c.b;
    }
}

TEST_F(ShipSailingTest, TheBoostEndsWhenThePlayerSwitchesShipsAndTheReloadStarts) {
    Ship* a = Sailing(90, 0);
    Ship* b = Sailing(90, 0);
    a->manifest->nautilus = true;
    ShipControl* sc = Controls({a, b});
    sc->index = 0;
    sc->ActivateShip();
    MUI_data::SetFloat(eSlider::shipSpeed, 1);
    Frames(60 * 30);
    ASSERT_TRUE(a->CanStartSpeedAccelerating());
    a->StartSpeedAccelerate();
    EXPECT_FLOAT_EQ(a->speedAccelerateLeftTime, 5);
    Frames(60);
    EXPECT_TRUE(a->IsSpeedAccelerating());
    EXPECT_GT(a->speedAccelerateCurrSpeed, 25) << "the added speed moves towards 30";
    sc->ChangeShip(+1);
    Frames(1);
    EXPECT_FALSE(a->IsSpeedAccelerating());
    EXPECT_NEAR(a->GetSpeedAccelerateReloadLeftTime(), 30, 0.02f);
    EXPECT_FALSE(a->CanStartSpeedAccelerating());
}

TEST_F(ShipSailingTest, AShipFollowingAPeerJumpsToADelayedPositionAndGlidesOtherwise) {
    Ship* s = Sailing(90);
    CameraMovement::worldOffset = Vector3(100, 0, 0);
    s->updateFromNet = true;
    s->posFromNet = Vector3(50, 0, 20);
    s->angleFromNet = 45;
    s->posFromNetDelayed = true;
    Frames(1);
    EXPECT_FALSE(s->posFromNetDelayed);
    // The jump lands at the sea position plus the world offset, then dead reckoning
    // carries the received position on along the bow.
    EXPECT_NEAR(Ship::NormalizeAngle180(s->transform()->eulerAngles().y - 45), 0, 0.01f);
    Vector3 p = s->transform()->position();
    EXPECT_NEAR(p.x, 150, 0.5f);
    EXPECT_NEAR(p.z, 20, 0.5f);
    s->posFromNet = Vector3(50, 0, 120);  // 100 ahead on z: the glide closes at most 90 × 2 per second
    float z0 = s->transform()->position().z;
    Frames(1);
    EXPECT_NEAR(s->transform()->position().z - z0, 90 * 2 * frameSeconds + s->newSpeed * frameSeconds * std::sqrt(0.5f), 0.1f);
}

}  // namespace

namespace {

// The ship made from a class's real model: its size from the right half of the hull, the
// mirrored left hull, the template's points and the hull's condition on its material.
// The brig's numbers (beam 8, depth 5, length 30) are the model generator's table.
TEST_F(ShipSailingTest, ABrigTakesItsSizeFromItsHullAndMirrorsTheLeftHalf) {
    ShipData::Get(101)->modelName = "ships/Ship_brig";
    auto m = Record(-1);
    m->hullLeft = ShipData::GetHull(*m) / 2;
    Ship* s = m->SpawnShip(0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->sizeV.x, 8, 0.05f);
    EXPECT_NEAR(s->sizeV.y, 5, 0.05f);
    EXPECT_NEAR(s->sizeV.z, 30, 0.05f);
    EXPECT_EQ(s->radarColor, eRadarColor::blue);
    ASSERT_TRUE(s->hullForDestructionLeft);
    EXPECT_NE(s->hullForDestructionLeft.get(), s->hullForDestruction.get());
    EXPECT_EQ(s->hullForDestructionLeft->transform()->parent(), s->hullForDestruction->transform());
    EXPECT_FLOAT_EQ(s->hullForDestructionLeft->transform()->localScale().x, -1);
    ASSERT_TRUE(s->head);
    EXPECT_EQ(s->head->gameObject()->name(), "Head");
    ASSERT_TRUE(s->topViewPoint);
    EXPECT_TRUE(s->rb);
    Frames(2);
    ASSERT_TRUE(s->hullForDestruction->material());
    EXPECT_FLOAT_EQ(s->hullForDestruction->material()->GetFloat("_HP"), 1);
    EXPECT_FLOAT_EQ(s->hullForDestructionLeft->material()->GetFloat("_HP"), 0.5f);
    EXPECT_TRUE(s->shadow) << "a hull with a right half gets a shadow";
}

// The helmsman's head stands at the model's steering wheel (up 0.8, back 0.5 and left 0.4
// of the ship as it lies, here turned to the east), and rises by the type's head height
// once the ship has started.
TEST_F(ShipSailingTest, TheHeadStandsAtTheSteeringWheelAndRisesByTheTypesHeadHeight) {
    // A type with sails, whose start-up runs to its end.
    ShipData::Get(861)->modelName = "ships/Ship_brig";
    ShipData::Get(861)->addHeadHeight = 1.5f;
    Ship* s = Record(-1, 861)->SpawnShip(40, 0, 20, 90);
    ASSERT_NE(s, nullptr);
    const SteerWheel* wheel = s->GetComponentInChildren<SteerWheel>(true);
    ASSERT_NE(wheel, nullptr) << "every ship model carries its wheel";
    const Vector3 w = wheel->transform()->position();
    // Heading 90: forward is +x, right is -z.
    const Vector3 expected(w.x - 0.5f, w.y + 0.8f, w.z + 0.4f);
    ASSERT_TRUE(s->head);
    EXPECT_LT(Vector3::Distance(s->head->position(), expected), 0.01f) << s->head->position().x << " "
                                                                       << s->head->position().z;
    // On the hull, which rides the waves meanwhile, the head rises by the head height.
    const Vector3 local = s->head->localPosition();
    Frames(3);
    EXPECT_NEAR(s->head->localPosition().y - local.y, 1.5f, 0.02f);
    EXPECT_NEAR(s->head->localPosition().x, local.x, 0.02f);
    ShipData::Get(861)->addHeadHeight = 0;
}

// A ship without a right hull renderer: the default size and a green mark, no shadow.
TEST_F(ShipSailingTest, AShipWithoutAHullRendererTakesTheDefaultSize) {
    GameObject* go = GameObject::Create("plain");
    Ship* s = go->AddComponent<Ship>();
    Ship::AddManifest(s, Record(-1));
    EXPECT_EQ(s->sizeV, Vector3(5, 3, 5));
    EXPECT_EQ(s->radarColor, eRadarColor::green);
    Frames(2);
    EXPECT_FALSE(s->shadow);
}

}  // namespace
