#include "looks/CrewManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(CrewManager, Component)

void CrewManager::Reset() {
    cannons.clear();
    aSailors.clear();
}
