#pragma once
// Test fixture for sea fights: the fleet fixture (every static reset first), ships set
// out from the sloop's template (batteries, hit zones) past their start-up, and batteries of
// any cannon layout built by hand on a ship.
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "ships/CameraMovement.h"
#include "ships/Cannon.h"
#include "ships/CannonBall.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "support/FleetFixture.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "ui/game/IngameUI.h"

class BroadsideFixture : public FleetFixture {
protected:
    static constexpr float frameSeconds = 1.0f / 60;

    void SetUp() override {
        FleetFixture::SetUp();
        Party::SetPlayer(0);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(frameSeconds);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s / frameSeconds + 0.5f)); }

    // A ship of type 101 (the sloop's model) of the party at (x, 0, z), heading 0, with its
    // batteries made; a record outside the player's fleet, whose hold holds `balls` of each
    // ammunition kind.
    static Ship* SetOut(int party, float x = 0, float z = 0, int balls = 100, int type = 101) {
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, type, party);
        m->crew = ShipData::GetCrew(*m);
        m->hold->Clear();
        m->hold->SetSize(100000);
        for (int k = 0; k < 4; ++k) m->hold->SetHold(k, balls);
        Ship* s = m->SpawnShip(x, 0, z, 0);
        if (s == nullptr) return nullptr;
        s->SetParty(party);
        Frames(3);
        return s;
    }

    // A ship set out as above for the player, in the player's fleet and active (port
    // screens work on it).
    static Ship* SetOutActive() {
        Ship* s = SetOut(playerParty);
        if (s == nullptr) return nullptr;
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        ShipControl::instance = Controls({s});
        ShipControl::SelectShip(s);
        return s;
    }

    // A battery on the ship with cannons at these local x (y 1, z 0), facing the battery's
    // forward; not yet initialised.
    static CannonBattery* HandBattery(Ship* ship, const std::vector<float>& xs, int dir = 0) {
        GameObject* go = GameObject::Create("Battery_test");
        go->transform()->SetParent(ship->transform(), false);
        auto* b = go->AddComponent<CannonBattery>();
        b->dir = dir;
        for (size_t i = 0; i < xs.size(); ++i) {
            GameObject* c = GameObject::Create("Cannon_" + std::to_string(i));
            c->transform()->SetParent(go->transform(), false);
            c->transform()->SetLocalPosition(Vector3(xs[i], 1, 0));
            c->AddComponent<Cannon>();
        }
        return b;
    }

    // Types for a test, each made from the sloop's model with two guns a side.
    struct TypeRow {
        int id;
        eShipType cls;
        int hull, sail, crew, cargo;
    };
    static void AddTypes(std::initializer_list<TypeRow> rows) {
        GameObject* root = ShipData::inst->gameObject();
        for (const TypeRow& r : rows)
            AddShipType(root, r.id, r.cls, r.hull, r.sail, r.crew, r.cargo, {2, 2, 0, 0}, {}, {})->modelName =
                "ships/Ship_sloop";
        ShipData::inst->InitiateData();
    }

    static int Hold(Ship* s, int kind) { return s->manifest->hold->GetCount(kind); }
};
