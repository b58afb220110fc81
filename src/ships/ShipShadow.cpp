/*
 * Lays the patch flat once at the start, then each frame puts it at its parent's x and z, shifted
 * by 1.5 times the sun direction, at a fixed height of -0.1 whatever the parent's own height.
 */
#include "ships/ShipShadow.h"

#include "looks/Weather.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"

namespace {
constexpr float sunOffset = 1.5f;
constexpr float shadowHeight = -0.1f;
}  // namespace

void ShipShadow::Describe(TypeBuilder<ShipShadow>&) {}

REGISTER_COMPONENT(ShipShadow, Component)

void ShipShadow::Start() { transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0)); }

void ShipShadow::Update() {
    const Transform* parent = transform()->parent();
    if (parent == nullptr) return;
    const Vector3 p = parent->position();
    transform()->SetPosition(
        Vector3{p.x + sunOffset * Weather::sunDir.x, shadowHeight, p.z + sunOffset * Weather::sunDir.z});
}
