/*
 * Passes the target's heading to Compass::TurnTo each frame; without a target the needle keeps its
 * rotation.
 */
#include "ui/game/Compass_Island.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ui/game/Compass.h"

void Compass_Island::Describe(TypeBuilder<Compass_Island>& type) {
    type.Field("target", &Compass_Island::target);
}
REGISTER_COMPONENT(Compass_Island, Component)

void Compass_Island::Update() {
    if (target) Compass::TurnTo(*transform(), *target);
}
