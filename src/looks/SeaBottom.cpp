/*
 * Update follows the target in x and z and keeps the height, which only the static UpdateY
 * changes.
 */
#include "looks/SeaBottom.h"

#include "looks/SeaTarget.h"
#include "looks/Weather.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(SeaBottom, Component)
REGISTER_TEST_RESET(SeaBottom)

void SeaBottom::Awake() { t = transform(); }

void SeaBottom::Update() {
    const Transform* target = SeaTarget::Get();
    if (!target) return;
    const Vector3 at = target->position();
    transform()->SetPosition(Vector3{at.x, transform()->position().y, at.z});
}

void SeaBottom::UpdateY(float y) {
    if (!t) return;
    // A storm caps the height at lowY: a call with -1 gives -4, while -6 stays -6.
    if (Weather::storm > 0 && y > lowY) y = lowY;
    Vector3 p = t->position();
    p.y = y;
    t->SetPosition(p);
}
