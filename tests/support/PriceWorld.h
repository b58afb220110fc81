#pragma once
// Test helper for the prices of goods: location markers of the world map made in the
// active scene, and price events. Call Map::InitLocations() after placing the markers.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "state/Economy.h"
#include "state/EconomyEvent.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"

// An empty scene, no location registry, no price events and a fresh player state (every
// registered static back at its start).
inline void ResetPriceWorld() { TestResets::RunAll(); }

inline Location* PlaceLocation(int area, int type, int size = 0) {
    GameObject* go = GameObject::Create("loc" + std::to_string(area));
    go->SetTag("Location");
    auto* loc = go->AddComponent<Location>();
    loc->area = area;
    loc->type = type;
    loc->size = size;
    return loc;
}

inline std::shared_ptr<EconomyEvent> MakePriceEvent(eEconomyEvent type, int area, int good, int startDay = 0) {
    auto e = std::make_shared<EconomyEvent>();
    e->type = type;
    e->startDay = startDay;
    e->area = area;
    e->cargo = good;
    return e;
}

inline void AddPriceEvent(eEconomyEvent type, int area, int good) { Economy::AddEvent(MakePriceEvent(type, area, good)); }
