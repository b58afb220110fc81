#pragma once
// Test fixture for the fleet at sea: the campaign fixture with ship models for every type
// of its small catalogue (the game's generic ship model) plus the default new-fleet type
// 861, helpers for ship records of an area and world-map locations, and the player's ship
// controls of a sea scene.
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"

class FleetFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ShipsManager::ResetForTests();
        AddShipType(ShipData::inst->gameObject(), 861, static_cast<eShipType>(8), 300, 200, 120, 800, {8, 8, 2, 2}, {}, {});
        for (ShipDataElement* e : ShipData::inst->gameObject()->GetComponentsInChildren<ShipDataElement>(true))
            e->modelName = "ships/Ship_sloop";
        ShipData::inst->InitiateData();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
    }

    void TearDown() override {
        TestResets::RunAll();
        PlayerFixture::TearDown();
    }

public:

    // A ship record of type 101 in the area, with a full crew.
    static std::shared_ptr<Manifest> Record(int area, int type = 101) {
        auto m = Player::AddShip(type);
        m->area = area;
        m->crew = ShipData::GetCrew(*m);
        return m;
    }

    static std::shared_ptr<Manifest> Building(int kind, int area) {
        auto b = std::make_shared<Manifest>();
        b->type = eManifest::building;
        b->typeID = kind;
        b->area = area;
        b->hold = std::make_shared<CargoHold>();
        b->hold->Init(1000);
        if (!PlayerWrite(Player::manifest)) PlayerWrite(Player::manifest).emplace();
        PlayerWrite(Player::manifest)->push_back(b);
        return b;
    }

    // A location of the world map for `area` (a town when `town`).
    static Location* AddLocation(int area, bool town, int party = 1) {
        GameObject* go = GameObject::Create("Location" + std::to_string(area));
        auto* l = go->AddComponent<Location>();
        l->area = area;
        l->type = town ? 1 : 0;
        l->party = l->originalParty = party;
        if (!Map::locations) Map::locations.emplace();
        Map::locations->emplace_back(l);
        return l;
    }

    // The ship controls of a sea scene holding the given ships (their start routine is
    // not run: no frame passes).
    static ShipControl* Controls(const std::vector<Ship*>& ships) {
        GameObject* go = GameObject::Create("ShipControls");
        auto* c = go->AddComponent<ShipControl>();
        for (Ship* s : ships) c->AddShipLocal(s);
        return c;
    }

    static Vector3 Pos(const std::shared_ptr<Manifest>& m) { return m->ship->transform()->position(); }
};
