// Capsules in the world's queries, with expectations worked out by hand from the shape:
// a segment from y -1 to 1 grown by radius 1 (height 4), at the origin unless said.
#include <gtest/gtest.h>

#include <string>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(Capsule, RaysSweepsOverlapsAndBounds) {
    PhysicsWorld world;
    const ColliderId id = world.AddCapsule(Vector3::zero, 1, 4, 1, 0, nullptr);
    ASSERT_NE(id, 0u);
    struct Cast {
        const char* what;
        Vector3 origin, direction;
        float radius;  // 0: a ray
        bool hits;
        float distance;
        Vector3 point, normal;
    } casts[] = {
        {"ray at the side", {5, 0, 0}, {-1, 0, 0}, 0, true, 4, {1, 0, 0}, {1, 0, 0}},
        {"ray at the top cap", {0, 10, 0}, {0, -1, 0}, 0, true, 8, {0, 2, 0}, {0, 1, 0}},
        {"ray past the cap's rim", {1.2f, 10, 0}, {0, -1, 0}, 0, false, 0, {}, {}},
        {"ray from inside", {0, 0, 0}, {1, 0, 0}, 0, false, 0, {}, {}},
        {"sweep at the side", {5, 0.5f, 0}, {-1, 0, 0}, 0.5f, true, 3.5f, {1, 0.5f, 0}, {1, 0, 0}},
        // Above the segment the end sphere, grown to 1.5, is met at x = sqrt(1.5² - 0.5²).
        {"sweep at the cap's side", {5, 1.5f, 0}, {-1, 0, 0}, 0.5f, true, 5 - 1.41421356f,
         {0.94280904f, 1.33333333f, 0}, {0.94280904f, 0.33333333f, 0}},
        {"sweep onto the cap", {0, 10, 0}, {0, -1, 0}, 0.5f, true, 7.5f, {0, 2, 0}, {0, 1, 0}},
        {"sweep that grazes past", {2.6f, 10, 0}, {0, -1, 0}, 0.5f, false, 0, {}, {}},
    };
    for (const Cast& c : casts) {
        RaycastHit hit;
        const bool hits = c.radius > 0
                              ? world.SphereCast(c.origin, c.radius, c.direction, 100, ~0, hit)
                              : world.Raycast(c.origin, c.direction, 100, ~0, hit);
        ASSERT_EQ(hits, c.hits) << c.what;
        if (!hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        ExpectNear(hit.point, c.point, c.what);
        ExpectNear(hit.normal, c.normal, c.what);
    }
    // Overlaps: within radius + 1 of the segment.
    EXPECT_EQ(world.OverlapSphere({0, 2.4f, 0}, 0.5f, ~0).size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({0, 3.4f, 0}, 0.5f, ~0).empty());
    Bounds box;
    ASSERT_TRUE(world.GetBounds(id, box));
    ExpectNear(box.extents, {1, 2, 1}, "bounds");
    // Lying along x after a quarter turn about z.
    world.SetPose(id, Vector3::zero, Quaternion::Euler(0, 0, 90), Vector3::one);
    ASSERT_TRUE(world.GetBounds(id, box));
    ExpectNear(box.extents, {2, 1, 1}, "turned bounds");
    // Scaled across its axis by 2: radius 2, and height 4 leaves no segment: a sphere.
    world.SetPose(id, Vector3::zero, Quaternion::identity, {2, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({5, 0, 0}, {-1, 0, 0}, 100, ~0, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    ASSERT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, 100, ~0, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    // Along z by content.
    ASSERT_TRUE(world.SetCapsule(id, Vector3::zero, 1, 4, 2));
    world.SetPose(id, Vector3::zero, Quaternion::identity, Vector3::one);
    ASSERT_TRUE(world.Raycast({0, 0, 10}, {0, 0, -1}, 100, ~0, hit));
    EXPECT_NEAR(hit.distance, 8, 1e-4f);
}

TEST(Capsule, SphereCastReturnsTheFirstHitAmongShapes) {
    PhysicsWorld world;
    world.AddBox({0, 0, 20}, {2, 2, 2}, 0, nullptr);
    const ColliderId capsule = world.AddCapsule({0, 0, 10}, 0.5f, 3, 0, 14, nullptr);
    world.AddSphere({0, 0, 30}, 1, 0, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(world.SphereCast(Vector3::zero, 1, Vector3::forward, 100, ~0, hit));
    EXPECT_EQ(hit.colliderId, capsule);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);  // 10 - 0.5 - 1
    // Masks: the default layers leave out "Ignore Raycast" only; layer 14 is 16384.
    EXPECT_EQ(Physics::DefaultLayers & (1 << 2), 0);
    EXPECT_NE(Physics::DefaultLayers & 16384, 0);
    EXPECT_EQ(Physics::AllLayers, -1);
    ASSERT_TRUE(world.SphereCast(Vector3::zero, 1, Vector3::forward, 100, ~16384, hit));
    EXPECT_NEAR(hit.distance, 18, 1e-4f);  // the box's face at 19, less the radius
}

}  // namespace
