/*
 * Builds a mission place's island and, later in the game, scatters reefs beside it. Awake builds
 * before it reseeds, so the island follows the area while the reef positions change between
 * visits. LayReefs then waits for physics, takes the reef count from the area number and runs one
 * water search per reef.
 */
#include "world/Location_GenerateIsland.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "state/Player.h"
#include "world/AreaPoints.h"
#include "world/Reef.h"

namespace {
constexpr int reefsFromDay = 10;
constexpr float reefSearchRadius = 300;
constexpr float reefSphere = 50;
constexpr float searchLimit = 3000;
constexpr float searchStep = 50;
// Relative to this object's position; the search begins 300 units from this point, not at it.
const Vector3 reefsCentre{-800, 0, 0};
}  // namespace

void Location_GenerateIsland::Describe(TypeBuilder<Location_GenerateIsland>& type) {
    type.Field("island", &Location_GenerateIsland::island).Field("reefNum", &Location_GenerateIsland::reefNum);
}
REGISTER_COMPONENT(Location_GenerateIsland, Component)

void Location_GenerateIsland::Awake() {
    // The island keeps the heightmap it was configured with.
    if (GameObject* i = island.get()) AreaPoints::BuildIsland(*i, Player::area, {});
    AreaPoints::ReseedFromClock();
    StartCoroutine(LayReefs());
}

Routine Location_GenerateIsland::LayReefs() {
    co_await WaitForFixedUpdate{};
    co_await WaitForFixedUpdate{};
    co_await NextFrame{};
    // Day 10 still has no reefs; day 11 is the first that can.
    if (Player::day <= reefsFromDay) co_return;
    if (reefNum.empty()) co_return;
    // The check above keeps a size of 0 out of Pick. With the default nine entries, area 44 gives
    // index 8 and so 5 reefs.
    const int count = reefNum[static_cast<size_t>(AreaPoints::Pick(Player::area, static_cast<int>(reefNum.size())))];
    for (int i = 0; i < count; ++i) {
        // A search that finds no water lays no reef (never one inside the island).
        if (auto p = GetFreeRandomPointAround(transform()->position() + reefsCentre, reefSearchRadius, reefSphere))
            Reef::Create(*p);
    }
}

Vector3 Location_GenerateIsland::GetRandomPointAround(const Vector3& pos, float radius) {
    const float dx = Random::Range(1.0f, 100.0f);
    const float dz = Random::Range(1.0f, 100.0f);
    Vector3 d = Vector3{dx, 0, dz}.normalized();
    // The signs of x and z are drawn separately, so all four quadrants can come up.
    if (Random::Range(0, 2) != 0) d.x = -d.x;
    if (Random::Range(0, 2) != 0) d.z = -d.z;
    return pos + d * radius;
}

std::optional<Vector3> Location_GenerateIsland::GetFreeRandomPointAround(const Vector3& pos, float r,
                                                                        float sphereRadius) {
    // A unit direction drawn once per search; the loop only scales it, so the rings share the same
    // four bearings.
    const Vector3 d = GetRandomPointAround(Vector3::zero, 1);
    for (; r < searchLimit; r += searchStep) {
        // The direction, its opposite and the two quarter turns: d (0.6, 0.8) at r 300 gives (180,
        // 240), (-180, -240), (240, -180) and (-240, 180).
        const Vector3 tries[4] = {
            Vector3{pos.x + d.x * r, 0, pos.z + d.z * r},
            Vector3{pos.x - d.x * r, 0, pos.z - d.z * r},
            Vector3{pos.x + d.z * r, 0, pos.z - d.x * r},
            Vector3{pos.x - d.z * r, 0, pos.z + d.x * r},
        };
        for (const Vector3& q : tries)
            if (AreaPoints::IsOpenWater(q, sphereRadius)) return q;
    }
    Log::Error("Trafiony w wyspe");
    return std::nullopt;
}
