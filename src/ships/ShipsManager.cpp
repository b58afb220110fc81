#include "ships/ShipsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/ShipData.h"

Ship* ShipsManager::SpawnShip(int typeID, float x, float /*y*/, float z, float heading) {
    GameObject* go = ShipData::SpawnShip(typeID, x, 0.0f, z);
    if (go == nullptr) {
        Log::Error("ShipsManager: no model for ship type " + std::to_string(typeID));
        return nullptr;
    }
    go->transform()->SetRotation(Quaternion::Euler(0.0f, heading, 0.0f));
    go->SetActive(true);
    Ship* ship = go->GetComponent<Ship>();
    // Decision: a model made without a ship component gets one, so that every spawned
    // type is a live ship of the registry.
    if (ship == nullptr) ship = go->AddComponent<Ship>();
    return ship;
}

void ShipsManager::Remove(Ship* ship) {
    ShipControl::RemoveShip(ship);
    for (auto& slot : ships)
        if (slot.get() == ship) slot = nullptr;
}

void ShipsManager::ResetForTests() { ships.clear(); }
