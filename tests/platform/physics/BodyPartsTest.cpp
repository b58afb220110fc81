// A step leaves a moved body's parts where the body took them, and whatever is done to
// one part afterwards (a new pose or shape, leaving the body, being switched off and on)
// leaves the others there; every query, and the bounds, find each part where it stands.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float stepSeconds = 0.02f;

struct Expected {
    Vector3 a, b;         // the parts' centres
    Vector3 bExtents{1, 1, 1};
};

struct Case {
    std::string name;
    std::function<void(PhysicsWorld&, BodyId, ColliderId b)> change;
    Expected expected;
};

void ExpectFound(PhysicsWorld& world, ColliderId id, const Vector3& center, const Vector3& extents,
                 const std::string& what) {
    SCOPED_TRACE(what);
    // Straight down onto its top face.
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(center + Vector3(0, 10, 0), {0, -1, 0}, 20, ~0, hit));
    EXPECT_EQ(hit.colliderId, id);
    EXPECT_NEAR(hit.distance, 10 - extents.y, 1e-3f);
    // A sphere cast along the same line, the overlap and the one-collider ray agree.
    ASSERT_TRUE(world.SphereCast(center + Vector3(0, 10, 0), 0.5f, {0, -1, 0}, 20, ~0, hit));
    EXPECT_EQ(hit.colliderId, id);
    const std::vector<ColliderId> near = world.OverlapSphere(center, 0.1f, ~0);
    EXPECT_EQ(near, std::vector<ColliderId>{id});
    EXPECT_TRUE(world.RaycastCollider(id, center + Vector3(0, 10, 0), {0, -1, 0}, 20, hit));
    // Nothing is left where it stood before the steps, unless it stands there still.
    if ((center - Vector3(0, 0, center.z)).magnitude() > 3) {
        EXPECT_TRUE(world.OverlapSphere({0, 0, center.z}, 0.1f, ~0).empty());
    }
    Bounds bounds;
    ASSERT_TRUE(world.GetBounds(id, bounds));
    EXPECT_NEAR(bounds.center.x, center.x, 1e-3f);
    EXPECT_NEAR(bounds.center.y, center.y, 1e-3f);
    EXPECT_NEAR(bounds.center.z, center.z, 1e-3f);
    EXPECT_NEAR(bounds.extents.x, extents.x, 1e-3f);
}

TEST(BodyParts, AfterAStepEachPartIsFoundWhereItStands) {
    // The body starts at the origin with part a there and part b 5 along z; 30 steps at 10
    // units a second take it 6 along x.
    const Vector3 a6(6, 0, 0), b6(6, 0, 5);
    const std::vector<Case> cases{
        {"nothing more", [](PhysicsWorld&, BodyId, ColliderId) {}, {a6, b6}},
        {"b is posed elsewhere",
         [](PhysicsWorld& w, BodyId, ColliderId b) {
             w.SetPose(b, {20, 0, 20}, Quaternion::identity, Vector3::one);
         },
         {a6, {20, 0, 20}}},
        {"b grows",
         [](PhysicsWorld& w, BodyId, ColliderId b) { w.SetBox(b, Vector3::zero, {4, 2, 2}); },
         {a6, b6, {2, 1, 1}}},
        {"b is switched off and on",
         [](PhysicsWorld& w, BodyId, ColliderId b) {
             w.SetEnabled(b, false);
             w.SetEnabled(b, true);
         },
         {a6, b6}},
        // Left behind: b stays where the steps left it while the body goes on 2 more.
        {"b leaves the body and the body goes on",
         [](PhysicsWorld& w, BodyId, ColliderId b) {
             w.AttachCollider(b, 0);
             std::vector<PhysicsWorld::Contact> contacts;
             for (int i = 0; i < 10; ++i) w.Step(stepSeconds, contacts);
         },
         {{8, 0, 0}, b6}},
        // A collider that joins the body after the step is found as well as those the
        // step moved.
        {"a third part joins",
         [](PhysicsWorld& w, BodyId body, ColliderId) {
             const ColliderId c = w.AddBox(Vector3::zero, {2, 2, 2}, 0, nullptr);
             w.SetPose(c, {30, 0, 0}, Quaternion::identity, Vector3::one);
             w.AttachCollider(c, body);
             ExpectFound(w, c, {30, 0, 0}, {1, 1, 1}, "the third");
         },
         {a6, b6}},
        {"the body goes",
         [](PhysicsWorld& w, BodyId body, ColliderId) { w.RemoveBody(body); },
         {a6, b6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const BodyId body = world.AddBody(Vector3::zero, Quaternion::identity, nullptr);
        PhysicsWorld::BodySettings settings;
        settings.useGravity = false;
        world.SetBodySettings(body, settings);
        const ColliderId a = world.AddBox(Vector3::zero, {2, 2, 2}, 0, nullptr);
        const ColliderId b = world.AddBox(Vector3::zero, {2, 2, 2}, 0, nullptr);
        world.SetPose(b, {0, 0, 5}, Quaternion::identity, Vector3::one);
        world.AttachCollider(a, body);
        world.AttachCollider(b, body);
        world.SetBodyVelocity(body, {10, 0, 0}, Vector3::zero);
        std::vector<PhysicsWorld::Contact> contacts;
        std::vector<void*> moved;
        for (int i = 0; i < 30; ++i) world.Step(stepSeconds, contacts, &moved);
        EXPECT_EQ(moved.size(), 2u) << "the step lists both parts as moved";
        c.change(world, body, b);
        ExpectFound(world, a, c.expected.a, {1, 1, 1}, "a");
        ExpectFound(world, b, c.expected.b, c.expected.bExtents, "b");
    }
}

}  // namespace
