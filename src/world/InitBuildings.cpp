/*
 * Activates the referenced window object once at start; an unset reference is skipped, so the
 * component also works without one.
 */
#include "world/InitBuildings.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void InitBuildings::Describe(TypeBuilder<InitBuildings>& type) {
    type.Field("window", &InitBuildings::window).Message("Click", &InitBuildings::Click);
}
REGISTER_COMPONENT(InitBuildings, Component)

void InitBuildings::Start() {
    if (window) window->SetActive(true);
}
