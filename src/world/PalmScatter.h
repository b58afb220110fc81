#pragma once
// The scatter both palm generators share: palm positions on a jittered grid over the
// bounds of a land, found by rays straight down, kept where the ground is flat and low
// enough. It draws in a random block of its own seeded by where the land lies, so the
// same land gets the same palms and the global sequence does not depend on how many
// palms the graphics quality and the land allow.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

struct Bounds;
struct RaycastHit;
class GameObject;
class Mesh;

struct PalmScatterRules {
    float spread = 20;
    float scaleMin = 13, scaleMax = 18;
    // Ground flatter than this (hit normal y) and lower than this height carries palms.
    float slopeLimit = 0.91f;
    float heightLimit = 120;
    // Palms higher than `tallAbove` (relative to the generator) are `tallFactor` taller.
    float tallAbove = 35;
    float tallFactor = 1;
    int sprites = 5;
    // A ray that hits nothing also skips the next grid point.
    bool missSkipsNext = false;
    // Whether the hit belongs to the land.
    std::function<bool(const RaycastHit&)> isGround;
};

struct PalmScatter {
    std::vector<Vector3> pos;     // relative to `own`
    std::vector<Vector3> normal;  // ground normal under each palm
    std::vector<Vector2> si;      // x = scale, y = sprite index
};

// Scatters over the land's bounds; positions relative to `own`. At most
// truncate(2e.z × (2e.x / spread) / spread) palms, the scan stopping when full.
PalmScatter ScatterPalms(const Bounds& land, const Vector3& own, const PalmScatterRules& rules);

// The palm sheet is a 3 x 2 grid of cells, each this wide and high; sprite t sits at
// column t mod 3, row t / 3. The corner of its cell.
inline constexpr float palmCellW = 0.333f;
inline constexpr float palmCellH = 0.5f;
Vector2 PalmSpriteCorner(int t);

// The palm object's mesh emptied for a new build (made, with its holder, when missing).
std::shared_ptr<Mesh> ClearedPalmMesh(GameObject& palms);
