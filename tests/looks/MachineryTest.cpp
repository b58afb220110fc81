// Ship machinery: the propeller's eased speed and its limits, the periscope's turn rate,
// the rudder and helm wheel after the rudder angle, the ram shown by the upgrade, the
// muzzle flash's life, the wake's rates and the smoke kept with the ship when the world
// shifts, and the parts without a ship removing themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/GunFire.h"
#include "looks/Killwater.h"
#include "looks/Periscope.h"
#include "looks/Propeller.h"
#include "looks/Ram.h"
#include "looks/SteamEngine.h"
#include "looks/Steer.h"
#include "looks/SteerWheel.h"
#include "looks/SteerWheelMaterial.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"

namespace {

// Each test gets a ship whose own updates are disabled, with a manifest and an initialised upgrade
// list, and hangs the part under test below it. The tests write the ship's speed, rudder angle or
// sail state directly, run frames and read what the part made of it. The tests of plain static
// functions need none of this and stand outside the fixture.
class MachineryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        shipGo = GameObject::Create("Ship");
        ship = shipGo->AddComponent<Ship>();
        ship->SetEnabled(false);
        ship->manifest = std::make_shared<Manifest>();
        ship->manifest->upgrade = std::make_shared<Upgrade>();
        ship->manifest->upgrade->Init();
    }
    void TearDown() override { TestResets::RunAll(); }
    // The parent is set before the caller adds a component, so a part can look up the hierarchy
    // for its ship from the start; a null parent leaves it outside any ship.
    GameObject* Part(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    GameObject* shipGo = nullptr;
    Ship* ship = nullptr;
};

TEST(PropellerEase, TheTargetSpeedIsCutBelowTheMinimumAndAboveTheMaximum) {
    // A full frame of easing reaches the target: still at 0.1, as at 10 for 30.
    EXPECT_FLOAT_EQ(Propeller::Ease(0, 0.1f, 1), 0);
    EXPECT_FLOAT_EQ(Propeller::Ease(0, 30, 1), 10);
    // A quarter of the way from 0 to 4 is 1. Slowing from 4 to 0 with the same 0.25 covers half
    // the way and leaves 2.
    EXPECT_FLOAT_EQ(Propeller::Ease(0, 4, 0.25f), 1);
    // Slowing down goes twice as fast.
    EXPECT_FLOAT_EQ(Propeller::Ease(4, 0, 0.25f), 2);
}

// The step is 90 times the time: 45 degrees in 0.5 s. From 10 that would pass the target, so it
// stops at 0 exactly.
TEST(PeriscopeStep, ItTurnsBackToAheadAtNinetyDegreesASecond) {
    EXPECT_FLOAT_EQ(Periscope::Step(90, 0, 0.5f), 45);
    EXPECT_FLOAT_EQ(Periscope::Step(10, 0, 0.5f), 0);
    // The turn takes the short way over 360: from 350 toward 0 it goes up by 4.5, and toward 20 it
    // goes up by 9 to 359.
    EXPECT_FLOAT_EQ(Periscope::Step(350, 0, 0.05f), 354.5f);
    EXPECT_FLOAT_EQ(Periscope::Step(350, 20, 0.1f), 359);
}

TEST_F(MachineryTest, PartsWithoutAShipRemoveThemselvesTheEngineWithItsObject) {
    GameObject* loose = Part("Loose", nullptr);
    loose->AddComponent<Propeller>();
    loose->AddComponent<Periscope>();
    loose->AddComponent<Steer>();
    loose->AddComponent<Ram>();
    GameObject* engineHolder = Part("Holder", nullptr);
    // The engine sits two levels below the holder, so the test can tell the removal of its own
    // object from that of the mount above it.
    GameObject* engine = Part("Engine", Part("Mount", engineHolder));
    engine->AddComponent<SteamEngine>();
    Frames(3);
    EXPECT_EQ(loose->GetComponent<Propeller>(), nullptr);
    EXPECT_EQ(loose->GetComponent<Periscope>(), nullptr);
    EXPECT_EQ(loose->GetComponent<Steer>(), nullptr);
    EXPECT_EQ(loose->GetComponent<Ram>(), nullptr);
    // The mount is still there; only the engine below it has been destroyed.
    EXPECT_EQ(engineHolder->transform()->childCount(), 1);
    EXPECT_EQ(engineHolder->transform()->GetChild(0)->childCount(), 0) << "the engine's object is gone";
}

TEST_F(MachineryTest, TheEnginesAnimationRunsWhileTheShipSailsAndStopsWithIt) {
    GameObject* engine = Part("Engine", Part("Mount", shipGo));
    auto* anim = engine->AddComponent<Animation>();
    // Off, so that the clip can only have been started by the engine component.
    anim->playAutomatically = false;
    auto pistons = std::make_shared<AnimationClip>();
    pistons->name = "pistons";
    anim->AddClip(pistons);
    engine->AddComponent<SteamEngine>();
    ship->sailFold = {1, 1, 1};
    Frames(3);
    EXPECT_TRUE(anim->IsPlaying("pistons"));
    ship->sailFold = {0, 0, 0};
    // One frame after the sails are folded is enough to stop the clip.
    Frames(1);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(MachineryTest, RudderAndHelmWheelFollowTheRudderAngle) {
    GameObject* hull = Part("Hull", shipGo);
    GameObject* rudder = Part("Rudder", hull);
    rudder->AddComponent<Steer>();
    GameObject* mount = Part("Mount", hull);
    GameObject* wheel = Part("Wheel", mount);
    wheel->AddComponent<SteerWheel>();
    ship->stern = 38;
    Frames(2);
    // The wheel leaves its mount for the hull, so its local angles below are measured against the
    // hull.
    EXPECT_EQ(wheel->transform()->parent(), hull->transform()) << "moved under its grandparent";
    // The remainder maps 322 degrees to -38, so the angle can be compared with its sign.
    EXPECT_NEAR(std::remainder(rudder->transform()->localEulerAngles().y, 360.0f), -38, 1e-3f);
    // The helm wheel turns three times as far as the rudder, and in the same sense: 3 times -38 is
    // -114.
    EXPECT_NEAR(std::remainder(wheel->transform()->localEulerAngles().z, 360.0f), -114, 1e-3f);
}

TEST_F(MachineryTest, TheRamShowsWithItsUpgrade) {
    GameObject* ramGo = Part("Ram", shipGo);
    auto* r = ramGo->AddComponent<MeshRenderer>();
    ramGo->AddComponent<Ram>();
    // The first check falls in these frames and finds no upgrade, so the ram is hidden.
    Frames(3);
    EXPECT_FALSE(r->enabled());
    ship->manifest->AddUpgrade(static_cast<int>(eUpgrade::ram));
    Frames(200, 0.02f);  // 4 s: the next check is 5 s after the first
    EXPECT_FALSE(r->enabled());
    // Now 263 frames or 5.26 s have passed since the start, so the second check has seen the
    // upgrade.
    Frames(60, 0.02f);
    EXPECT_TRUE(r->enabled());
}

TEST_F(MachineryTest, TheMuzzleFlashIsGoneAbout089SecondsAfterItWasEnabled) {
    GameObject* go = GameObject::Create("Flash");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>("Galeborn/Unlit"));
    go->AddComponent<GunFire>();
    Frames(43, 0.02f);  // 0.86 s
    EXPECT_TRUE(go->activeSelf());
    Frames(3, 0.02f);  // 0.92 s
    EXPECT_FALSE(go->activeSelf());
    // The same object serves for every shot: enabling it again must restore the starting size and
    // full opacity, or the next flash would begin faded.
    go->SetActive(true);  // the next shot
    EXPECT_FLOAT_EQ(go->transform()->localScale().z, 0.2f);
    EXPECT_FLOAT_EQ(r->material()->GetColor("_Color").a, 1);
}

TEST_F(MachineryTest, TheWakeEmitsBySpeedAndTheSmokeStaysWithTheShipWhenTheWorldShifts) {
    // A slow ship leaves no wake: the rate is still 0 at 0.39, and a speed of 2 gives one particle
    // a second.
    EXPECT_FLOAT_EQ(Killwater::Rate(0.39f), 0);
    EXPECT_FLOAT_EQ(Killwater::Rate(2), 1);
    GameObject* wake = Part("Wake", shipGo);
    auto* k = wake->AddComponent<Killwater>();
    k->right = Part("Right", wake)->AddComponent<ParticleSystem>();
    // Only the right side is placed by hand. The component makes the left one itself and mirrors
    // it in x, which gives the -1.5 checked below.
    k->right->transform()->SetLocalPosition({1.5f, 0, -4});
    k->bowRight = Part("BowRight", wake)->AddComponent<ParticleSystem>();
    k->center = Part("Center", wake)->AddComponent<ParticleSystem>();
    ship->currentSpeed = 2;
    Frames(3);
    ASSERT_TRUE(k->left);
    EXPECT_FLOAT_EQ(k->left->transform()->localPosition().x, -1.5f);
    EXPECT_FLOAT_EQ(k->right->emissionRate, 1);
    EXPECT_FLOAT_EQ(k->bowRight->emissionRate, 25);
    // The start speed is negative and grows with the ship's speed: -2 times 0.03125 is -0.0625.
    EXPECT_FLOAT_EQ(k->left->startSpeed, -2 * 0.03125f);
    // At one particle a second the right wake needs about a second for its first one; 50 more
    // frames bring the total to 1.06 s.
    Frames(50);
    ASSERT_GT(k->bowRight->particleCount(), 0);
    ASSERT_GT(k->right->particleCount(), 0);
    const Vector3 before = k->right->particles()[0].position;
    const Vector3 bowBefore = k->bowRight->particles()[0].position;
    // The jump stands for a shift of the world. The ship is disabled and does not move by itself,
    // so this is its only change of place.
    shipGo->transform()->SetPosition(shipGo->transform()->position() + Vector3{-350, 0, 0});
    Frames(1);
    // The tolerance of 1 leaves room for the particle's own movement during the frame.
    EXPECT_NEAR(k->right->particles()[0].position.x - before.x, -350, 1);
    EXPECT_NEAR(k->bowRight->particles()[0].position.x - bowBefore.x, 0, 1) << "the bow spray is not moved";
}

// With four materials the first flag alone gives 1 and both flags give 3. With two materials the
// second flag alone gives 0.
TEST(SteerWheelMaterialIndex, TiltAndTheSubmarinePickTheMaterial) {
    EXPECT_EQ(SteerWheelMaterial::Index(false, false, 4), 0);
    EXPECT_EQ(SteerWheelMaterial::Index(true, false, 4), 1);
    EXPECT_EQ(SteerWheelMaterial::Index(true, true, 4), 3);
    EXPECT_EQ(SteerWheelMaterial::Index(false, true, 2), 0);
}

}  // namespace
