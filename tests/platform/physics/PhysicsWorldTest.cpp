#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "support/LogCapture.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A world with a few colliders far enough apart that each ray meets only the ones it aims
// at; userData points at the collider's name.
class RayScene : public ::testing::Test {
protected:
    ColliderId Box(const std::string& name, Vector3 center, Vector3 size, Vector3 position,
                   Quaternion rotation = Quaternion::identity, Vector3 scale = Vector3::one,
                   int layer = 0) {
        const ColliderId id = world.AddBox(center, size, layer, &names[name]);
        names[name] = name;
        ids[name] = id;
        EXPECT_TRUE(world.SetPose(id, position, rotation, scale));
        return id;
    }
    ColliderId Sphere(const std::string& name, Vector3 center, float radius, Vector3 position,
                      Vector3 scale = Vector3::one, int layer = 0) {
        const ColliderId id = world.AddSphere(center, radius, layer, &names[name]);
        names[name] = name;
        ids[name] = id;
        EXPECT_TRUE(world.SetPose(id, position, Quaternion::identity, scale));
        return id;
    }
    // The name of the nearest collider hit, or "" for none.
    std::string Cast(Vector3 origin, Vector3 direction, float maxDistance = inf,
                     int mask = Physics::DefaultRaycastLayers, bool hitTriggers = true) {
        RaycastHit hit;
        if (!world.Raycast(origin, direction, maxDistance, mask, hit, hitTriggers)) return "";
        last = hit;
        EXPECT_EQ(hit.colliderId, ids[*static_cast<std::string*>(hit.userData)]);
        return *static_cast<std::string*>(hit.userData);
    }

    PhysicsWorld world;
    std::map<std::string, std::string> names;  // stable addresses for userData
    std::map<std::string, ColliderId> ids;
    RaycastHit last;
};

// Two cubes in a row along +z, a flat quad, a sphere with a non-uniform scale and a box
// that is offset, scaled and turned.
class RayTable : public RayScene {
protected:
    void SetUp() override {
        Box("near", Vector3::zero, {2, 2, 2}, {0, 0, 10});   // z from 9 to 11
        Box("far", Vector3::zero, {2, 2, 2}, {0, 0, 20});    // z from 19 to 21
        Box("flat", Vector3::zero, {4, 4, 0}, {0, 0, -10});  // a widget's quad at z = -10
        // Radius 1 scaled by the largest absolute axis: 3, not an ellipsoid.
        Sphere("ball", Vector3::zero, 1, {10, 0, 0}, {1, -3, 0.5f});
        // Local centre (0, 0, 2) scaled to (0, 0, 4); a positive yaw of 90 turns forward
        // onto right, so the box spans x 3..5 (its local z, half length 1 after the scale),
        // y -20.5..-19.5 and z -0.5..0.5.
        Box("turned", {0, 0, 2}, {1, 1, 1}, {0, -20, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 2});
    }
};

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    const char* expected;  // "" for no hit
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
};

TEST_F(RayTable, CastsFindTheNearestSurface) {
    const float r2 = std::sqrt(2.0f);
    const float offCentre = 10 - std::sqrt(9 - 2.5f * 2.5f);
    const RayCase cases[] = {
        {"hit", {0, 0, 0}, {0, 0, 1}, inf, "near", {0, 0, 9}, {0, 0, -1}, 9},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 5}, inf, "near", {0, 0, 9}, {0, 0, -1}, 9},
        {"oblique", {-3, 0.5f, 8}, {1, 0, 1}, 100, "near", {-1, 0.5f, 10}, {-1, 0, 0}, 2 * r2},
        {"miss beside", {0, 3, 0}, {0, 0, 1}, inf, ""},
        {"miss behind", {0, 0, 0}, {0, 0, -1}, 5, ""},
        {"beyond maxDistance", {0, 0, 0}, {0, 0, 1}, 8.9f, ""},
        {"exactly at maxDistance", {0, 0, 0}, {0, 0, 1}, 9, "near", {0, 0, 9}, {0, 0, -1}, 9},
        {"nearest of two, reversed", {0, 0, 30}, {0, 0, -1}, inf, "far", {0, 0, 21}, {0, 0, 1}, 9},
        {"between the two", {0, 0, 15}, {0, 0, 1}, inf, "far", {0, 0, 19}, {0, 0, -1}, 4},
        {"origin inside passes out", {0, 0, 10}, {0, 0, 1}, inf, "far", {0, 0, 19}, {0, 0, -1}, 9},
        {"origin inside, nothing beyond", {0.5f, 0.5f, 10.5f}, {0, 1, 0}, inf, ""},
        {"origin on the face, heading in", {0, 0, 9}, {0, 0, 1}, 1, "near", {0, 0, 9}, {0, 0, -1}, 0},
        {"flat quad", {1, -1, 0}, {0, 0, -1}, 100, "flat", {1, -1, -10}, {0, 0, 1}, 10},
        {"flat quad from behind", {1, -1, -20}, {0, 0, 1}, 100, "flat", {1, -1, -10}, {0, 0, -1}, 10},
        {"sphere", {10, 0, -10}, {0, 0, 1}, inf, "ball", {10, 0, -3}, {0, 0, -1}, 7},
        {"sphere off centre", {10, 2.5f, -10}, {0, 0, 1}, inf, "ball",
         {10, 2.5f, offCentre - 10}, Vector3(0, 2.5f, offCentre - 10) / 3, offCentre},
        {"sphere missed", {10, 3.01f, -10}, {0, 0, 1}, inf, ""},
        {"origin inside sphere", {10, 0, 0}, {0, 0, 1}, inf, ""},
        {"turned box from above", {4.9f, -15, 0.4f}, {0, -1, 0}, inf, "turned", {4.9f, -19.5f, 0.4f}, {0, 1, 0}, 4.5f},
        {"turned box end", {10, -20, 0}, {-1, 0, 0}, inf, "turned", {5, -20, 0}, {1, 0, 0}, 5},
        {"turned box, beside its end", {5.1f, -15, 0}, {0, -1, 0}, inf, ""},
        {"turned box, where unturned", {0, -15, 4}, {0, -1, 0}, inf, ""},
        {"turned box, mirrored turn", {-4, -15, 0}, {0, -1, 0}, inf, ""},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, ""},
        {"negative maxDistance", {0, 0, 0}, {0, 0, 1}, -1, ""},
        {"NaN maxDistance", {0, 0, 0}, {0, 0, 1}, std::nanf(""), ""},
        {"infinite origin", {0, 0, -inf}, {0, 0, 1}, inf, ""},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Cast(c.origin, c.direction, c.maxDistance), c.expected);
        if (*c.expected == '\0') continue;
        ExpectNear(last.point, c.point, "point");
        ExpectNear(last.normal, c.normal, "normal");
        EXPECT_NEAR(last.distance, c.distance, 1e-4f);
    }
}

// The rotation our math applies must be the rotation the broadphase bounds are built
// from: a long thin box turned by an arbitrary rotation is hit along its own axes,
// wherever our Quaternion puts them, and missed just past its ends.
TEST_F(RayScene, TurnedBoxLiesWhereOurRotationPutsIt) {
    const Quaternion q = Quaternion::Euler(30, 50, 70);
    const Vector3 position{5, -3, 2};
    const Vector3 scale{1, 2, 3};
    const Vector3 center{0, 0, 2}, size{0.5f, 0.5f, 3};  // half length along z: 1.5 * 3
    Box("rod", center, size, position, q, scale);

    const Vector3 mid = position + q * Vector3::Scale(center, scale);
    const Vector3 along = q * Vector3::forward, side = q * Vector3::right, up = q * Vector3::up;
    // Down the rod onto its end face.
    ASSERT_EQ(Cast(mid + along * 20, -along), "rod");
    ExpectNear(last.point, mid + along * 4.5f, "end point");
    ExpectNear(last.normal, along, "end normal");
    EXPECT_NEAR(last.distance, 15.5f, 1e-3f);
    // Across the rod near one end (half thickness along its up: 0.25 * 2).
    ASSERT_EQ(Cast(mid - along * 4.3f + up * 10, -up), "rod");
    EXPECT_NEAR(last.distance, 9.5f, 1e-3f);
    ExpectNear(last.normal, up, "side normal");
    EXPECT_EQ(Cast(mid - along * 4.7f + up * 10, -up), "");
    EXPECT_EQ(Cast(mid + side * 0.3f + up * 10, -up), "");
}

TEST_F(RayScene, PoseChangesAreSeenAtOnce) {
    const ColliderId box = Box("box", Vector3::zero, {1, 1, 1}, {0, 0, 5});
    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward), "box");

    ASSERT_TRUE(world.SetPose(box, {0, 100, 5}, Quaternion::identity, Vector3::one));
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward), "");
    EXPECT_EQ(Cast({0, 100, 0}, Vector3::forward), "box");

    // A scale of zero leaves a point, which a ray can still graze head-on.
    ASSERT_TRUE(world.SetPose(box, {0, 0, 5}, Quaternion::identity, {0, 0, 0}));
    EXPECT_EQ(Cast({0.1f, 0, 0}, Vector3::forward), "");
    ASSERT_TRUE(world.SetPose(box, {0, 0, 5}, Quaternion::identity, {4, 4, 4}));
    ASSERT_EQ(Cast({1.9f, 0, 0}, Vector3::forward), "box");
    EXPECT_NEAR(last.distance, 3, 1e-5f);

    // Shape changes too: the centre is scaled to z 4, the box spans z 7..11.
    ASSERT_TRUE(world.SetBox(box, {0, 0, 1}, {1, 1, 1}));
    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward), "box");
    EXPECT_NEAR(last.distance, 7, 1e-5f);
    ASSERT_TRUE(world.SetBox(box, {0, 0, -1}, {1, 1, 1}));  // now z -1..3, around the origin
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward), "");
}

TEST_F(RayScene, ManyMovingCollidersStayFindable) {
    // A few thousand colliders, each posed as it is added and all moved each frame, as a
    // scene's objects are.
    auto place = [](int i, int frame) {
        return Vector3{float(i % 60) * 3, float(frame * 7), float(i / 60) * 3};
    };
    std::vector<ColliderId> boxes;
    for (int i = 0; i < 3000; ++i) {
        boxes.push_back(world.AddBox(Vector3::zero, {1, 1, 1}, 0, nullptr));
        ASSERT_TRUE(world.SetPose(boxes[i], place(i, -1), Quaternion::identity, Vector3::one));
    }
    for (int frame = 0; frame < 3; ++frame) {
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(world.SetPose(boxes[i], place(i, frame), Quaternion::identity, Vector3::one));
        }
        RaycastHit hit;
        // Straight down onto box 61 (x 3, z 3).
        ASSERT_TRUE(world.Raycast({3, 50, 3}, Vector3::down, inf, -1, hit));
        EXPECT_EQ(hit.colliderId, boxes[61]);
        EXPECT_NEAR(hit.point.y, frame * 7 + 0.5f, 1e-4f);
        // Along a row: the whole row of 60, nearest first.
        const auto all = world.RaycastAll({-10, frame * 7.0f, 0}, Vector3::right, inf, -1);
        ASSERT_EQ(all.size(), 60u);
        for (int i = 0; i < 60; ++i) EXPECT_EQ(all[i].colliderId, boxes[i]);
    }
}

TEST_F(RayScene, MasksSelectLayers) {
    Box("ui", Vector3::zero, {1, 1, 1}, {0, 0, 5}, Quaternion::identity, Vector3::one, 8);
    Box("ignored", Vector3::zero, {1, 1, 1}, {0, 0, 10}, Quaternion::identity, Vector3::one, 2);
    Box("plain", Vector3::zero, {1, 1, 1}, {0, 0, 15});

    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, -1), "ui");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, 1 << 8), "ui");
    // Excluded layers are passed through.
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, ~(1 << 8)), "ignored");
    EXPECT_EQ(Cast({0, 0, 7}, Vector3::forward), "plain");  // the default mask skips layer 2
    EXPECT_EQ(Cast({0, 0, 7}, Vector3::forward, inf, Physics::IgnoreRaycastLayer), "ignored");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, 0), "");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, 1 << 4), "");

    // A collider on layer 31 answers to the sign bit.
    ASSERT_TRUE(world.SetLayer(ids["plain"], 31));
    EXPECT_EQ(Cast({0, 0, 12}, Vector3::forward, inf, 1 << 31), "plain");
    EXPECT_EQ(Cast({0, 0, 12}, Vector3::forward, inf, ~(1 << 31)), "");

    LogCapture log;
    EXPECT_FALSE(world.SetLayer(ids["plain"], 32));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(Cast({0, 0, 12}, Vector3::forward, inf, 1 << 31), "plain");
}

TEST_F(RayScene, DisabledCollidersAreOutOfEveryQuery) {
    const ColliderId front = Box("front", Vector3::zero, {1, 1, 1}, {0, 0, 5});
    Box("back", Vector3::zero, {1, 1, 1}, {0, 0, 10});

    ASSERT_TRUE(world.SetEnabled(front, false));
    ASSERT_TRUE(world.SetEnabled(front, false));  // twice is harmless
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward), "back");
    EXPECT_EQ(world.RaycastAll(Vector3::zero, Vector3::forward, inf, -1).size(), 1u);
    EXPECT_TRUE(world.OverlapSphere({0, 0, 5}, 1, -1).empty());

    // Moved and resized while disabled: enabled again where it now is.
    ASSERT_TRUE(world.SetPose(front, {0, 0, 3}, Quaternion::identity, Vector3::one));
    ASSERT_TRUE(world.SetBox(front, Vector3::zero, {2, 2, 2}));
    ASSERT_TRUE(world.SetEnabled(front, true));
    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward), "front");
    EXPECT_NEAR(last.distance, 2, 1e-5f);
    EXPECT_EQ(world.OverlapSphere({0, 0, 3}, 0.1f, -1), std::vector<ColliderId>{front});
}

TEST_F(RayScene, TriggersAreHitOnlyWhenAsked) {
    const ColliderId zone = Sphere("zone", Vector3::zero, 1, {0, 0, 5});
    Box("wall", Vector3::zero, {1, 1, 1}, {0, 0, 10});
    ASSERT_TRUE(world.SetTrigger(zone, true));

    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward), "zone");
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, -1, false), "wall");
    EXPECT_EQ(world.RaycastAll(Vector3::zero, Vector3::forward, inf, -1, false).size(), 1u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 5}, 0.5f, -1), std::vector<ColliderId>{zone});

    ASSERT_TRUE(world.SetTrigger(zone, false));
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward, inf, -1, false), "zone");
}

TEST_F(RayScene, RemovedCollidersAreGoneAndTheirIdsDead) {
    const ColliderId a = Box("a", Vector3::zero, {1, 1, 1}, {0, 0, 5});
    Box("b", Vector3::zero, {1, 1, 1}, {0, 0, 10});
    const ColliderId c = Sphere("c", Vector3::zero, 1, {0, 0, 20});
    ASSERT_TRUE(world.SetEnabled(c, false));

    ASSERT_TRUE(world.Remove(a));
    ASSERT_TRUE(world.Remove(c));  // disabled ones can be removed too
    EXPECT_EQ(Cast(Vector3::zero, Vector3::forward), "b");

    LogCapture log;
    EXPECT_FALSE(world.Remove(a));
    EXPECT_FALSE(world.SetPose(a, Vector3::zero, Quaternion::identity, Vector3::one));
    EXPECT_FALSE(world.SetEnabled(c, true));
    EXPECT_FALSE(world.SetBox(0, Vector3::zero, Vector3::one));
    EXPECT_EQ(log.errors.size(), 4u);

    // New colliders never take an old id.
    const ColliderId d = world.AddBox(Vector3::zero, Vector3::one, 0, nullptr);
    EXPECT_NE(d, 0u);
    EXPECT_NE(d, a);
    EXPECT_NE(d, c);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 0, -5}, Vector3::forward, inf, -1, hit));
    EXPECT_EQ(hit.colliderId, d);
    EXPECT_EQ(hit.userData, nullptr);
}

TEST_F(RayScene, RaycastAllReportsEachColliderOnceNearestFirst) {
    Box("c", Vector3::zero, {1, 1, 1}, {0, 0, 30});
    Box("a", Vector3::zero, {1, 1, 1}, {0, 0, 10});
    Sphere("b", Vector3::zero, 2, {0, 0, 20});
    Box("inside", Vector3::zero, {4, 4, 4}, {0, 0, 0});  // holds the origin: not reported
    Box("aside", Vector3::zero, {1, 1, 1}, {5, 0, 10});

    const auto hits = world.RaycastAll(Vector3::zero, {0, 0, 3}, 29.9f, -1);
    ASSERT_EQ(hits.size(), 3u);
    const char* order[] = {"a", "b", "c"};
    const float distances[] = {9.5f, 18, 29.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*static_cast<std::string*>(hits[i].userData), order[i]);
        EXPECT_EQ(hits[i].colliderId, ids[order[i]]);
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-4f);
    }
    EXPECT_TRUE(world.RaycastAll(Vector3::zero, Vector3::zero, inf, -1).empty());
    EXPECT_EQ(world.RaycastAll(Vector3::zero, Vector3::forward, 9, -1).size(), 0u);
}

TEST_F(RayScene, OverlapSphereFindsWhatItTouches) {
    const ColliderId box = Box("box", Vector3::zero, {2, 2, 2}, {0, 0, 0});
    // A cube turned 45 degrees about y: its corner reaches sqrt(2) along x.
    const ColliderId diamond =
        Box("diamond", Vector3::zero, {2, 2, 2}, {10, 0, 0}, Quaternion::Euler(0, 45, 0));
    const ColliderId ball = Sphere("ball", Vector3::zero, 1, {0, 0, 10});
    const ColliderId ui =
        Box("ui", Vector3::zero, {1, 1, 1}, {0, 10, 0}, Quaternion::identity, Vector3::one, 8);

    using Ids = std::vector<ColliderId>;
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.1f, -1), Ids{box});   // inside
    EXPECT_EQ(world.OverlapSphere({0, 0, 3}, 2, -1), Ids{box});      // touching a face
    EXPECT_EQ(world.OverlapSphere({2, 2, 2}, 1.7f, -1), Ids{});      // short of the corner
    EXPECT_EQ(world.OverlapSphere({2, 2, 2}, 1.74f, -1), Ids{box});  // just past it
    EXPECT_EQ(world.OverlapSphere({0, 0, 6}, 3, -1), Ids{ball});     // sphere to sphere
    EXPECT_EQ(world.OverlapSphere({0, 0, 6}, 2.9f, -1), Ids{});
    EXPECT_EQ(world.OverlapSphere({12, 0, 0}, 0.5f, -1), Ids{});      // 2 - sqrt(2) > 0.5
    EXPECT_EQ(world.OverlapSphere({12, 0, 0}, 0.6f, -1), Ids{diamond});
    EXPECT_EQ(world.OverlapSphere({0, 5, 0}, 20, -1), (Ids{box, diamond, ball, ui}));
    EXPECT_EQ(world.OverlapSphere({0, 5, 0}, 20, Physics::DefaultRaycastLayers & ~(1 << 8)),
              (Ids{box, diamond, ball}));
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, -1, -1), Ids{});
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, std::nanf(""), -1), Ids{});
}

TEST_F(RayScene, RefusedValuesAreLoggedAndChangeNothing) {
    LogCapture log;
    EXPECT_EQ(world.AddBox(Vector3::zero, Vector3::one, 32, nullptr), 0u);
    EXPECT_EQ(world.AddSphere(Vector3::zero, 1, -1, nullptr), 0u);
    EXPECT_EQ(world.AddBox(Vector3::zero, {1, std::nanf(""), 1}, 0, nullptr), 0u);
    EXPECT_EQ(world.AddSphere({inf, 0, 0}, 1, 0, nullptr), 0u);
    EXPECT_EQ(log.errors.size(), 4u);

    const ColliderId box = Box("box", Vector3::zero, {2, 2, 2}, {0, 0, 5});
    const ColliderId ball = Sphere("ball", Vector3::zero, 1, {0, 5, 5});
    const Quaternion zero{0, 0, 0, 0};
    EXPECT_FALSE(world.SetPose(box, {0, 0, 50}, zero, Vector3::one));
    EXPECT_FALSE(world.SetPose(box, {0, 0, 50}, Quaternion(std::nanf(""), 0, 0, 1), Vector3::one));
    EXPECT_FALSE(world.SetPose(box, {0, 0, inf}, Quaternion::identity, Vector3::one));
    // Finite, but the scaled size overflows.
    EXPECT_FALSE(world.SetPose(box, Vector3::zero, Quaternion::identity, {3e38f, 3e38f, 3e38f}));
    EXPECT_FALSE(world.SetBox(box, Vector3::zero, {inf, 1, 1}));
    EXPECT_FALSE(world.SetBox(ball, Vector3::zero, Vector3::one));
    EXPECT_FALSE(world.SetSphere(box, Vector3::zero, 1));
    EXPECT_FALSE(world.SetSphere(ball, Vector3::zero, std::nanf("")));
    EXPECT_EQ(log.errors.size(), 12u);

    ASSERT_EQ(Cast(Vector3::zero, Vector3::forward), "box");
    EXPECT_NEAR(last.distance, 4, 1e-5f);
    ASSERT_EQ(Cast({0, 5, 0}, Vector3::forward), "ball");
    EXPECT_NEAR(last.distance, 4, 1e-5f);
}

TEST_F(RayScene, UnnormalisedRotationsAndNegativeSizesCountAsTheEngineDoes) {
    // (0, 0.5, 0, 0.5) is a yaw of 90 at length 0.707; a negative size and scale mirror
    // nothing a ray can see.
    Box("box", {0, 0, 2}, {-1, 1, 1}, Vector3::zero, Quaternion(0, 0.5f, 0, 0.5f), {-1, 1, 1});
    ASSERT_EQ(Cast({2, 5, 0}, Vector3::down), "box");
    EXPECT_NEAR(last.distance, 4.5f, 1e-5f);
    Sphere("ball", Vector3::zero, -2, {0, 0, 20});
    ASSERT_EQ(Cast({0, 0, 10}, Vector3::forward), "ball");
    EXPECT_NEAR(last.distance, 8, 1e-5f);
}

}  // namespace
