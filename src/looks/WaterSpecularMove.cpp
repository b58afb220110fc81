/*
 * Places the object each frame at height 0 straight below the game camera and gives it the sun's
 * yaw; the yaw is followed even while there is no camera.
 */
#include "looks/WaterSpecularMove.h"

#include "frame/SceneBuilder.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"

REGISTER_COMPONENT(WaterSpecularMove, Component)

void WaterSpecularMove::Update() {
    Transform* t = transform();
    Vector3 angles = t->eulerAngles();
    if (angles.y != SceneBuilder::sunAngleH) {
        angles.y = SceneBuilder::sunAngleH;
        t->SetEulerAngles(angles);
    }
    if (!CameraMovement::t) return;
    const Vector3 eye = CameraMovement::t->position();
    t->SetPosition(Vector3{eye.x, 0, eye.z});
}
