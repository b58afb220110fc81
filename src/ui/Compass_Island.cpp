/*
 * Each frame passes this object's transform and its target to Compass::TurnTo; without a target
 * nothing is turned.
 */
#include "ui/Compass_Island.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ui/Compass.h"

void Compass_Island::Describe(TypeBuilder<Compass_Island>& type) {
    type.Field("target", &Compass_Island::target);
}
REGISTER_COMPONENT(Compass_Island, Component)

void Compass_Island::Update() {
    if (target) Compass::TurnTo(*transform(), *target);
}
