#include "ships/Ship.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "looks/Flag.h"
#include "platform/math/Random.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"

REGISTER_COMPONENT(Ship, Component)

void Ship::Awake() {
    // Reuse an empty slot so the registry does not grow with every spawn.
    for (auto& slot : ShipsManager::ships)
        if (!slot) {
            slot = this;
            return;
        }
    ShipsManager::ships.emplace_back(this);
}

void Ship::OnDestroy() {
    ShipsManager::Remove(this);
    if (manifest && manifest->ship.get() == this) manifest->ship = nullptr;
}

void Ship::AddManifest(Ship* ship, const std::shared_ptr<Manifest>& record) {
    if (ship == nullptr || !record) {
        Log::Error("Ship::AddManifest: no ship or no record");
        return;
    }
    ship->manifest = record;
    record->ship = ship;
    if (record->crew < 0) record->crew = 0;
    int typeHull = ShipData::GetHull(*record);
    if (record->hull <= 0) record->hull = std::min(1, typeHull);
    if (record->hullLeft <= 0) record->hullLeft = std::min(1, typeHull);
    if (record->hold) {
        record->holdCopyAtStart = std::make_shared<CargoHold>();
        record->holdCopyAtStart->Copy(*record->hold);
    } else {
        record->holdCopyAtStart.reset();
    }
    ship->TakeSpeed();
    if (ship->party != 0) {
        if (ShipData::IsCargo(record->typeID)) {
            ship->hiddenGold = Random::Range(20, 40);
        } else {
            int hull = record->hull;
            // An empty range (hull below 2) draws nothing: the gold is its lower end.
            ship->hiddenGold = hull / 2 < hull ? Random::Range(hull / 2, hull) : hull / 2;
        }
    }
}

void Ship::UpdateAfterRemovedUpgrades(Ship* ship) {
    if (ship != nullptr && ship->manifest) ship->TakeSpeed();
}

void Ship::TakeSpeed() {
    speed = ShipData::GetSpeed(manifest->typeID);
    const Upgrade* u = manifest->upgrade.get();
    if (u == nullptr) return;
    if (u->Has(static_cast<int>(eUpgrade::speed))) {
        speed.x *= 1.1f;
        speed.y *= 1.1f;
    }
    if (u->Has(static_cast<int>(eUpgrade::yard_Sail))) speed.x *= 1.2f;
    if (u->Has(static_cast<int>(eUpgrade::stay_Sail))) speed.y *= 1.2f;
    if (u->Has(static_cast<int>(eUpgrade::steer))) speed.z *= 1.3f;
}

void Ship::UpdateShipCaptainParams(Ship* ship) {
    if (ship == nullptr || !ship->manifest) return;
    Manifest& m = *ship->manifest;
    const Captains* c = m.captains.get();
    if (m.captains) m.captains->updateCaptains = false;
    auto has = [c](int id) { return c != nullptr && c->HasCaptain(id); };
    bool anyCaptain = c != nullptr && c->GetCount() > 0;
    bool playerParty = ship->party == 0;
    ship->captainAddSpeedPercent = playerParty && !anyCaptain && !ShipData::IsPremium(m, true) ? -0.4f : 0.0f;
    ship->captainFireExplode = 0;
    ship->captainHitMul = ship->captainRamMul = ship->captainRepairMul = ship->captainFireMul = 1;
    ship->captainDeadAngleFactor = 1;
    if (!playerParty) return;
    // Captains by number: Tellquin 4, Coldray 7, Liraveth 11, Soveen 12, Tamsyl 13.
    if (has(4)) {
        ship->captainFireMul = 2;
        ship->captainFireExplode = 1;
    }
    if (has(7)) ship->captainRamMul = 3;
    if (has(12)) ship->captainRepairMul = 3;
    if (has(11)) {
        ship->captainAddSpeedPercent = 0.1f;
        ship->captainDeadAngleFactor = 0.6f;
    }
    if (has(13)) ship->captainHitMul = 0.5f;
}

int Ship::CountLoadedAmmo(Ship* ship, int kind) {
    // The guns' loading lives with the batteries of the sea simulation; a ship without
    // batteries has no balls loaded.
    (void)ship;
    (void)kind;
    return 0;
}

void Ship::RepairHull(Ship* ship, int side, int points) {
    if (ship == nullptr || !ship->manifest || !ship->IsAlive()) return;
    Manifest& m = *ship->manifest;
    int max = ShipData::GetHull(m);
    int& value = side == 0 ? m.hull : m.hullLeft;
    // Widened so that a huge repair cannot overflow before the cap.
    value = static_cast<int>(std::min<long long>(static_cast<long long>(value) + points, max));
}

void Ship::SetParty(Ship* ship, int party) {
    if (ship == nullptr) return;
    ship->party = party;
    if (ship->manifest) ship->manifest->flag = party;
    if (party == 0) ship->hiddenGold = 0;
}

void Ship::InitMultiplayer(Ship* ship, bool client, bool ai) {
    if (ship == nullptr) return;
    ship->isMultiplayer = true;
    ship->isClient = client;
    ship->isAiMultiplayer = ai;
}

int Ship::AddAmmo(Ship* ship, int kind, int count) {
    if (ship == nullptr || !ship->manifest || !ship->manifest->hold) return count;
    return ship->manifest->hold->Add(kind, count);
}

// The guns and their loading live with the batteries of the sea simulation, which this
// ship does not carry: no gun is loaded (see CountLoadedAmmo), so nothing goes back to the
// hold and nothing is loaded from it.
void Ship::UnloadAllAmmo(Ship* /*ship*/) {}
void Ship::LoadBatteriesIfNeeded(Ship* /*ship*/) {}

void Ship::Stop(Ship* ship) {
    if (ship == nullptr) return;
    ship->sailState = 0;
    if (ship->backupSailState != 3) ship->backupSailState = 0;
    // The sail slider and the sail sound of the active ship belong to HUD widgets that the
    // sea scene does not have.
}

void Ship::UpdateSpawnedShip(Ship* ship) {
    if (ship == nullptr || !ship->manifest || ship->party != 0) return;
    Manifest& m = *ship->manifest;
    if (m.flag != 14) return;
    m.flag = Player::flag;
    Flag::updateFlags = true;
    int fullCrew = ShipData::GetCrew(m);
    int minCrew = ShipData::GetMinCrew(m.typeID);
    if (m.crew <= minCrew)
        m.crew = static_cast<int>(std::min(float(minCrew) + 0.2f * float(fullCrew), float(fullCrew)));
    int h = static_cast<int>(0.3f * float(ShipData::GetHull(m)));
    if (m.hull < h) m.hull = h;
    if (m.hullLeft < h) m.hullLeft = h;
    if (m.haveSails) {
        int sp = static_cast<int>(0.3f * float(ShipData::GetSail(m)));
        if (m.sail < sp) m.sail = sp;
        if (m.sailBack < sp) m.sailBack = sp;
    }
}

void Ship::DisableLOD(Ship* ship, bool disable) {
    if (ship != nullptr) ship->lodDisabled = disable;
}

bool Ship::IsAlive() const { return manifest && manifest->hull > 0 && manifest->hullLeft > 0; }
