// Tests of the sea HUD's small items: the gold counter follows the player's gold from
// frame to frame, and the compass needles turn about their own z axis with a heading.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/game/Compass.h"
#include "ui/game/Compass_Island.h"
#include "ui/game/Gold.h"

namespace {

class HudItemsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        ShipControl::ResetForTests();
        Player::SetGold(0);
    }
    static void Frame() { Engine::Get().RunFrame(1.0f / 60); }
};

TEST_F(HudItemsTest, GoldShowsTheFinalValueOfAFrameFromTheNextFrameOn) {
    Player::SetGold(1250);
    GameObject* go = GameObject::Create("Gold");
    auto* text = go->AddComponent<TextMesh>();
    go->AddComponent<MeshRenderer>();
    go->AddComponent<Gold>();
    Frame();
    EXPECT_EQ(text->text(), "1250");
    Player::SetGold(1300);
    Player::SetGold(980);
    EXPECT_EQ(text->text(), "1250") << "not before the next frame";
    Frame();
    EXPECT_EQ(text->text(), "980");
    Player::SetGold(-5);
    Frame();
    EXPECT_EQ(text->text(), "-5");
}

TEST_F(HudItemsTest, NeedlesTakeTheHeadingAsTheirZRotationAndKeepTheirTilt) {
    GameObject* island = GameObject::Create("Island");
    island->transform()->SetEulerAngles(Vector3(0, 72, 0));
    GameObject* needle = GameObject::Create("Needle");
    needle->transform()->SetLocalEulerAngles(Vector3(30, 0, 5));
    auto* c = needle->AddComponent<Compass_Island>();
    c->target = island->transform();
    Frame();
    const Vector3 e = needle->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 0, 1e-3);
    EXPECT_NEAR(e.z, 72, 1e-3);

    c->target = nullptr;  // without a target it stays
    island->transform()->SetEulerAngles(Vector3(0, 10, 0));
    Frame();
    EXPECT_NEAR(needle->transform()->localEulerAngles().z, 72, 1e-3);

    // The ship compass without an active ship does not turn.
    GameObject* shipNeedle = GameObject::Create("ShipNeedle");
    shipNeedle->transform()->SetLocalEulerAngles(Vector3(0, 0, 40));
    shipNeedle->AddComponent<Compass>();
    Frame();
    EXPECT_NEAR(shipNeedle->transform()->localEulerAngles().z, 40, 1e-3);
}

}  // namespace
