/*
 * Checks Rect, Bounds and Ray against values worked out by hand, several of them in tables of
 * cases run in a loop against one shape. Vectors are mostly compared by component within a
 * tolerance, while results that floats hold exactly are compared for equality. The two shapes
 * differ at their limits: a Rect leaves out its max edges, so rects that only touch do not
 * overlap, whereas a Bounds counts its faces and corners as inside and as touching.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Rect, EdgesContainsAndOverlaps) {
    Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_TRUE(r.center() == Vector2(3, 5));
    EXPECT_TRUE(r.size() == Vector2(4, 6));
    EXPECT_TRUE(r.position() == Vector2(1, 2));
    Rect m = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(m.width, 4.0f);
    EXPECT_EQ(m.height, 6.0f);

    struct Point {
        Vector2 p;
        bool inside;
    } points[] = {
        {{1, 2}, true}, {{3, 5}, true}, {{4.999f, 7.999f}, true},  // min edges are inside
        {{5, 5}, false}, {{3, 8}, false}, {{0.999f, 5}, false},    // max edges are not
    };
    for (const auto& p : points) EXPECT_EQ(r.Contains(p.p), p.inside) << p.p.x << ", " << p.p.y;
    // The edges are x = 0 and x = -2, and the point lies between them. It still counts as outside,
    // so a negative width is not turned into a positive one.
    EXPECT_FALSE(Rect(0, 0, -2, 2).Contains({-1, 1}));

    struct Other {
        Rect other;
        bool overlaps;
    } others[] = {
        {{4, 7, 5, 5}, true}, {{0, 0, 10, 10}, true}, {{2, 3, 1, 1}, true},
        {{5, 2, 3, 3}, false},  // touching at x = 5 only
        {{1, -4, 4, 6}, false}, {{10, 10, 1, 1}, false},
    };
    for (const auto& o : others) {
        EXPECT_EQ(r.Overlaps(o.other), o.overlaps) << o.other.x << ", " << o.other.y;
        // Asked the other way round, the answer must be the same.
        EXPECT_EQ(o.other.Overlaps(r), o.overlaps);
    }
}

TEST(Bounds, MinMaxAndEncapsulate) {
    // The second argument is the full size, so the extents are half of it: the centre (1, 2, 3)
    // less (1, 2, 3) puts the min at the origin.
    Bounds b({1, 2, 3}, {2, 4, 6});
    ExpectNear(b.extents, {1, 2, 3});
    ExpectNear(b.size(), {2, 4, 6});
    ExpectNear(b.min(), {0, 0, 0});
    ExpectNear(b.max(), {2, 4, 6});
    b.SetMinMax({-1, -1, -1}, {1, 3, 5});
    ExpectNear(b.center, {0, 1, 2});
    ExpectNear(b.extents, {1, 2, 3});

    // A box of size zero still holds its centre, so the origin stays inside as it grows.
    Bounds grown({0, 0, 0}, {0, 0, 0});
    grown.Encapsulate(Vector3(2, -1, 0));
    grown.Encapsulate(Vector3(1, 1, 1));  // inside already on x
    ExpectNear(grown.min(), {0, -1, 0});
    ExpectNear(grown.max(), {2, 1, 1});
    grown.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
    ExpectNear(grown.min(), {-1, -1, 0});
    ExpectNear(grown.max(), {2, 1, 11});
}

TEST(Bounds, ContainmentIntersectionAndDistance) {
    Bounds b({0, 0, 0}, {2, 2, 2});  // -1..1 on each axis
    struct Point {
        Vector3 p;
        bool inside;
        Vector3 closest;
        // Measured from the closest point: (2, -3, 0.5) is 1 beyond the box on x and 2 on y,
        // giving 1 + 4 = 5.
        float sqrDistance;
    } points[] = {
        {{0, 0, 0}, true, {0, 0, 0}, 0},
        {{1, 1, 1}, true, {1, 1, 1}, 0},  // corners count as inside
        {{3, 0, 0}, false, {1, 0, 0}, 4},
        {{2, -3, 0.5f}, false, {1, -1, 0.5f}, 5},
    };
    for (const auto& p : points) {
        EXPECT_EQ(b.Contains(p.p), p.inside);
        ExpectNear(b.ClosestPoint(p.p), p.closest);
        EXPECT_NEAR(b.SqrDistance(p.p), p.sqrDistance, 1e-5f);
    }
    struct Other {
        Bounds other;
        bool intersects;
    } others[] = {
        {{{1.5f, 0, 0}, {1, 1, 1}}, true},
        {{{2, 0, 0}, {2, 2, 2}}, true},  // touching faces intersect
        {{{2.1f, 0, 0}, {2, 2, 2}}, false},
        {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, true},
        {{{0, 5, 0}, {1, 1, 1}}, false},
    };
    for (const auto& o : others) {
        EXPECT_EQ(b.Intersects(o.other), o.intersects) << o.other.center.x;
        EXPECT_EQ(o.other.Intersects(b), o.intersects);
    }
}

TEST(Ray, DirectionIsNormalised) {
    Ray r({1, 0, 0}, {0, 0, 5});
    ExpectNear(r.direction, {0, 0, 1});
    ExpectNear(r.GetPoint(2.5f), {1, 0, 2.5f});
    // A zero direction has no unit form and must stay zero rather than become NaN.
    ExpectNear(Ray({0, 0, 0}, {0, 0, 0}).direction, {0, 0, 0});
}
