#include "looks/CloudSystem.h"

#include <algorithm>

#include "looks/Cloud.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"

REGISTER_COMPONENT(CloudSystem, Component)

namespace {

// The point the storm strength is measured from: the player's active ship, else the main
// camera. Without either (no scene around the player yet) the scene origin is used.
Vector3 ReferencePoint() {
    if (Ship* ship = ShipControl::GetShip()) return ship->transform()->position();
    if (Camera* cam = Camera::main()) return cam->transform()->position();
    return Vector3::zero;
}

float SquaredDistance(const Vector3& cloud, const Vector3& ref) {
    const float dx = cloud.x - ref.x, dy = cloud.y - 400.0f, dz = cloud.z - ref.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

void CloudSystem::Awake() { instance = this; }

void CloudSystem::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
    stormsNum = 0;
}

bool CloudSystem::CanAddCloud() const {
    return std::any_of(clouds.begin(), clouds.end(), [](const Ref<Cloud>& c) { return !c; });
}

void CloudSystem::AddCloud(Cloud* c) {
    if (!c) return;
    if (c->storm) ++stormsNum;
    for (auto& slot : clouds) {
        if (!slot) {
            slot = c;
            return;
        }
    }
}

float CloudSystem::StormIntensity() {
    if (stormsNum < 1) return 0;
    const Vector3 ref = ReferencePoint();
    float d2 = 0;
    if (stormsNum == 1 && stormTransform) {
        d2 = SquaredDistance(stormTransform->position(), ref);
    } else {
        if (!instance) return 0;
        bool found = false;
        float best = 9e6f;
        for (const auto& c : instance->clouds) {
            if (!c || !c->storm) continue;
            const float d = SquaredDistance(c->transform()->position(), ref);
            if (d < best) {
                best = d;
                stormTransform = c->transform();
                found = true;
            }
        }
        if (!found) return 0;
        d2 = best;
    }
    const float t = (d2 - 9e5f) / 3e6f;
    return t < 0 ? 1.0f : 1.0f - std::min(t, 1.0f);
}

void CloudSystem::ResetForTests() {
    instance = nullptr;
    stormsNum = 0;
    stormTransform = nullptr;
}

REGISTER_TEST_RESET(CloudSystem)
