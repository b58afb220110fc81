#include "looks/CloudSystem.h"

#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CloudSystem, Component)

void CloudSystem::Awake() { instance = this; }

void CloudSystem::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
