// Sphere casts, single-collider ray casts, bounds and layer readers of the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Builds small physics worlds with a few posed colliders, queries them and compares the answers
// with worked or numerically found values. The fixture supplies an empty world, helpers that add a
// collider and then pose it, and a cast helper that returns the id and keeps the full hit in a
// shared member, so the id has to be checked before that hit is read. The randomised sweep test
// and the layer reader test make worlds of their own instead.
constexpr float inf = std::numeric_limits<float>::infinity();

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what,
                float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class Sweeps : public ::testing::Test {
protected:
    // Takes full edge lengths, not half extents, and centres the box on its own origin, so the
    // position is also the box's centre. The pose check is an EXPECT because gtest's fatal ASSERT
    // macros can't be used in a function that returns a value.
    ColliderId Box(Vector3 size, Vector3 position, Quaternion rotation = Quaternion::identity,
                   int layer = 0) {
        const ColliderId id = world.AddBox(Vector3::zero, size, layer, nullptr);
        EXPECT_TRUE(world.SetPose(id, position, rotation, Vector3::one));
        return id;
    }
    ColliderId Ball(float radius, Vector3 position, int layer = 0) {
        const ColliderId id = world.AddSphere(Vector3::zero, radius, layer, nullptr);
        EXPECT_TRUE(world.SetPose(id, position, Quaternion::identity, Vector3::one));
        return id;
    }
    // The id of the collider hit, 0 for none.
    ColliderId Cast(Vector3 origin, float radius, Vector3 direction, float maxDistance = inf,
                    int mask = -1, bool hitTriggers = true) {
        RaycastHit hit;
        // A miss returns before the shared hit is written, so after a result of 0 it still
        // describes an earlier cast.
        if (!world.SphereCast(origin, radius, direction, maxDistance, mask, hit, hitTriggers)) {
            return 0;
        }
        last = hit;
        return hit.colliderId;
    }

    PhysicsWorld world;
    RaycastHit last;
};

struct SweepCase {
    const char* name;
    Vector3 origin;
    float radius;
    Vector3 direction;
    float maxDistance;
    const char* target;  // "cube", "ball" or "" for no hit
    // Misses leave the point, normal and distance at zero; the loop skips them before these are
    // compared.
    Vector3 point{};
    Vector3 normal{};
    // How far the sphere's centre travels, not how far away the contact point is: from z = -10 to
    // the face at z = -1 with radius 0.5, the centre stops at -1.5, which gives 8.5.
    float distance = 0;
};

// A cube of side 2 at the origin, and a ball of radius 1 at (10, 0, 0).
TEST_F(Sweeps, SpheresTouchFacesEdgesCornersAndSpheres) {
    const ColliderId cube = Box({2, 2, 2}, Vector3::zero);
    const ColliderId ball = Ball(1, {10, 0, 0});
    // Diagonal lengths for the two diagonal sweeps. From (5, 5, 0) to the edge at (1, 1, 0) is 4 *
    // sqrt(2), and the sphere touches one radius earlier.
    const float r2 = std::sqrt(2.0f), r3 = std::sqrt(3.0f);
    // In the corner case the centre passes 0.2 beyond the corner in both x and y, so at contact it
    // is sqrt(0.25 - 0.04 - 0.04) = sqrt(0.17) in front; dividing the offset by the radius 0.5
    // gives the normal. The later rows fix the start rules: a collider already overlapped is
    // skipped and the sweep goes on to the next, while exact contact counts at distance 0 only
    // when heading in.
    const SweepCase cases[] = {
        {"face", {0, 0, -10}, 0.5f, {0, 0, 1}, inf, "cube", {0, 0, -1}, {0, 0, -1}, 8.5f},
        {"face, off centre", {0.9f, -0.9f, -10}, 0.5f, {0, 0, 1}, inf, "cube",
         {0.9f, -0.9f, -1}, {0, 0, -1}, 8.5f},
        // Beside the face but within the radius: the sphere meets the edge y = 1, z = -1
        // when its centre is 0.5 from it, 0.3 above and 0.4 in front.
        {"edge from the front", {0, 1.3f, -10}, 0.5f, {0, 0, 1}, inf, "cube", {0, 1, -1},
         {0, 0.6f, -0.8f}, 9 - 0.4f},
        {"corner from the front", {1.2f, 1.2f, -10}, 0.5f, {0, 0, 1}, inf, "cube", {1, 1, -1},
         {0.4f, 0.4f, -std::sqrt(0.68f)}, 9 - std::sqrt(0.17f)},
        {"edge along the diagonal", {5, 5, 0}, 0.5f, {-1, -1, 0}, inf, "cube", {1, 1, 0},
         {1 / r2, 1 / r2, 0}, 4 * r2 - 0.5f},
        {"corner along the diagonal", {5, 5, 5}, 0.5f, {-1, -1, -1}, inf, "cube", {1, 1, 1},
         Vector3(1, 1, 1) / r3, 4 * r3 - 0.5f},
        {"just wide of the face", {0, 1.51f, -10}, 0.5f, {0, 0, 1}, inf, ""},
        // Within the cube grown by the radius, yet 0.4 * sqrt(2) from the edge.
        {"past the rounded edge", {1.4f, 1.4f, -10}, 0.5f, {0, 0, 1}, inf, ""},
        {"ball", {10, 0, -10}, 0.5f, {0, 0, 1}, inf, "ball", {10, 0, -1}, {0, 0, -1}, 8.5f},
        // The centres meet 1.5 apart: 1.2 across and 0.9 along.
        {"ball off centre", {10, 1.2f, -10}, 0.5f, {0, 0, 1}, inf, "ball", {10, 0.8f, -0.6f},
         {0, 0.8f, -0.6f}, 9.1f},
        {"ball missed", {10, 1.51f, -10}, 0.5f, {0, 0, 1}, inf, ""},
        {"short of the face", {0, 0, -10}, 0.5f, {0, 0, 1}, 8.4f, ""},
        {"exactly to the face", {0, 0, -10}, 0.5f, {0, 0, 1}, 8.5f, "cube", {0, 0, -1},
         {0, 0, -1}, 8.5f},
        {"overlapping at the start", {0, 0, -1.3f}, 0.5f, {0, 0, 1}, inf, ""},
        {"overlapping the ball, on to the cube", {10, 0, 0.5f}, 0.5f, {-1, 0, 0}, inf, "cube",
         {1, 0, 0.5f}, {1, 0, 0}, 8.5f},
        {"touching at the start, heading in", {0, 0, -1.5f}, 0.5f, {0, 0, 1}, inf, "cube",
         {0, 0, -1}, {0, 0, -1}, 0},
        {"touching at the start, heading away", {0, 0, -1.5f}, 0.5f, {0, 0, -1}, inf, ""},
        {"radius 0 is a ray", {0, 0, -10}, 0, {0, 0, 1}, inf, "cube", {0, 0, -1}, {0, 0, -1}, 9},
        {"negative radius", {0, 0, -10}, -1, {0, 0, 1}, inf, ""},
        {"NaN radius", {0, 0, -10}, std::nanf(""), {0, 0, 1}, inf, ""},
        {"zero direction", {0, 0, -10}, 1, {0, 0, 0}, inf, ""},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ColliderId hit = Cast(c.origin, c.radius, c.direction, c.maxDistance);
        // Copied into a std::string so that the comparison below is by content and not by pointer.
        const std::string target = c.target;
        if (target.empty()) {
            EXPECT_EQ(hit, 0u);
            continue;
        }
        // Fatal, because after a miss the point, normal and distance checks would read the hit of
        // an earlier case.
        ASSERT_EQ(hit, target == "ball" ? ball : cube);
        ExpectNear(last.point, c.point, "point");
        ExpectNear(last.normal, c.normal, "normal");
        EXPECT_NEAR(last.distance, c.distance, 1e-4f);
    }
}

// The closed form is checked against the definition: the first moment the moving centre
// comes within the radius of a turned box, found numerically from the distance to the
// box, which is convex along the sweep.
TEST_F(Sweeps, AgreeWithTheDistanceToTurnedBoxes) {
    // The fixed seed repeats the same engine sequence on each run, though the standard leaves the
    // distribution's algorithm open, so another library may draw other cases.
    std::mt19937 random(7);
    auto uniform = [&](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(random);
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 400; ++i) {
        // A new world for each case, so the one box in it is all that the sweep can meet.
        PhysicsWorld single;
        const Vector3 half{uniform(0.1f, 2), uniform(0.1f, 2), uniform(0.1f, 2)};
        const Vector3 position{uniform(-5, 5), uniform(-5, 5), uniform(-5, 5)};
        const Quaternion rotation =
            Quaternion::Euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180));
        const ColliderId id = single.AddBox(Vector3::zero, half * 2, 0, nullptr);
        ASSERT_TRUE(single.SetPose(id, position, rotation, Vector3::one));
        // Moves the point into the box's frame and clamps it to the half extents, which gives the
        // nearest point of the box. Rotation keeps lengths, so the result is also the world
        // distance; inside the box it is 0. With half extents of 1, the local point (1.3, 1.4, 0)
        // clamps to (1, 1, 0), 0.5 away.
        auto distanceTo = [&](const Vector3& p) {
            const Vector3 local = Quaternion::Inverse(rotation) * (p - position);
            const Vector3 nearest{std::clamp(local.x, -half.x, half.x),
                                  std::clamp(local.y, -half.y, half.y),
                                  std::clamp(local.z, -half.z, half.z)};
            return (local - nearest).magnitude();
        };
        const Vector3 origin =
            position + Vector3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)).normalized() *
                           uniform(4, 12);
        // Aiming up to 3 off the centre on each axis makes some sweeps pass the box by.
        const Vector3 aim = position + Vector3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
        const Vector3 direction = (aim - origin).normalized();
        const float radius = uniform(0.05f, 1.5f);
        // Longer than any sweep here needs: the origin is at most 12 from the box's centre and a
        // corner at most 2 * sqrt(3) from it, so the nearest approach comes before 15.5 and no
        // miss is due to the range.
        const float reach = 30;
        // A box corner can lie 3.46 from the centre and the radius can be 1.5, so an origin 4 away
        // may already overlap. The cast doesn't report such a box, and the bisection below needs a
        // start outside it.
        if (distanceTo(origin) < radius + 1e-3f) continue;

        // The nearest approach, by ternary search, then the first touch before it.
        auto gap = [&](float t) { return distanceTo(origin + direction * t) - radius; };
        float lo = 0, hi = reach;
        // Convexity is what allows a third to be dropped at each step. If the line runs through
        // the box, the distance is flat at 0 there, and any point of that stretch serves as the
        // end of the bisection.
        for (int k = 0; k < 200; ++k) {
            const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
            if (gap(a) < gap(b)) hi = b; else lo = a;
        }
        const float closest = gap(lo);
        if (std::fabs(closest) < 1e-3f) continue;  // grazing: either answer is fair
        RaycastHit hit;
        const bool found = single.SphereCast(origin, radius, direction, reach, -1, hit);
        SCOPED_TRACE("case " + std::to_string(i));
        if (closest > 0) {
            EXPECT_FALSE(found);
            ++misses;
            continue;
        }
        ++hits;
        // The gap is positive at 0 and negative at the nearest approach, and a convex function
        // crosses zero only once between them, so halving closes in on the first touch.
        float a = 0, b = lo;
        for (int k = 0; k < 100; ++k) {
            const float m = (a + b) / 2;
            if (gap(m) > 0) a = m; else b = m;
        }
        ASSERT_TRUE(found);
        // Looser than in the table, since near a graze the gap crosses zero at a shallow slope and
        // a small rounding error moves the crossing much further.
        EXPECT_NEAR(hit.distance, a, 2e-3f);
        const Vector3 centre = origin + direction * hit.distance;
        // This distance is 0 inside the box as well; it takes the radius check on the next line to
        // hold the point to the surface.
        EXPECT_NEAR(distanceTo(hit.point), 0, 2e-3f);
        EXPECT_NEAR((centre - hit.point).magnitude(), radius, 2e-3f);
        ExpectNear(hit.normal, (centre - hit.point).normalized(), "normal", 1e-2f);
    }
    // The draw must exercise both answers.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 50);
}

TEST_F(Sweeps, FilterAndPickTheNearestLikeRays) {
    const ColliderId near = Box({2, 2, 2}, {0, 0, 5}, Quaternion::identity, 8);
    const ColliderId far = Ball(1, {0, 0, 10});
    const ColliderId aside = Box({1, 1, 1}, {3, 0, 20});

    EXPECT_EQ(Cast(Vector3::zero, 0.5f, Vector3::forward), near);
    // Without layer 8 the sweep passes through the nearer box and reaches the ball.
    EXPECT_EQ(Cast(Vector3::zero, 0.5f, Vector3::forward, inf, ~(1 << 8)), far);
    ASSERT_TRUE(world.SetTrigger(far, true));
    EXPECT_EQ(Cast(Vector3::zero, 0.5f, Vector3::forward, inf, ~(1 << 8), false), 0u);
    // A wide sphere reaches the box beside the line that a thin one passes.
    EXPECT_EQ(Cast({0, 0, 15}, 0.4f, Vector3::forward), 0u);
    // The box's near side is at x = 2.5, between the two radii. The ball ends at z = 11 and the
    // sphere starts at 12.4, so nothing is overlapped at the start.
    EXPECT_EQ(Cast({0, 0, 15}, 2.6f, Vector3::forward), aside);
    ASSERT_TRUE(world.SetEnabled(aside, false));
    EXPECT_EQ(Cast({0, 0, 15}, 2.6f, Vector3::forward), 0u);
}

// The call takes neither a mask nor a trigger flag: the ball is hit although it is a trigger and
// the other box stands in front of it. Being disabled still rules a collider out.
TEST_F(Sweeps, RaycastColliderTestsOneColliderWhateverItsFilters) {
    const ColliderId front = Box({2, 2, 2}, {0, 0, 5}, Quaternion::identity, 2);
    const ColliderId back = Ball(1, {0, 0, 10}, 8);
    ASSERT_TRUE(world.SetTrigger(back, true));

    RaycastHit hit;
    ASSERT_TRUE(world.RaycastCollider(back, Vector3::zero, Vector3::forward, inf, hit));
    EXPECT_EQ(hit.colliderId, back);
    ExpectNear(hit.point, {0, 0, 9}, "point");
    ExpectNear(hit.normal, {0, 0, -1}, "normal");
    EXPECT_NEAR(hit.distance, 9, 1e-5f);
    ASSERT_TRUE(world.RaycastCollider(front, Vector3::zero, Vector3::forward, inf, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-5f);
    EXPECT_FALSE(world.RaycastCollider(back, Vector3::zero, Vector3::forward, 8.9f, hit));
    EXPECT_FALSE(world.RaycastCollider(back, Vector3::zero, Vector3::back, inf, hit));
    EXPECT_FALSE(world.RaycastCollider(front, {0, 0, 5}, Vector3::forward, inf, hit));  // inside

    ASSERT_TRUE(world.SetEnabled(back, false));
    EXPECT_FALSE(world.RaycastCollider(back, Vector3::zero, Vector3::forward, inf, hit));
    // Captured from here on, so the single error counted belongs to the unknown id and not to the
    // ordinary misses above.
    LogCapture log;
    EXPECT_FALSE(world.RaycastCollider(999, Vector3::zero, Vector3::forward, inf, hit));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(Sweeps, BoundsAreTheExactWorldBoxOfTheTurnedShape) {
    // Size 2 x 2 x 4 turned 45 degrees about y: x and z both reach (1 + 2) / sqrt(2).
    const ColliderId box = world.AddBox({0, 0, 1}, {2, 2, 4}, 0, nullptr);
    // Scale applies first, then the turn, then the position. The y scale of 2 doubles the half
    // height of 1, which the turn about y leaves alone.
    ASSERT_TRUE(world.SetPose(box, {10, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 2, 1}));
    Bounds bounds;
    ASSERT_TRUE(world.GetBounds(box, bounds));
    const float reach = 3 / std::sqrt(2.0f);
    const float shift = 1 / std::sqrt(2.0f);  // the local centre (0, 0, 1), turned
    ExpectNear(bounds.center, {10 + shift, 0, shift}, "box centre");
    ExpectNear(bounds.extents, {reach, 2, reach}, "box extents");

    const ColliderId ball = world.AddSphere({0, 1, 0}, 0.5f, 0, nullptr);
    // The radius grows by the largest absolute scale, 0.5 * 3 = 1.5, while the centre keeps the
    // sign: 1 * -3 puts it at y = -3.
    ASSERT_TRUE(world.SetPose(ball, {0, 0, 5}, Quaternion::identity, {1, -3, 2}));
    ASSERT_TRUE(world.SetEnabled(ball, false));  // disabled colliders keep their bounds
    ASSERT_TRUE(world.GetBounds(ball, bounds));
    ExpectNear(bounds.center, {0, -3, 5}, "ball centre");
    ExpectNear(bounds.extents, {1.5f, 1.5f, 1.5f}, "ball extents");

    LogCapture log;
    EXPECT_FALSE(world.GetBounds(999, bounds));
    EXPECT_EQ(log.errors.size(), 1u);
}

// Owners that change their layer without telling the world: queries read it through the
// reader at once, and go back to the stored layers without one.
TEST(LayerReader, IsAskedAtEachQuery) {
    PhysicsWorld world;
    int layers[] = {0, 8};
    const ColliderId front = world.AddBox(Vector3::zero, {2, 2, 2}, 0, &layers[0]);
    const ColliderId back = world.AddSphere(Vector3::zero, 1, 0, &layers[1]);
    ASSERT_TRUE(world.SetPose(front, {0, 0, 5}, Quaternion::identity, Vector3::one));
    ASSERT_TRUE(world.SetPose(back, {0, 0, 10}, Quaternion::identity, Vector3::one));
    // The reader gets the pointer given when the collider was added, so in this test each one must
    // point at a live int.
    world.SetLayerReader([](const void* userData) { return *static_cast<const int*>(userData); });

    RaycastHit hit;
    // Both colliders were added with layer 0, so only the value read through the pointer can match
    // this mask.
    ASSERT_TRUE(world.Raycast(Vector3::zero, Vector3::forward, inf, 1 << 8, hit));
    EXPECT_EQ(hit.colliderId, back);
    layers[0] = 8;
    ASSERT_TRUE(world.Raycast(Vector3::zero, Vector3::forward, inf, 1 << 8, hit));
    EXPECT_EQ(hit.colliderId, front);
    // The sphere's underside runs at y = 1, level with the box's top, so this hit rests on exact
    // contact counting as a touch.
    ASSERT_TRUE(world.SphereCast({0, 3, 0}, 2, Vector3::forward, inf, 1 << 8, hit));
    EXPECT_EQ(hit.colliderId, front);
    // The sphere spans z 4.5 to 10.5, reaching into the box, which ends at 6, and the ball, which
    // begins at 9. The comparison also fixes the order of the ids.
    EXPECT_EQ(world.OverlapSphere({0, 0, 7.5f}, 3, 1 << 8), (std::vector<ColliderId>{front, back}));
    layers[1] = 31;
    EXPECT_EQ(world.OverlapSphere({0, 0, 7.5f}, 3, 1 << 8), std::vector<ColliderId>{front});
    // Layer 31 is the sign bit of the mask; the box, still read as layer 8, is left out.
    EXPECT_EQ(world.RaycastAll({0, 0, 20}, Vector3::back, inf, 1 << 31).size(), 1u);

    world.SetLayerReader(nullptr);
    // The ints now hold 8 and 31, yet mask 1 finds both colliders through their stored layer 0.
    EXPECT_EQ(world.OverlapSphere({0, 0, 7.5f}, 3, 1), (std::vector<ColliderId>{front, back}));
}

}  // namespace
