// Tests of the directional cannon of the submarine (the ship type with the nautilus flag),
// set out from its own template: the turret's motion after each frame's updates (90
// degrees a second within ±130 in normal mode, the short way round the whole circle in
// mortar mode, the barrel raised to the mortar's elevation), the first-person aim, the
// aiming markers and their reach, the HUD's range markers hung on them, the mortar shot
// through the turret and a pilot that swings the turret onto a target abeam and fires.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "quests/Tutorial.h"
#include "quests/eTutorialStep.h"
#include "ships/CameraMovement.h"
#include "ships/Cannon.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "ships/Mortar.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"

namespace {

constexpr int nautilusType = 2581;
constexpr int backSide = 3;

class DirectionalCannonTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Reset();
        // The fleet fixture gives every type the sloop's model; the submarine gets its own,
        // with the guns and the bow and stern batteries of the game's catalogue.
        for (ShipDataElement* e : ShipData::inst->gameObject()->GetComponentsInChildren<ShipDataElement>(true))
            if (e->id == nautilusType) {
                e->modelName = "ships/Ship_submarine";
                e->guns = {6, 6, 2, 2};
                e->upgrade = {eUpgrade::hp1, eUpgrade::cannonFront, eUpgrade::cannonBack};
            }
        ShipData::inst->InitiateData();
    }
    void TearDown() override {
        Reset();
        BroadsideFixture::TearDown();
    }
    static void Reset() {
        Mortar::ResetForTests();
        Tutorial::ResetForTests();
        ShipAI::ResetForTests();
        Weather::ResetForTests();
    }

    // A submarine of party 3 at (x, 0, z) heading `heading`, past its start-up, its pilot
    // off duty.
    static Ship* Submarine(float x = 0, float z = 0, float heading = 0) {
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, nautilusType, 3);
        m->crew = ShipData::GetCrew(*m);
        m->hold->Clear();
        m->hold->SetSize(100000);
        for (int k = 0; k < 4; ++k) m->hold->SetHold(k, 100);
        Ship* s = m->SpawnShip(x, 0, z, heading);
        if (s == nullptr) return nullptr;
        s->SetParty(3);
        s->GetComponent<ShipAI>()->SetBehaviour(static_cast<int>(eAI::stay));
        Frames(3);
        return s;
    }

    static float TurretYaw(Ship* s) {
        return Mathf::NormalizeAngle180(s->GetDirectionalCannonObject()->transform()->localEulerAngles().y);
    }
    static float BarrelPitch(Ship* s) {
        return Mathf::NormalizeAngle180(s->GetDirectionalCannonGunObject()->transform()->localEulerAngles().x);
    }
    // The turn from a to b the short way round, unsigned.
    static float Apart(float a, float b) { return std::fabs(Mathf::DeltaAngle(a, b)); }
};

TEST_F(DirectionalCannonTest, TheSubmarineCarriesItsTurretAsItsFirstCannonWithABarrelNode) {
    Ship* s = Submarine();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->HaveDirectionalCannon());
    Cannon* turret = s->GetDirectionalCannonObject();
    ASSERT_NE(turret, nullptr);
    CannonBattery* back = s->GetBattery(backSide);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(turret->transform()->parent(), back->transform()) << "the turret is a gun of the back battery";
    GameObject* barrel = s->GetDirectionalCannonGunObject();
    ASSERT_NE(barrel, nullptr);
    EXPECT_EQ(barrel->transform()->parent()->parent(), turret->transform());
    EXPECT_NE(s->GetMortar(), nullptr) << "the directional cannon comes with a mortar";
    // A ship without the flag has no turret, barrel or markers.
    Ship* sloop = SetOut(3, 100, 0);
    ASSERT_NE(sloop, nullptr);
    EXPECT_EQ(sloop->GetDirectionalCannonObject(), nullptr);
    EXPECT_EQ(sloop->GetDirectionalCannonGunObject(), nullptr);
    EXPECT_EQ(sloop->GetCannonDirectionParticlesParent(), nullptr);
}

// 130 degrees at 90 a second take about 1.44 s; a target beyond the limit is held at it;
// in mortar mode 350 to 10 turns 20 degrees through 0 in about 0.22 s; the barrel rises
// to the mortar's 64 degrees in about 0.36 s and comes down again in normal mode.
TEST_F(DirectionalCannonTest, TheTurretTurnsAtNinetyDegreesASecondTheShortWayWithinItsLimits) {
    Ship* s = Submarine();
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* name;
        bool mortarMode;
        float from, target, storedTarget;
        float before, after;  // seconds: not yet there, there
        float x0, x;          // barrel elevation at the start and at the end
    };
    const Case cases[] = {
        {"normal 0 to 130", false, 0, 130, 130, 1.40f, 1.50f, 0, 0},
        {"normal 0 to 170", false, 0, 170, 130, 1.40f, 1.50f, 0, 0},
        {"normal 90 to -130", false, 90, -170, -130, 2.40f, 2.50f, 0, 0},
        {"mortar 350 to 10", true, 350, 10, 10, 0.20f, 0.25f, 64, 64},
        {"mortar 10 to 350", true, 10, 350, 350, 0.20f, 0.25f, 64, 64},
        {"mortar 0 to 180", true, 0, 180, 180, 1.95f, 2.05f, 0, 64},
        {"back to normal", false, 0, 0, 0, 0, 0.40f, 64, 0},
    };
    for (const Case& c : cases) {
        s->directionalCannonMortarMode = c.mortarMode;
        s->cannonCurrDirection = c.from;
        s->cannonTargetDirection = c.target;
        s->cannonCurrDirectionX = c.x0;
        // How far the turret strays from its way: the short way round in mortar mode,
        // straight through 0 within the limits in normal mode.
        float stray = 0;
        const float way = Apart(c.from, c.storedTarget);
        for (int i = 0; i < static_cast<int>(c.before / frameSeconds + 0.5f); ++i) {
            Frames(1);
            const float y = s->cannonCurrDirection;
            stray = std::max(stray, c.mortarMode ? Apart(y, c.from) + Apart(y, c.storedTarget) - way
                                                 : std::max(std::min(c.from, c.storedTarget) - y,
                                                            y - std::max(c.from, c.storedTarget)));
        }
        if (c.before > 0) { EXPECT_GT(Apart(s->cannonCurrDirection, c.storedTarget), 0.5f) << c.name; }
        EXPECT_LT(stray, 0.01f) << c.name;
        Seconds(c.after - c.before);
        EXPECT_NEAR(Apart(s->cannonCurrDirection, c.storedTarget), 0, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(s->cannonTargetDirection, c.storedTarget) << c.name;
        EXPECT_NEAR(Apart(TurretYaw(s), c.storedTarget), 0, 0.01f) << c.name << ": the turret's node";
        EXPECT_FLOAT_EQ(s->cannonCurrDirectionX, c.x) << c.name;
        EXPECT_NEAR(BarrelPitch(s), c.x, 0.01f) << c.name << ": the barrel's node";
        if (c.mortarMode) {
            EXPECT_GE(s->cannonCurrDirection, 0) << c.name;
            EXPECT_LT(s->cannonCurrDirection, 360) << c.name;
        }
    }
    // The barrel rises at 180 degrees a second: 64 take about 0.36 s.
    s->SwitchDirectionalCannonShootMode();
    ASSERT_TRUE(s->IsDirectionalCannonInMortarMode());
    Seconds(0.34f);
    EXPECT_LT(s->cannonCurrDirectionX, 64);
    EXPECT_GT(s->cannonCurrDirectionX, 58);
    Seconds(0.03f);
    EXPECT_FLOAT_EQ(s->cannonCurrDirectionX, 64);
}

// In guns mode the first-person view aims the turret where the camera looks (its yaw 0
// faces astern) and the turret follows at once, in either mode; in sail mode it does not.
// A touch or a pilot cannot aim it then, and a shot does not stop it.
TEST_F(DirectionalCannonTest, TheFirstPersonViewInGunsModeAimsTheTurretAtOnce) {
    Ship* s = Submarine(0, 0, 30);
    ASSERT_NE(s, nullptr);
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<CameraMovement>();
    CameraMovement::firstPerson = true;
    struct Case {
        eShipMode mode;
        bool mortarMode;
        float cameraYaw;
        float yaw, x;  // after one frame
    };
    const Case cases[] = {
        {eShipMode::guns, false, 100, -110, 0},  // 100 − 30 + 180 = 250, i.e. −110
        {eShipMode::guns, false, 210, -0.0f, 0},  // straight astern
        {eShipMode::guns, false, 60, -130, 0},   // 210: beyond the limit
        {eShipMode::guns, true, 100, 250, 64},   // the whole circle, the barrel raised
        {eShipMode::sail, false, 100, 1.5f, 0},  // only its own 90 degrees a second
    };
    for (const Case& c : cases) {
        s->mode = c.mode;
        s->directionalCannonMortarMode = c.mortarMode;
        s->cannonCurrDirection = 0;
        s->cannonCurrDirectionX = 0;
        s->cannonTargetDirection = 90;
        cam->transform()->SetEulerAngles(Vector3{10, c.cameraYaw, 0});
        Frames(1);
        EXPECT_NEAR(Apart(s->cannonCurrDirection, c.yaw), 0, 1e-3f) << c.cameraYaw << " " << c.mortarMode;
        EXPECT_FLOAT_EQ(s->cannonCurrDirectionX, c.x) << c.cameraYaw << " " << c.mortarMode;
    }
    s->SetCannonDirection(-40);
    EXPECT_FLOAT_EQ(s->cannonTargetDirection, 90) << "ignored in the first-person view";
    // A shot leaves the view's aim; outside the first-person view it stops the turret.
    s->mode = eShipMode::guns;
    s->directionalCannonMortarMode = false;
    for (bool firstPerson : {true, false}) {
        CameraMovement::firstPerson = firstPerson;
        Seconds(15);  // the back battery loads
        ASSERT_TRUE(s->CanFire(backSide));
        s->cannonCurrDirection = 20;
        s->cannonTargetDirection = 90;
        s->Fire(backSide);
        EXPECT_FALSE(s->CanFire(backSide));
        EXPECT_FLOAT_EQ(s->cannonTargetDirection, firstPerson ? 90 : 20) << firstPerson;
    }
}

// The markers stand where the turret stands, in the ship's frame; the distance marker
// reaches 13 × √t + 3 out, t the share of a quarter turn (halved in first person).
TEST_F(DirectionalCannonTest, TheMarkersStandAtTheTurretAndReachOutWithItsTurn) {
    Ship* s = Submarine(40, -20, 90);
    ASSERT_NE(s, nullptr);
    Transform* dist = s->GetCannonDirectionParticlesParent();
    ASSERT_NE(dist, nullptr);
    Transform* rot = dist->parent();
    ASSERT_NE(rot, nullptr);
    EXPECT_EQ(dist->gameObject()->name(), "CannonDirectionDist");
    EXPECT_EQ(rot->gameObject()->name(), "CannonDirectionRot");
    EXPECT_EQ(rot->parent(), s->transform());
    const Vector3 turret = s->transform()->InverseTransformPoint(s->GetDirectionalCannonObject()->transform()->position());
    EXPECT_NEAR((rot->localPosition() - turret).magnitude(), 0, 1e-3f);
    s->InitDirectionalCannonParticles();
    int markers = 0;
    for (int i = 0; i < s->transform()->childCount(); ++i)
        markers += s->transform()->GetChild(i)->gameObject()->name() == "CannonDirectionRot";
    EXPECT_EQ(markers, 1) << "made once";
    struct Case {
        float yaw;
        bool firstPerson;
        float z;
    };
    const Case cases[] = {
        {0, false, 3},
        {45, false, 13 * std::sqrt(0.5f) + 3},
        {-90, false, 16},
        {130, false, 16},
        {90, true, 13 * std::sqrt(0.5f) + 3},
        {22.5f, true, 13 * std::sqrt(0.125f) + 3},
    };
    for (const Case& c : cases) {
        CameraMovement::firstPerson = c.firstPerson;
        s->cannonCurrDirection = s->cannonTargetDirection = c.yaw;
        Frames(1);
        EXPECT_NEAR(dist->localPosition().z, c.z, 1e-4f) << c.yaw << " " << c.firstPerson;
        EXPECT_NEAR(dist->localPosition().x, 0, 1e-6f);
        EXPECT_NEAR(Apart(rot->localEulerAngles().y, c.yaw), 0, 0.01f) << c.yaw;
    }
}

// The active submarine's range arcs and icons hang on the distance marker; the mortar's
// range mesh too, 170 units behind it.
TEST_F(DirectionalCannonTest, TheHudRangeMarkersHangOnTheTurretMarker) {
    Ship* s = Submarine();
    ASSERT_NE(s, nullptr);
    ShipControl* c = Controls({s});
    for (Ref<GameObject>* r : {&c->rangeR, &c->rangeL, &c->rangeIcon, &c->rangeIcon2, &c->mortarRange})
        *r = GameObject::Create("Range");
    c->SelectShipLocal(s);
    Transform* dist = s->GetCannonDirectionParticlesParent();
    ASSERT_NE(dist, nullptr);
    for (Ref<GameObject>* r : {&c->rangeR, &c->rangeL, &c->rangeIcon, &c->rangeIcon2})
        EXPECT_EQ((*r)->transform()->parent(), dist);
    EXPECT_EQ(c->mortarRange->transform()->parent(), dist);
    EXPECT_FLOAT_EQ(c->mortarRange->transform()->localPosition().z, -170);
}

// In mortar mode the back battery's shot is the mortar's: a shell thrown along the
// turret's bearing solves the tutorial's mortar step; a mortar still reloading throws
// nothing, keeps its shell and leaves the step.
TEST_F(DirectionalCannonTest, InMortarModeTheTurretThrowsTheMortarsShell) {
    Ship* s = Submarine();
    ASSERT_NE(s, nullptr);
    const int shells = static_cast<int>(eCargo::explball);
    s->SwitchDirectionalCannonShootMode();
    s->SetCannonDirection(200);
    EXPECT_FLOAT_EQ(s->cannonTargetDirection, 200) << "not limited in mortar mode";
    Seconds(2.5f);  // turned 200 degrees the short way (160), the mortar reloaded
    ASSERT_NEAR(s->cannonCurrDirection, 200, 1e-3f);
    Tutorial::SetStep(eTutorialStep::shootMortar);
    const int before = Hold(s, shells);
    s->Fire(backSide);
    EXPECT_EQ(Hold(s, shells), before - 1);
    EXPECT_TRUE(s->netFireMortar);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::none);
    Tutorial::SetStep(eTutorialStep::shootMortar);
    s->netFireMortar = false;
    EXPECT_FALSE(s->FireMortar()) << "still reloading";
    EXPECT_EQ(Hold(s, shells), before - 1);
    EXPECT_FALSE(s->netFireMortar);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::shootMortar);
}

// A pilot of a submarine swings the turret onto a target abeam and fires once it points
// there: the turret's ball flies to the target's side.
TEST_F(DirectionalCannonTest, APilotSwingsTheTurretOntoATargetAbeamAndFires) {
    Weather::windDir = Vector3{1, 0, 0};
    Random::InitState(5);
    struct Case {
        float targetX;
        float yaw;  // the turret's bearing onto the target
    };
    for (const Case& c : {Case{50, -90}, Case{-50, 90}}) {
        Ship* s = Submarine();
        ASSERT_NE(s, nullptr);
        Ship* t = SetOut(1, c.targetX, 0);
        ASSERT_NE(t, nullptr);
        t->GetComponent<ShipAI>()->SetBehaviour(static_cast<int>(eAI::stay));
        s->manifest->hold->SetHold(static_cast<int>(eCargo::chainball), 0);
        s->manifest->hold->SetHold(static_cast<int>(eCargo::explball), 0);
        Seconds(15);  // the back battery loads
        ASSERT_TRUE(s->CanFire(backSide));
        ASSERT_FLOAT_EQ(s->cannonCurrDirection, 0);
        ShipAI* p = s->GetComponent<ShipAI>();
        p->SetBehaviour(static_cast<int>(eAI::attack));
        p->ready = true;
        p->target = t;
        int frames = 0;
        while (s->CanFire(backSide) && frames < 180) {
            Frames(1);
            ++frames;
        }
        ASSERT_FALSE(s->CanFire(backSide)) << c.targetX << ": the back battery fired";
        EXPECT_GT(frames, 55) << "not before the turret had turned about 88 degrees";
        EXPECT_NEAR(s->cannonCurrDirection, c.yaw, 2.5f);
        // Within the guns' ripple a ball leaves the turret toward the target's side.
        bool towardTarget = false;
        for (int i = 0; i < 40 && !towardTarget; ++i) {
            Frames(1);
            for (CannonBall* b : GameObject::FindObjectsOfType<CannonBall>())
                towardTarget = towardTarget || b->transform()->forward().x * c.targetX > 0.9f * std::fabs(c.targetX);
        }
        EXPECT_TRUE(towardTarget) << c.targetX;
        for (CannonBall* b : GameObject::FindObjectsOfType<CannonBall>()) Object::Destroy(b->gameObject());
        Object::Destroy(s->gameObject());
        Object::Destroy(t->gameObject());
        Frames(1);
    }
}

}  // namespace
