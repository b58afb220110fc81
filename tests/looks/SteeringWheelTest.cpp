// The on-screen steering wheel: its angle as the rudder, the keys with their limits and
// the return to centre, the latching arrow buttons, the mouse turning the wheel, and no
// steering while the player is in town.
#include <gtest/gtest.h>

#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "looks/koloSterowe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"

namespace {

// Feeds injected keys and mouse moves to a wheel built by hand and checks the path from input to
// wheel angle to the stern of the selected ship. Ship and ShipControl are switched off, so changes
// of stern come from the wheel or the test itself. Shortcuts are initialised before a key is
// looked up. Injected keys stay down until released, so TearDown clears them together with the
// anchored state, which would otherwise carry over.
class SteeringWheelTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
        LockGameInput::ResetForTests();
        KeyboardShortcuts::Init();
        GameObject* camGo = GameObject::Create("WheelCamera");
        camGo->transform()->SetPosition({0, 0, -5});
        camera = camGo->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        GameObject* k = GameObject::Create("Kolo");
        // The face reaches 2 units from the hub, 144 pixels at 72 a unit, so the mouse test's
        // press 72 pixels out lands on it.
        k->AddComponent<BoxCollider>()->SetSize({4, 4, 0.2f});
        wheel = GameObject::Create("Wheel")->AddComponent<koloSterowe>();
        wheel->pCamera = camera;
        wheel->kolo = k->transform();
        // Index 0 is the left arrow and 1 the right, as the colour checks expect.
        for (int i = 0; i < 2; ++i) wheel->arrows.emplace_back(GameObject::Create("Arrow")->AddComponent<MeshRenderer>());
        wheel->matGreenArrow = std::make_shared<Material>("Galeborn/UI");
        wheel->matGrayArrow = std::make_shared<Material>("Galeborn/UI");
        GameObject* shipGo = GameObject::Create("Ship");
        ship = shipGo->AddComponent<Ship>();
        ship->SetEnabled(false);
        auto* controls = GameObject::Create("ShipControl")->AddComponent<ShipControl>();
        controls->SetEnabled(false);  // only its active ship is needed
        ShipControl::instance = controls;
        ShipControl::AddShip(ship);
        ShipControl::SelectShip(ship);
    }
    void TearDown() override {
        InputInjector::Reset();
        PlayerWrite(Player::anchored) = false;
        Engine::Get().ResetForTests();
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    static KeyCode Key(KbdShortcut s) { return KeyboardShortcuts::GetKeyCode(s); }

    Camera* camera = nullptr;
    koloSterowe* wheel = nullptr;
    Ship* ship = nullptr;
};

TEST(SteeringWheelRudder, TheWheelsAngleBecomesTheRudder) {
    // Two thirds of the angle with the sign turned: 30 becomes -20. RudderOf does not limit; 60
    // gives -40, and the cut to 38 shows in ship->stern.
    EXPECT_FLOAT_EQ(koloSterowe::RudderOf(30), -20);
    EXPECT_FLOAT_EQ(koloSterowe::RudderOf(-30), 20);
    EXPECT_FLOAT_EQ(koloSterowe::RudderOf(0), 0);
    // The full wheel asks for more than the ship allows: the rudder stops at 38.
    EXPECT_FLOAT_EQ(koloSterowe::RudderOf(60), -40);
}

TEST_F(SteeringWheelTest, AKeyTurnsTheWheelToItsLimitAndReleasedItReturnsToCentre) {
    ASSERT_EQ(ShipControl::GetShip(), ship);
    InputInjector::KeyDown(Key(KbdShortcut::SteerLeft));
    Frames(1, 0.1f);
    EXPECT_NEAR(wheel->angle, 8, 1e-3f);
    EXPECT_NEAR(ship->stern, koloSterowe::RudderOf(8), 1e-3f);
    EXPECT_NEAR(wheel->kolo->localEulerAngles().z, 8, 1e-2f);
    // At 8 degrees a frame these would add 80 and reach 88; the wheel stops at 60, whose rudder of
    // -40 is cut to -38.
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(wheel->angle, 60);
    EXPECT_FLOAT_EQ(ship->stern, -38);
    InputInjector::KeyUp(Key(KbdShortcut::SteerLeft));
    Frames(1, 0.1f);
    // Released: 3 per second of what remains.
    EXPECT_NEAR(wheel->angle, 60 * 0.7f, 1e-3f);
    Frames(1, 0.1f);
    EXPECT_NEAR(wheel->angle, 60 * 0.7f * 0.7f, 1e-3f);
}

TEST_F(SteeringWheelTest, BothKeysCancelAndTheWheelStaysWhereItIs) {
    InputInjector::KeyDown(Key(KbdShortcut::SteerLeft));
    Frames(2, 0.1f);
    ASSERT_NEAR(wheel->angle, 16, 1e-3f);
    // Both keys also hold off the return to centre: with none held, one frame would already bring
    // 16 down to 11.2.
    InputInjector::KeyDown(Key(KbdShortcut::SteerRight));
    Frames(5, 0.1f);
    EXPECT_NEAR(wheel->angle, 16, 1e-3f);
}

TEST_F(SteeringWheelTest, AnArrowLatchesTheRudderOverUntilAnArrowIsPressedAgainOrTheShipAnchors) {
    wheel->KeepRight();
    EXPECT_TRUE(wheel->right);
    EXPECT_EQ(wheel->arrows[1]->sharedMaterial(), wheel->matGreenArrow);
    EXPECT_EQ(wheel->arrows[0]->sharedMaterial(), wheel->matGrayArrow);
    Frames(1, 0.1f);
    EXPECT_NEAR(wheel->angle, -30, 1e-3f);  // half the way to -60 at 5 per second
    // Each frame halves the gap to -60, so the angle is compared with a tolerance; the rudder is
    // exact all the same, since nearly 40 is cut to 38.
    Frames(40, 0.1f);
    EXPECT_NEAR(wheel->angle, -60, 1e-2f);
    EXPECT_FLOAT_EQ(ship->stern, 38);
    wheel->KeepLeft();  // either arrow releases both
    EXPECT_FALSE(wheel->right);
    EXPECT_FALSE(wheel->left);
    // The press before this one just released the right arrow, so changing sides takes two
    // presses.
    wheel->KeepLeft();
    EXPECT_TRUE(wheel->left);
    koloSterowe::SetIsInTown();
    Frames(1);
    EXPECT_FALSE(wheel->left);
    EXPECT_EQ(wheel->arrows[0]->sharedMaterial(), wheel->matGrayArrow);
}

TEST_F(SteeringWheelTest, InTownOrWithLockedKeysTheWheelNeitherMovesNorSteers) {
    // A wheel at 0 would write a rudder of 0, so a stern still at 5 shows that nothing was
    // written.
    ship->stern = 5;
    PlayerWrite(Player::anchored) = true;
    InputInjector::KeyDown(Key(KbdShortcut::SteerLeft));
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(wheel->angle, 0);
    EXPECT_FLOAT_EQ(ship->stern, 5);
    PlayerWrite(Player::anchored) = false;
    LockGameInput::lockedInputKeysCounter = 1;
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(wheel->angle, 0);
    EXPECT_FLOAT_EQ(ship->stern, 5);
    LockGameInput::lockedInputKeysCounter = 0;
    // The key has been down all along: one frame gives one step of 8, so the blocked frames are
    // not made up for.
    Frames(1, 0.1f);
    EXPECT_NEAR(wheel->angle, 8, 1e-3f);
}

TEST_F(SteeringWheelTest, AMouseDragAroundTheHubTurnsTheWheelByTheAngleSwept) {
    // The screen is 1280 x 720 with 5 units above the centre: 72 pixels a unit. The drag
    // goes from the right of the hub to above it, a quarter turn to the left (limited).
    const Vector2 centre{640, 360};
    InputInjector::MoveMouse(centre + Vector2{72, 0});
    InputInjector::MouseButtonDown(0);
    Frames(1);
    EXPECT_TRUE(wheel->drag);
    InputInjector::MoveMouse(centre + Vector2{72, 72});
    Frames(1);
    EXPECT_NEAR(wheel->angle, 45, 0.5f);
    // From 45 degrees above to 45 below is a sweep of -90, so 45 becomes -45. The next move sweeps
    // another -90 to -135, which the limit cuts to -60.
    InputInjector::MoveMouse(centre + Vector2{72, -72});
    Frames(1);
    EXPECT_NEAR(wheel->angle, -45, 0.5f);
    InputInjector::MoveMouse(centre + Vector2{-72, -72});
    Frames(1);
    EXPECT_FLOAT_EQ(wheel->angle, -60);
    EXPECT_FLOAT_EQ(ship->stern, 38);
    InputInjector::MouseButtonUp(0);
    Frames(1);
    EXPECT_FALSE(wheel->drag);
    // Letting go starts the return to centre within the same frame.
    EXPECT_GT(wheel->angle, -60);
}

}  // namespace
