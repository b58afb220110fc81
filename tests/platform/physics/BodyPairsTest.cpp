// The step finds the pairs of bodies by boxes looser than their bounds, told to the
// broadphase only when a body's box leaves the one it holds: whatever way a body comes
// to touch something, the touch must be found at the step it happens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float stepSeconds = 0.02f;

// A world of boxes: static ones, and bodies without gravity of one box each.
struct Scene {
    ColliderId StaticBox(Vector3 position, Vector3 size) {
        const ColliderId id = world.AddBox(Vector3::zero, size, 0, nullptr);
        world.SetPose(id, position, Quaternion::identity, Vector3::one);
        return id;
    }
    BodyId Body(Vector3 position, Vector3 size, ColliderId& part) {
        const BodyId body = world.AddBody(position, Quaternion::identity, nullptr);
        PhysicsWorld::BodySettings settings;
        settings.useGravity = false;
        world.SetBodySettings(body, settings);
        part = world.AddBox(Vector3::zero, size, 0, nullptr);
        world.SetPose(part, position, Quaternion::identity, Vector3::one);
        world.AttachCollider(part, body);
        return body;
    }
    // Whether the step began a touch between a and b.
    bool StepBegins(ColliderId a, ColliderId b) {
        world.Step(stepSeconds, contacts);
        for (const auto& c : contacts)
            if (c.began && ((c.a == a && c.b == b) || (c.a == b && c.b == a))) return true;
        return false;
    }
    float BodyX(BodyId body) const {
        Vector3 p;
        Quaternion q;
        world.GetBodyPose(body, p, q);
        return p.x;
    }

    PhysicsWorld world;
    std::vector<PhysicsWorld::Contact> contacts;
};

// A body creeping towards a wall, slower than its box's slack or many times faster, and
// one whose pair is found afresh on the way (a pair ignored and met again puts the body
// into the broadphase anew): the touch begins at the step after the faces meet, neither earlier nor later.
TEST(BodyPairs, ABodyMovingForManyStepsMeetsAWallWhenItReachesIt) {
    struct Case {
        float speed;
        bool enterAgain;
    };
    for (const Case& c : std::vector<Case>{{0.05f, false}, {0.7f, false}, {3, false}, {25, false},
                                           {0.7f, true}, {3, true}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.enterAgain ? ", entered again" : ""));
        Scene s;
        // The faces start 0.6 apart, so the slowest body needs 600 steps to meet the wall.
        const ColliderId wall = s.StaticBox({10, 0, 0}, {2, 2, 2});
        ColliderId part = 0, otherPart = 0;
        const BodyId body = s.Body({7.4f, 0, 0}, {2, 2, 2}, part);
        const BodyId other = s.Body({0, 0, 50}, {1, 1, 1}, otherPart);
        s.world.SetBodyVelocity(body, {c.speed, 0, 0}, Vector3::zero);
        const int most = int(0.6f / (c.speed * stepSeconds)) + 20;
        int step = 0;
        bool met = false;
        float before = s.BodyX(body);
        for (; step < most && !met; ++step) {
            if (c.enterAgain && step == most / 2) {
                s.world.IgnoreBodyPair(body, other, true);
                s.world.IgnoreBodyPair(body, other, false);
            }
            before = s.BodyX(body);
            met = s.StepBegins(part, wall);
        }
        ASSERT_TRUE(met) << "after " << step << " steps at x " << s.BodyX(body);
        // The step tests the poses it starts from: the faces (the body's at x + 1, the
        // wall's at 9) met within the step before, and not earlier.
        const float travel = c.speed * stepSeconds;
        EXPECT_GT(before + 1, 9.0f - 0.03f) << "met too early";
        EXPECT_LT(before + 1 - travel, 9.0f + 1e-3f) << "met too late";
    }
}

// A body standing still comes to touch a wall: a part of it grows, it jumps a long way,
// or the wall is moved beside it. Each touch begins at the step after the change.
TEST(BodyPairs, ATouchWithoutTravelIsFoundAtTheNextStep) {
    struct Case {
        std::string name;
        Vector3 wallAt;
        std::function<void(Scene&, BodyId, ColliderId part, ColliderId wall)> change;
    };
    const std::vector<Case> cases{
        {"a part grows", {4.5f, 0, 0},
         [](Scene& s, BodyId, ColliderId part, ColliderId) {
             s.world.SetBox(part, Vector3::zero, {7.2f, 2, 2});
         }},
        {"the body jumps", {1001.9f, 0, 0},
         [](Scene& s, BodyId body, ColliderId part, ColliderId) {
             s.world.SetBodyPose(body, {1000, 0, 0}, Quaternion::identity);
             s.world.SetPose(part, {1000, 0, 0}, Quaternion::identity, Vector3::one);
         }},
        {"the wall is moved beside it", {0, 0, 100},
         [](Scene& s, BodyId, ColliderId, ColliderId wall) {
             s.world.SetPose(wall, {1.9f, 0, 0}, Quaternion::identity, Vector3::one);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        ColliderId part = 0;
        const BodyId body = s.Body(Vector3::zero, {2, 2, 2}, part);
        const ColliderId wall = s.StaticBox(c.wallAt, {2, 2, 2});
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(s.StepBegins(part, wall)) << "touched before the change";
        c.change(s, body, part, wall);
        EXPECT_TRUE(s.StepBegins(part, wall));
    }
}

}  // namespace
