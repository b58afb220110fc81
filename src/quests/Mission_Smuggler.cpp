#include "quests/Mission_Smuggler.h"

#include <cmath>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "state/Cargo.h"

namespace {

constexpr int freePointTries = 100;
// The sphere drops from this far above its own radius, over its radius and this.
constexpr float freePointCastHeight = 500.0f;
constexpr float freePointCastLength = 600.0f;

}  // namespace

std::string Mission_Smuggler::GetDescription(int inArea) {
    if (!HasMission() || inArea != area) return std::string();
    const int good = static_cast<int>(cargo);
    return Trl::GetFormat("tSmugglerMission", Cargo::GetName(good), std::to_string(Cargo::SellPriceSmuggler(good)));
}

void Mission_Smuggler::LoadLocation(int inArea) {
    if (!HasMission() || inArea != area) return;
    GameObject* original = Templates::Get("Mission_Smuggler");
    // Templates::Get has logged a missing template.
    if (original == nullptr) return;
    instance = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
}

void Mission_Smuggler::UnloadLocation() {
    if (instance) Object::Destroy(instance.get());
    instance = nullptr;
}

Vector3 Mission_Smuggler::GetFreeRandomPointAround(const Vector3& p, float searchRadius, float sphereRadius) {
    for (int i = 0; i < freePointTries; ++i) {
        float dx = Random::Range(-1.0f, 1.0f);
        float dz = Random::Range(-1.0f, 1.0f);
        const float len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.00001f) {
            dx /= len;
            dz /= len;
        } else {
            dx = dz = 0;
        }
        const Vector3 at(p.x + dx * searchRadius, sphereRadius + freePointCastHeight, p.z + dz * searchRadius);
        RaycastHit hit;
        if (!Physics::SphereCast(at, sphereRadius, Vector3(0, -1, 0), hit, sphereRadius + freePointCastLength,
                                 Physics::AllLayers))
            return Vector3(at.x, 0, at.z);
    }
    return p;
}

std::optional<Vector3> Mission_Smuggler::FindFreePointAround(const Vector3& p, float searchRadius, float sphereRadius) {
    const Vector3 at = GetFreeRandomPointAround(p, searchRadius, sphereRadius);
    if (at.x == p.x && at.y == p.y && at.z == p.z) return std::nullopt;
    return at;
}

void Mission_Smuggler::Clear() {
    area = -1;
    cargo = eCargo::num;
}

REGISTER_TEST_RESET(Mission_Smuggler)
