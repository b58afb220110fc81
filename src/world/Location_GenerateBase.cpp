/*
 * Builds the island of a base's area and then spreads the start points over the water around it.
 * Awake builds, reseeds and starts PlaceStarts, which waits for physics before it tests any water.
 * The points form a chain: the enemy is placed around the player, and the attack point around the
 * enemy's new position. The static searches share GetRandomPointAround and keep no state between
 * calls.
 */
#include "world/Location_GenerateBase.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "state/Player.h"
#include "world/AreaPoints.h"

namespace {
constexpr float searchLimit = 1200;
constexpr float searchStep = 50;
constexpr float enemyRadius = 400;
constexpr float attackRadius = 200;
constexpr float startSphere = 100;
constexpr int crateTries = 34;
constexpr float crateReach = 1000;
constexpr float crateSphere = 3.5f;

// Moves a start point to open water near `around`; a point with no water within reach
// keeps its place in the template (never the centre of the search).
void MoveToWater(Transform* point, const Vector3& around, float radius, const char* what) {
    // An unset start point is skipped without a warning.
    if (!point) return;
    if (auto p = Location_GenerateBase::GetFreeRandomPointAround(around, radius, startSphere))
        point->SetPosition(*p);
    else
        Log::Warning(std::string("Location_GenerateBase: no open water for the ") + what +
                     " start point; it keeps its place");
}
}  // namespace

void Location_GenerateBase::Describe(TypeBuilder<Location_GenerateBase>& type) {
    type.Field("island", &Location_GenerateBase::island)
        .Field("startPlayer", &Location_GenerateBase::startPlayer)
        .Field("startEnemy", &Location_GenerateBase::startEnemy)
        .Field("startPlayerAttack", &Location_GenerateBase::startPlayerAttack)
        .Field("hmap", &Location_GenerateBase::hmap);
}
REGISTER_COMPONENT(Location_GenerateBase, Component)

void Location_GenerateBase::Awake() {
    if (GameObject* i = island.get()) AreaPoints::BuildIsland(*i, Player::area, hmap);
    // Comes after the build, so the island depends on the area while the start points drawn later
    // vary between visits.
    AreaPoints::ReseedFromClock();
    StartCoroutine(PlaceStarts());
}

Routine Location_GenerateBase::PlaceStarts() {
    // Two physics steps and a frame pass after the build before open water is tested; PlaceStarts
    // must not search earlier.
    co_await WaitForFixedUpdate{};
    co_await WaitForFixedUpdate{};
    co_await NextFrame{};
    if (!startPlayer) co_return;
    MoveToWater(startEnemy.get(), startPlayer->position(), enemyRadius, "enemy's");
    // Reads the enemy's position after its move, so this has to follow the line above.
    if (startEnemy) MoveToWater(startPlayerAttack.get(), startEnemy->position(), attackRadius, "attack's");
}

Vector3 Location_GenerateBase::GetRandomPointAround(const Vector3& pos, float radius) {
    const float dx = Random::Range(1.0f, 100.0f);
    const float dz = Random::Range(1.0f, 100.0f);
    // Both parts are at least 1, so the vector is never zero and can be normalized.
    const Vector3 d = Vector3{dx, 0, dz}.normalized();
    // The integer Range leaves out its upper bound and gives 0 or 1; just the z side is drawn, and
    // x stays on the positive side.
    const float sz = Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    return pos + Vector3{d.x * radius, 0, sz * d.z * radius};
}

std::optional<Vector3> Location_GenerateBase::GetFreeRandomPointAround(const Vector3& pos, float r,
                                                                      float sphereRadius) {
    // The limit itself is not tried: from 400 the distances are 400, 450 and so on to 1150, 16
    // tries; from 200 there are 20.
    for (; r < searchLimit; r += searchStep) {
        const Vector3 q = GetRandomPointAround(pos, r);
        if (AreaPoints::IsOpenWater(q, sphereRadius)) return Vector3{q.x, 0, q.z};
    }
    return std::nullopt;
}

Vector3 Location_GenerateBase::GetCrateRandomPointAround(const Vector3& pos) {
    // Brings moved transforms into the physics world, so that the casts below meet objects where
    // they stand now.
    Physics::SyncTransforms();
    for (int i = 0; i < crateTries; ++i) {
        const Vector3 q = GetRandomPointAround(pos, crateReach);
        const Vector3 from{q.x, 0, q.z};
        const Vector3 dir = (pos - from).normalized();
        RaycastHit hit;
        // The cast is as long as the distance to pos at height 0, so it can reach the centre but
        // not pass beyond it.
        if (Physics::SphereCast(from, crateSphere, dir, hit, crateReach)) return Vector3{hit.point.x, 0, hit.point.z};
    }
    return pos;
}
