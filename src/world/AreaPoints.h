#pragma once
// Helpers the area generators share: the test for open water under a sphere dropped from
// above a point, and the reseed of the global random generator from the local clock that
// makes an area's later draws differ between visits. Static members only.
#include <memory>
#include <vector>

class GameObject;
class Texture2D;
struct Vector3;

class AreaPoints {
public:
    // Asks the island object to build itself seeded by the area number: "SetSeed", then
    // "SetHMap" with the heightmap hmap[area mod count] when hmap holds any, then
    // "InitRandom".
    static void BuildIsland(GameObject& island, int area, const std::vector<std::shared_ptr<Texture2D>>& hmap);
    // Whether a sphere of radius sr, cast from (q.x, sr + 500, q.z) straight down over
    // sr + 600, touches nothing (on the layers that ray tests hit by default).
    static bool IsOpenWater(const Vector3& q, float sr);
    // Seeds the global generator with ms + 1000 x s + 60000 x min of the local clock.
    static void ReseedFromClock();
    // i mod count, the remainder kept non-negative (area numbers of places are never
    // negative, but a caller's count is never indexed with a negative number).
    static int Pick(int i, int count) { return ((i % count) + count) % count; }
};
