/*
 * Turns the object anew each frame; while no camera is set it keeps its rotation.
 */
#include "looks/LookAtCamera.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"

REGISTER_COMPONENT(LookAtCamera, Component)

void LookAtCamera::Update() {
    if (CameraMovement::t) transform()->LookAt(CameraMovement::t->position());
}
