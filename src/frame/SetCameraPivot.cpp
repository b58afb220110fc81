/*
 * Resets the camera's static town and building targets on enabling, using eBuilding::num as no
 * building; a false `ship` leaves both untouched.
 */
#include "frame/SetCameraPivot.h"

#include "platform/core/TypeBuilder.h"
#include "ships/CameraMovement.h"

void SetCameraPivot::Describe(TypeBuilder<SetCameraPivot>& type) { type.Field("ship", &SetCameraPivot::ship); }
REGISTER_COMPONENT(SetCameraPivot, Component)

void SetCameraPivot::OnEnable() {
    if (!ship) return;
    CameraMovement::town = nullptr;
    CameraMovement::lookAtBuilding = eBuilding::num;
}
