#include "ships/ShipControl.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"

REGISTER_COMPONENT(ShipControl, Component)

Ship* ShipControl::GetShip() { return instance ? instance->ship.get() : nullptr; }

const std::optional<std::vector<Ref<Ship>>>* ShipControl::GetShips() {
    if (!instance || !instance->ships) return nullptr;
    return &instance->ships;
}

bool ShipControl::HasShips() { return instance && instance->ships && !instance->ships->empty(); }

void ShipControl::AddShip(Ship* ship) {
    if (instance) instance->AddShipLocal(ship);
}

void ShipControl::AddShipLocal(Ship* s) {
    if (!s) return;
    if (!ships) ships.emplace();
    if (std::none_of(ships->begin(), ships->end(), [&](const Ref<Ship>& r) { return r.get() == s; }))
        ships->emplace_back(s);
}

void ShipControl::OnLoadingNewLevel() { isLoadingNewLevel = true; }

void ShipControl::Awake() { instance = this; }

void ShipControl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}
