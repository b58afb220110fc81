// Tests of the cannon balls in flight: speed by kind, the decay of damage (chain shot
// keeps it), passing through ships of the shooter's own party, and how long an explosion
// stays at the game speeds. Balls are copies of the game's templates flying over the
// physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/core/Transform.h"
#include "ships/CameraMovement.h"
#include "ships/CannonBall.h"
#include "ships/ShipEffects.h"
#include "support/BroadsideFixture.h"

namespace {

class CannonBallTest : public BroadsideFixture {
protected:
    // A copy of the ball template at the point, flying along +x, from the party.
    static CannonBall* Shoot(const char* path, const Vector3& at, int party, float damageMul = 1) {
        CannonBall::fireParty = party;
        CannonBall::damageMul = damageMul;
        GameObject* t = Templates::Get(path);
        if (t == nullptr) return nullptr;
        GameObject* b = Object::Instantiate(*t, at, Quaternion::Euler(0, 90, 0));
        return b->GetComponent<CannonBall>();
    }
};

TEST_F(CannonBallTest, BallsFlyAtTheirSpeedAndLoseHalfTheirDamageEachSecond) {
    CannonBall* ball = Shoot("Ball", Vector3(0, 1000, 0), 3, 2);
    CannonBall* chain = Shoot("Ball_Chain", Vector3(0, 1000, 50), 3, 1);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(chain, nullptr);
    EXPECT_FLOAT_EQ(ball->damage, 20) << "the template's 10 times the shooter's multiplier";
    EXPECT_EQ(ball->party, 3);
    Frames(1);
    Vector3 v = ball->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, 100, 0.5f);
    EXPECT_NEAR(chain->GetComponent<Rigidbody>()->velocity().x, 80, 0.5f);
    EXPECT_GE(std::abs(chain->rot), 555);
    EXPECT_LT(std::abs(chain->rot), 999);
    Frames(119);
    // Each frame keeps 1 − 0.5 × dt of the damage: after 2 s about 37 %.
    EXPECT_NEAR(ball->damage, 20 * std::pow(1 - 0.5 / 60, 120), 0.05f);
    EXPECT_NEAR(ball->damage / 20, 0.37f, 0.01f);
    EXPECT_FLOAT_EQ(chain->damage, 10);
}

// A ball turns to face the camera (it is a flat sprite), except in the spyglass view.
TEST_F(CannonBallTest, InTheSpyglassViewABallKeepsItsHeading) {
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition(Vector3(0, 1000, -300));
    CameraMovement::t = cam->transform();
    for (bool spyglass : {false, true}) {
        SCOPED_TRACE(spyglass);
        CameraMovement::spyglass = spyglass;
        CannonBall* ball = Shoot("Ball", Vector3(0, 1000, 0), 3);
        ASSERT_NE(ball, nullptr);
        Frames(1);
        // Facing the camera: forward points to -z; keeping the heading: +x.
        const Vector3 f = ball->transform()->forward();
        EXPECT_NEAR(f.x, spyglass ? 1 : 0, 1e-3f);
        EXPECT_NEAR(f.z, spyglass ? 0 : -1, 1e-3f);
    }
    CameraMovement::ResetForTests();
}

TEST_F(CannonBallTest, ABallPassesThroughItsOwnPartysShipAndStrikesTheNext) {
    Ship* own = SetOut(3, 20, 0);
    Ship* enemy = SetOut(4, 50, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(enemy, nullptr);
    const int ownHull = own->manifest->hull, ownLeft = own->manifest->hullLeft;
    const int enemyLeft = enemy->manifest->hullLeft;
    CannonBall* ball = Shoot("Ball", Vector3(0, 1, 0), 3);
    ASSERT_NE(ball, nullptr);
    Ref<CannonBall> ref = ball;
    Seconds(1);
    EXPECT_FALSE(ref) << "the ball burst on the enemy";
    EXPECT_EQ(own->manifest->hull, ownHull);
    EXPECT_EQ(own->manifest->hullLeft, ownLeft);
    EXPECT_LT(enemy->manifest->hullLeft, enemyLeft) << "struck on its left side, facing the shot";
    EXPECT_LT(CannonBall::hitPos.x, 50);
}

TEST_F(CannonBallTest, ABallThatFallsIntoTheSeaSplashes) {
    CannonBall* ball = Shoot("Ball", Vector3(0, 0, 0), 3);
    ASSERT_NE(ball, nullptr);
    Ref<CannonBall> ref = ball;
    Seconds(1);
    EXPECT_FALSE(ref);
}

TEST_F(CannonBallTest, AnExplosionLasts3SecondsOfRealTimeAtEveryGameSpeed) {
    const float cases[][2] = {{1, 3}, {0.5f, 3}, {3, 9}, {5, 15}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c[0]);
        EXPECT_FLOAT_EQ(ShipEffects::ExplosionSeconds(), c[1]) << c[0];
    }
    Time::SetTimeScale(1);
}

}  // namespace
