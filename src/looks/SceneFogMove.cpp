/*
 * Each frame copies the camera's x and z and pins y to 0; without a camera it stays put.
 */
#include "looks/SceneFogMove.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"

REGISTER_COMPONENT(SceneFogMove, Component)

void SceneFogMove::Update() {
    if (!CameraMovement::t) return;
    const Vector3 eye = CameraMovement::t->position();
    transform()->SetPosition(Vector3{eye.x, 0, eye.z});
}
