/*
 * Finds palm places by casting one jittered ray per grid point, and supplies the sprite corners
 * and the emptied mesh that the generators build from. ScatterPalms borrows the global random
 * sequence: it saves the state, seeds from the land's centre and restores the state at its single
 * exit. The order of its random draws decides the result, so an added or moved draw changes the
 * palms of every land.
 */
#include "world/PalmScatter.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Bounds.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace {
// Rays from this height straight down over this length.
constexpr float rayHeight = 260;
// The rays end at y = 260 - 255 = 5, so ground lower than that counts as a miss and gets no palm.
constexpr float rayLength = 255;
// The scatter's seed from the land's centre: x times this plus z.
constexpr int seedPerX = 7919;
}  // namespace

PalmScatter ScatterPalms(const Bounds& land, const Vector3& own, const PalmScatterRules& rules) {
    PalmScatter out;
    const float spread = rules.spread;
    const Random::State saved = Random::GetState();
    const long long key = std::llround(land.center.x) * seedPerX + std::llround(land.center.z);
    // The remainder fits an int, also for negative keys. A centre at x = 10, z = -20 gives 10 *
    // 7919 - 20 = 79170.
    Random::InitState(static_cast<int>(key % 2147483647));
    const Vector3 c = land.center, e = land.extents;
    // A land of 200 by 200 at spread 20 allows 200 * 10 / 20 = 100 palms; one of 10 by 10 gives 0
    // and skips the scan.
    const int capacity = static_cast<int>(2 * e.z * (2 * e.x / spread) / spread);
    bool full = capacity <= 0;
    // The land and what stands on it, where they now stand.
    Physics::SyncTransforms();
    for (float x = c.x - e.x; !full && x < c.x + e.x - spread; x += spread) {
        for (float z = c.z - e.z; !full && z < c.z + e.z - spread; z += spread) {
            const float jx = Random::Range(-spread / 2, spread / 2);
            const float jz = Random::Range(-spread / 2, spread / 2);
            RaycastHit hit;
            if (!Physics::Raycast(Vector3{x + jx, rayHeight, z + jz}, Vector3::down, hit, rayLength)) {
                // The loop adds its own step too: at spread 20, a miss at z = 0 continues at z =
                // 40.
                if (rules.missSkipsNext) z += spread;
                continue;
            }
            // The limit is on world height, while tallAbove below is compared with the height
            // relative to the generator.
            if (!rules.isGround(hit) || hit.normal.y <= rules.slopeLimit || hit.point.y >= rules.heightLimit)
                continue;
            const Vector3 p = hit.point - own;
            float scale = Random::Range(rules.scaleMin, rules.scaleMax);
            if (p.y > rules.tallAbove) scale *= rules.tallFactor;
            const int sprite = Random::Range(0, rules.sprites);
            out.pos.push_back(p);
            out.normal.push_back(hit.normal);
            out.si.push_back(Vector2{scale, static_cast<float>(sprite)});
            full = static_cast<int>(out.pos.size()) >= capacity;
        }
    }
    Random::SetState(saved);
    return out;
}

// Sprite 4 gives column 1 and row 1, the corner (0.333, 0.5); t / 3 must stay an integer division.
Vector2 PalmSpriteCorner(int t) { return Vector2{static_cast<float>(t % 3) / 3, static_cast<float>(t / 3) * palmCellH}; }

std::shared_ptr<Mesh> ClearedPalmMesh(GameObject& palms) {
    MeshFilter* filter = palms.GetComponent<MeshFilter>();
    if (!filter) filter = palms.AddComponent<MeshFilter>();
    auto mesh = filter->sharedMesh() ? filter->sharedMesh() : std::make_shared<Mesh>();
    // Old triangles could refer to vertices that a smaller new build no longer has, so they go
    // first.
    mesh->Clear();
    filter->SetSharedMesh(mesh);
    return mesh;
}
