/*
 * Walks over the helm wheels found and adds the missing component to each one's direct parent,
 * counting as it goes.
 */
#include "looks/AddSteerWheel.h"

#include <string>

#include "looks/CrewManager.h"
#include "looks/SteerWheel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

REGISTER_COMPONENT(AddSteerWheel, Component)

int AddSteerWheel::Work2() {
    Log::Info("Work Started");
    const std::vector<SteerWheel*> wheels = GameObject::FindObjectsOfType<SteerWheel>();
    Log::Info("Found: " + std::to_string(wheels.size()));
    int added = 0, had = 0;
    for (SteerWheel* wheel : wheels) {
        Transform* parent = wheel->transform()->parent();
        // A wheel at the root has no parent to equip and enters neither count.
        if (!parent) continue;
        // Two wheels under one parent add one manager: the second finds it and counts as had.
        if (parent->gameObject()->GetComponent<CrewManager>()) {
            ++had;
            continue;
        }
        parent->gameObject()->AddComponent<CrewManager>();
        ++added;
    }
    Log::Info("added CrewMan: " + std::to_string(added));
    Log::Info("  already has: " + std::to_string(had));
    return added;
}
