/*
 * Sweeps a sphere downwards to test a point for open water, reseeds the random generator from the
 * clock, and sets up islands through messages that need no receiver.
 */
#include "world/AreaPoints.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "platform/text/DateTime.h"

namespace {
constexpr float castLift = 500;
constexpr float castReach = 600;
}  // namespace

bool AreaPoints::IsOpenWater(const Vector3& q, float sr) {
    // What was placed just before must be in the way.
    Physics::SyncTransforms();
    // The sphere's centre travels from sr + 500 down to -100, whatever q.y is: with sr 20 it
    // starts at 520 and covers 620. One hit is enough to rule the point out.
    RaycastHit hit;
    return !Physics::SphereCast(Vector3{q.x, sr + castLift, q.z}, sr, Vector3::down, hit, sr + castReach);
}

void AreaPoints::ReseedFromClock() {
    const int ms = DateTime::Now().millisecond();
    const int s = DateTime::Now().second();
    const int min = DateTime::Now().minute();
    // Lies between 0 and 3,599,999: 12 min 34 s 567 ms gives 754,567. The hour is left out, so
    // seeds recur hourly.
    Random::InitState(ms + 1000 * s + 60000 * min);
}

void AreaPoints::BuildIsland(GameObject& island, int area, const std::vector<std::shared_ptr<Texture2D>>& hmap) {
    island.SendMessage("SetSeed", area, SendMessageOptions::DontRequireReceiver);
    if (!hmap.empty()) {
        std::shared_ptr<Texture2D> picked = hmap[static_cast<size_t>(Pick(area, static_cast<int>(hmap.size())))];
        island.SendMessage("SetHMap", picked, SendMessageOptions::DontRequireReceiver);
    }
    // Sent last, after the seed and any picked texture.
    island.SendMessage("InitRandom", {}, SendMessageOptions::DontRequireReceiver);
}
