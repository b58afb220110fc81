// Tests of a single cannon: the pitch of its shot by height and elevation, the damage
// multiplier it hands to the ball, the alternating low-detail effects and the gun port of
// a knocked-out cannon.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Cannon.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "support/BroadsideFixture.h"

namespace {

// Fires hand-built batteries on a ship set out at sea and reads the results straight from the
// scene, without running a frame. That works because each firing test zeroes both the cannon's own
// delay and the battery's reload, so the shots appear inside Fire. Balls gathers the copies in
// flight and leaves out those already pending destruction. The last test fires nothing and checks
// which mesh a gun-port cannon shows as it is knocked out and mounted again.
class CannonTest : public BroadsideFixture {
protected:
    // The ball copies now in the scene.
    static std::vector<CannonBall*> Balls() {
        std::vector<CannonBall*> out;
        GameObject::VisitLoaded([&](GameObject& g) {
            if (auto* b = g.GetComponent<CannonBall>(); b != nullptr && !g.isDestroyPending()) out.push_back(b);
        });
        return out;
    }
    // Euler angles are read back as 0 to 360, so a barrel raised 1.2 degrees reads 358.8 and
    // becomes -1.2 here; negative is upward.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
};

TEST_F(CannonTest, AHigherGunShootsLowerAndDoubleShotDoublesTheDamage) {
    Ship* s = SetOut(3, 0, 0, 100);
    ASSERT_NE(s, nullptr);
    s->UnloadAllAmmo();
    CannonBattery* b = HandBattery(s, {0});
    b->transform()->SetLocalPosition(Vector3(0, 2, 0));  // the cannon at local y 1: 3 above the sea
    b->Init(s, -1, true, 0, false);
    Cannon* c = b->cannon[0].get();
    // Must follow Init, which deals out the ripple delays and would overwrite the zero.
    c->delay = 0;
    s->captainFireMul = 1.5f;
    b->delay = 0;
    b->Fire();
    std::vector<CannonBall*> balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    // pitch = u − 4.2 + 3 with u in [−0.5, 0.5]: 1.2 degrees upward, give or take.
    float pitch = Signed(balls[0]->transform()->eulerAngles().x);
    EXPECT_GE(pitch, -1.2f - 0.5f - 1e-3f);
    EXPECT_LE(pitch, -1.2f + 0.5f + 1e-3f);
    EXPECT_FLOAT_EQ(balls[0]->damage, 10 * c->damageMul * 1.5f);
    // Removed at once, so that the next count finds the second shot alone.
    Object::DestroyImmediate(balls[0]->gameObject());

    b->SetDouble(true);
    // SetDouble restarts the full reload, so the zero has to come after it.
    b->delay = 0;
    b->Fire();
    balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    // Double shot is still one ball, with twice the damage: 30 times damageMul here against 15
    // before.
    EXPECT_FLOAT_EQ(balls[0]->damage, 10 * c->damageMul * 2 * 1.5f);
}

TEST_F(CannonTest, LowDetailCannonsTakeTurnsWithTheirTwoEffects) {
    Ship* s = SetOut(3, 0, 0, 100);
    ASSERT_NE(s, nullptr);
    std::vector<float> xs;
    // A row of 20 is low-detail throughout; a row of 12 would be so only at its odd places.
    for (int i = 0; i < 20; ++i) xs.push_back(float(i));
    CannonBattery* b = HandBattery(s, xs);
    GameObject* low = GameObject::Create("low");
    GameObject* low2 = GameObject::Create("low2");
    for (Cannon* c : b->GetComponentsInChildren<Cannon>()) {
        c->shootLow = low;
        c->shootLow2 = low2;
    }
    b->Init(s, -1, true, 0, false);
    for (const Ref<Cannon>& c : b->cannon) c->delay = 0;
    b->delay = 0;
    b->Fire();
    int a = 0, z = 0;
    GameObject::VisitLoaded([&](GameObject& g) {
        // Only the copies carry the "(Clone)" suffix, so the two source objects are not counted.
        if (g.name() == "low(Clone)") ++a;
        if (g.name() == "low2(Clone)") ++z;
    });
    EXPECT_EQ(a, 10);
    EXPECT_EQ(z, 10);
}

TEST_F(CannonTest, AKnockedOutGunPortCannonShowsItsClosedPort) {
    Ship* s = SetOut(3, 0, 0, 100);
    ASSERT_NE(s, nullptr);
    CannonBattery* b = HandBattery(s, {0});
    Cannon* c = b->GetComponentsInChildren<Cannon>()[0];
    auto* f = c->gameObject()->AddComponent<MeshFilter>();
    auto* r = c->gameObject()->AddComponent<MeshRenderer>();
    c->r = r;
    c->inWall = true;
    // Both meshes are empty; the checks compare which object is shown, not its shape.
    c->openMesh = std::make_shared<Mesh>();
    c->closeMesh = std::make_shared<Mesh>();
    b->Init(s, -1, false, 0, false);
    s->mode = eShipMode::guns;
    c->UpdateMesh();
    EXPECT_EQ(f->sharedMesh(), c->openMesh);
    c->DestroyFly();
    EXPECT_TRUE(c->gameObject()->activeSelf()) << "a gun-port cannon keeps its port";
    EXPECT_TRUE(r->enabled());
    EXPECT_EQ(f->sharedMesh(), c->closeMesh) << "closed, even in guns mode";
    // The ship is still in guns mode, so the remounted cannon shows its open port again.
    c->MountCannon();
    EXPECT_EQ(f->sharedMesh(), c->openMesh);
}

}  // namespace
