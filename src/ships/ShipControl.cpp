#include "ships/ShipControl.h"

#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(ShipControl, Component)

void ShipControl::OnLoadingNewLevel() { isLoadingNewLevel = true; }

void ShipControl::Awake() { instance = this; }

void ShipControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
