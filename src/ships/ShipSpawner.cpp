/*
 * Places each entry of a list by one of two routes. A cargo type goes through SpawnPrize, with its
 * own spacing, party and ring of barrels; another type gets a record with random upgrades, a place
 * in the line, a colour and a filled hold. On both routes the record is made first and creates the
 * ship, so the later steps must cope with a null ship. The barrel ring comes last because it needs
 * the position of the live ship. No state is kept here, but the ring leaves BarrelTrap::fireParty
 * on the white flag.
 */
#include "ships/ShipSpawner.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "ships/BarrelTrap.h"
#include "ships/Ship.h"
#include "ships/ShipsList.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eManifest.h"
#include "state/eParty.h"

namespace {
constexpr int prizeHoldExtra = 2000;
constexpr float lineSpacing = 40.0f;
}  // namespace

int ShipSpawner::GetMilitaryColor(int party) { return GetMilitaryColor(party, Random::Range(0, 1000)); }

// Parties 1 to 7 have fixed presets, some of them shared, and r counts only for the rest: party 0
// with r = 12 gives 12 % 5 = 2. A negative r could give a negative preset.
int ShipSpawner::GetMilitaryColor(int party, int r) {
    switch (party) {
        case 1: return 1;  // british
        case 2: return 4;  // spain
        case 3: return 0;  // french
        case 4: return 2;  // denmark
        case 5: return 3;  // netherland
        case 6: return 2;  // usa
        case 7: return 1;  // portugal
        default: return r % 5;
    }
}

void ShipSpawner::RingWithBarrels(const Vector3& at) {
    // Ten barrels of the white flag float round the prize: one close abeam, one astern of
    // it and eight scattered wider; each is dropped where it lies rather than thrown.
    BarrelTrap::fireParty = whiteFlagParty;
    GameObject* templ = BarrelTrap::Template();
    if (templ == nullptr) {
        Log::Error("ShipSpawner: no barrel template to ring the prize with");
        return;
    }
    // The ranges are offsets from the prize: with the prize at x = 100, a range of 5 to 10 drops
    // the barrel at x between 105 and 110, at height 0.
    auto place = [&](float xFrom, float xTo, float zFrom, float zTo) {
        const float x = at.x + Random::Range(xFrom, xTo);
        const float z = at.z + Random::Range(zFrom, zTo);
        if (GameObject* barrel = Object::Instantiate(*templ, Vector3(x, 0, z), Random::rotation()))
            barrel->SendMessage("NoFly");
    };
    place(5, 10, -20, 20);
    place(-40, 40, 30, 50);
    for (int i = 0; i < 8; ++i) place(-200, 200, -200, 200);
}

std::shared_ptr<Manifest> ShipSpawner::SpawnPrize(int typeId, const Vector3& point, int i) {
    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::ship, typeId, whiteFlagParty);
    // A prize drifting under the white flag, its hold enlarged.
    const float dz = Random::Range(-15.0f, 15.0f);
    const float heading = Random::Range(0.0f, 360.0f);
    Ship* ship = m->SpawnShip(point.x + 15.0f * float(i) - 15.0f, 0, point.z + dz, heading);
    m->flag = whiteFlagParty;
    if (ship != nullptr) {
        Ship::SetParty(ship, whiteFlagParty);
        ship->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::stay),
                                        SendMessageOptions::DontRequireReceiver);
    }
    // The hold belongs to the record, so it grows even when no ship could be spawned.
    if (m->hold) m->hold->ExpandBy(prizeHoldExtra);
    if (ship != nullptr) RingWithBarrels(ship->transform()->position());
    return m;
}

std::optional<std::vector<Ship*>> ShipSpawner::Spawn(const ShipsList& list, const Vector3& point) {
    const int n = list.Count();
    if (n == 0) return std::nullopt;
    // With n = 5, h is 2 and the x offsets run 80, 40, 0, -40, -80; with n = 4 they run 80, 40, 0,
    // -40.
    const int h = n / 2;
    std::vector<Ship*> ships(static_cast<size_t>(n), nullptr);
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const int typeId = (*list.type)[k];
        // A list without parties, or with fewer parties than types, gives party 0; the AI below
        // falls back to 0 in the same way.
        const int party = list.party && k < list.party->size() ? static_cast<int>((*list.party)[k]) : 0;
        const int ai = list.ai && k < list.ai->size() ? static_cast<int>((*list.ai)[k]) : 0;
        const bool cargo = ShipData::IsCargo(typeId);
        Ship* ship = nullptr;
        if (cargo) {
            // The party and AI read from the list are not used for a prize.
            ship = SpawnPrize(typeId, point, i)->ship.get();
        } else {
            auto m = std::make_shared<Manifest>();
            m->Init(eManifest::ship, typeId, party);
            m->AddRandomUpgrades();
            const float heading = float(Random::Range(-33, 33));
            ship = m->SpawnShip(point.x + lineSpacing * float(h - i), 0, point.z, heading);
            m->flag = party;
            if (ship != nullptr) {
                Ship::SetParty(ship, party);
                ship->gameObject()->SendMessage("SetBehaviour", ai, SendMessageOptions::DontRequireReceiver);
            }
            const bool military = ShipData::IsMilitary(typeId);
            const int preset = military ? GetMilitaryColor(party, Random::Range(0, 1000)) : Random::Range(5, 12);
            if (ship != nullptr) ship->SetColor(preset);
            if (m->hold) {
                if (military) m->hold->FillMilitary();
                else m->hold->FillMerchant();
            }
        }
        // A failed spawn still fills its slot with null, which keeps slots and list entries in
        // step.
        ships[k] = ship;
    }
    return ships;
}
