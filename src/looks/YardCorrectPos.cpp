/*
 * Places the yard each frame at its remembered rest position plus a sideways shift in proportion
 * to its present swing. Start must first find the Ship up the parent chain and the Yard on the
 * same object.
 */
#include "looks/YardCorrectPos.h"

#include "looks/Yard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "ships/Ship.h"

void YardCorrectPos::Describe(TypeBuilder<YardCorrectPos>& type) {
    type.Field("dxplus", &YardCorrectPos::dxplus).Field("dxminus", &YardCorrectPos::dxminus);
}
REGISTER_COMPONENT(YardCorrectPos, Component)

void YardCorrectPos::Start() {
    posOrg = transform()->localPosition();
    Ship* found = nullptr;
    for (Transform* t = transform()->parent(); t && !found; t = t->parent()) found = t->gameObject()->GetComponent<Ship>();
    if (!found) {
        Log::Error("Sail not parented to ship");
        Object::Destroy(this);
        return;
    }
    ship = found;
    yard = GetComponent<Yard>();
}

void YardCorrectPos::LateUpdate() {
    // The limit divides the shift below, so 0 is left out.
    if (!ship || !yard || yard->maxAngle == 0) return;
    Transform* t = transform();
    // Brought into (-180, 180], so that 350 counts as -10 and takes dxminus.
    float a = t->localEulerAngles().y;
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    // With the default factors and a limit of 25, a swing of 12.5 shifts by 0.65 and one of -25 by
    // -2.
    const float b = a > 0 ? a * dxplus : a * dxminus;
    Transform* parent = t->parent();
    const Vector3 base = parent ? parent->position() : Vector3::zero;
    t->SetPosition(base + ship->transform()->rotation() * Vector3{posOrg.x + b / yard->maxAngle, posOrg.y, posOrg.z});
}
