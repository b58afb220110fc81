// Triangle meshes in the world's queries and against bodies, with expectations worked out
// by hand: a square of side 10 at height 2 (two triangles), met from either side, scaled
// with its object, and a wall that a moving box cannot pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "support/LogCapture.h"

namespace {

const std::vector<Vector3> squareVertices = {{-5, 2, -5}, {5, 2, -5}, {-5, 2, 5}, {5, 2, 5}};
// Three indices a triangle; the two share the diagonal from corner 0 to corner 3, and both wind so
// that their normals point up.
const std::vector<int> squareTriangles = {0, 2, 3, 0, 3, 1};

// Whether a ray straight down the y axis meets anything within 100, on any layer. With the square
// in place it comes down exactly on the diagonal the two triangles share, so a hit there also
// shows that the seam has no gap.
bool Hits(const PhysicsWorld& world) {
    RaycastHit hit;
    return world.Raycast({0, 10, 0}, {0, -1, 0}, 100, ~0, hit);
}

TEST(Mesh, RaysSweepsOverlapsAndBounds) {
    PhysicsWorld world;
    const ColliderId id = world.AddMesh(squareVertices, squareTriangles, 0, nullptr);
    // An id of 0 is what a refused mesh gets, so it never stands for a collider.
    ASSERT_NE(id, 0u);
    struct Cast {
        const char* what;
        Vector3 origin, direction;
        float radius;
        bool hits;
        float distance;
        Vector3 normal;
    } casts[] = {
        {"ray from above", {1, 10, 1}, {0, -1, 0}, 0, true, 8, {0, 1, 0}},
        {"ray from below", {1, -10, 1}, {0, 1, 0}, 0, true, 12, {0, -1, 0}},
        {"ray past the edge", {6, 10, 0}, {0, -1, 0}, 0, false, 0, {}},
        {"ray too short", {0, 10, 0}, {0, -1, 0}, 0, false, 0, {}},
        {"sweep from above", {0, 10, 0}, {0, -1, 0}, 1, true, 7, {0, 1, 0}},
    };
    for (const Cast& c : casts) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // The table has no column for reach, so this row is picked by its label and the two must
        // be changed together. The square is 8 below the origin of that ray: 7.5 ends just above
        // it, while 100 would hit.
        const float reach = std::string(c.what) == "ray too short" ? 7.5f : 100;
        // A radius of 0 marks a plain ray. A sphere of radius 1 touches one unit earlier, at 10 -
        // 2 - 1 = 7.
        const bool met = c.radius > 0 ? world.SphereCast(c.origin, c.radius, c.direction, reach, ~0, hit)
                                      : world.Raycast(c.origin, c.direction, reach, ~0, hit);
        ASSERT_EQ(met, c.hits);
        if (!met) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The expected normals lie along y, so this one component tells which side was met: it
        // faces back towards where the ray came from.
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3f);
        EXPECT_EQ(hit.colliderId, id);
    }
    // The first centre is 1 above the square, within the radius of 1.5; the next is 2 above and
    // out of reach.
    EXPECT_EQ(world.OverlapSphere({0, 3, 0}, 1.5f, ~0), std::vector<ColliderId>{id});
    EXPECT_TRUE(world.OverlapSphere({0, 4, 0}, 1.5f, ~0).empty());
    EXPECT_TRUE(world.OverlapSphere({7, 2, 0}, 1.5f, ~0).empty()) << "the box's corner is not the mesh";

    // Scaled by 2 and moved up by 1: the square spans 20 at height 5.
    ASSERT_TRUE(world.SetPose(id, {0, 1, 0}, Quaternion::identity, {2, 2, 2}));
    RaycastHit hit;
    // x and z of 8 lie outside the unscaled square, which ends at 5, so only the scaled one can be
    // hit. Scale comes before position: 2 * 2 + 1 = 5.
    ASSERT_TRUE(world.Raycast({8, 10, 8}, {0, -1, 0}, 100, ~0, hit));
    EXPECT_NEAR(hit.point.y, 5, 1e-3f);
    Bounds b;
    ASSERT_TRUE(world.GetBounds(id, b));
    EXPECT_NEAR(b.center.y, 5, 1e-4f);
    // Extents are half sizes: 5 * 2 = 10 across, and 0 in height because the mesh is flat.
    EXPECT_NEAR(b.extents.x, 10, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0, 1e-4f);
}

TEST(Mesh, EmptyAndBadMeshes) {
    PhysicsWorld world;
    // A mesh without triangles is accepted and gets a real id, but no query meets it.
    const ColliderId empty = world.AddMesh({}, {}, 0, nullptr);
    ASSERT_NE(empty, 0u);
    EXPECT_FALSE(Hits(world));
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 5, ~0).empty());

    LogCapture log;
    // Three ways to be refused, each logging one error: an index past the four vertices, a count
    // that is not a multiple of three, and a negative index given to a collider that already
    // exists.
    EXPECT_EQ(world.AddMesh(squareVertices, {0, 1, 9}, 0, nullptr), 0u);
    EXPECT_EQ(world.AddMesh(squareVertices, {0, 1}, 0, nullptr), 0u);
    EXPECT_FALSE(world.SetMesh(empty, squareVertices, {0, 1, -1}));
    EXPECT_EQ(log.errors.size(), 3u);

    // The empty collider takes a mesh, and gives it up again.
    ASSERT_TRUE(world.SetMesh(empty, squareVertices, squareTriangles));
    EXPECT_TRUE(Hits(world));
    ASSERT_TRUE(world.SetMesh(empty, {}, {}));
    EXPECT_FALSE(Hits(world));
}

TEST(Mesh, ABodyDoesNotPassAWall) {
    PhysicsWorld world;
    // A wall across x = 10, from z -20 to 20 and y -5 to 5.
    world.AddMesh({{10, -5, -20}, {10, 5, -20}, {10, -5, 20}, {10, 5, 20}}, {0, 1, 3, 0, 3, 2}, 0, nullptr);
    const BodyId body = world.AddBody({0, 0, 0}, Quaternion::identity, nullptr);
    const ColliderId hull = world.AddBox(Vector3::zero, {2, 2, 2}, 0, nullptr);
    world.AttachCollider(hull, body);
    // With gravity off and height and rotation frozen, the body can only slide in x and z, so it
    // cannot climb over the wall or tip past it.
    PhysicsWorld::BodySettings settings;
    settings.useGravity = false;
    // As a ship's: upright and at the sea's height.
    settings.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    world.SetBodySettings(body, settings);
    std::vector<PhysicsWorld::Contact> contacts;
    bool touched = false;
    // 200 steps of 0.02 s at 10 units a second would carry the body to x 40 if nothing stood in
    // its way.
    for (int i = 0; i < 200; ++i) {
        // Set anew before each step, since meeting the wall takes the speed away; the box thus
        // keeps pushing until the end.
        world.SetBodyVelocity(body, {10, 0, 0}, {0, 0, 0});
        world.Step(0.02f, contacts);
        // Latched, so a contact in any one of the steps counts.
        touched = touched || !contacts.empty();
    }
    Vector3 p;
    Quaternion r;
    world.GetBodyPose(body, p, r);
    // The box's front face meets the wall before its centre does, so the centre has to stay short
    // of 10; being past 8 shows that it did travel up to the wall.
    EXPECT_LT(p.x, 10) << "stopped at the wall";
    EXPECT_GT(p.x, 8);
    EXPECT_TRUE(touched);
}

}  // namespace
