#pragma once
// Test and fuzz helper: a small ship-type catalogue in the active scene, so record code
// runs against real maxima: a sloop (101), a cutter (201) with front guns, hull and cargo
// upgrades built in and the stay sail blocked, and the submarine (2581) with rules of its
// own. Call after Engine::Get().ResetForTests() and ShipData::ResetForTests().
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"

inline ShipDataElement* AddShipType(GameObject* root, int id, eShipType cls, int hull, int sail, int crew,
                                    int cargo, std::vector<int> guns, std::vector<eUpgrade> built,
                                    std::vector<eUpgrade> blocked) {
    GameObject* go = GameObject::Create("type" + std::to_string(id));
    go->transform()->SetParent(root->transform());
    auto* e = go->AddComponent<ShipDataElement>();
    e->id = id;
    e->type = cls;
    e->hull = hull;
    e->sail = sail;
    e->Crew = crew;
    e->cargo = cargo;
    e->guns = std::move(guns);
    e->upgrade = std::move(built);
    e->blockUpgrade = std::move(blocked);
    e->purpose = eShipPurpose::military;
    return e;
}

inline void MakeSmallShipCatalogue() {
    GameObject* root = GameObject::Create("ShipData");
    auto* catalogue = root->AddComponent<ShipData>();
    AddShipType(root, 101, eShipType::sloop, 50, 30, 20, 100, {4, 4, 2, 2}, {}, {});
    AddShipType(root, 201, eShipType::cutter, 80, 40, 40, 200, {6, 6, 2, 1},
                {eUpgrade::cannonFront, eUpgrade::hp1, eUpgrade::cargo1}, {eUpgrade::stay_Sail});
    AddShipType(root, 2581, eShipType::submarine, 100, 0, 30, 150, {2, 2, 1, 1}, {}, {});
    ShipData::inst = catalogue;
    catalogue->InitiateData();
}
