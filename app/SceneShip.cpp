/*
 * Puts one ship in the scene, fires its chosen battery whenever that is ready, and logs its loss,
 * its removal and the cargo wrecks found afterwards. Start fills a manifest and spawns the ship
 * from it; Update does nothing unless that worked. `lost_` and `gone_` let each event be logged
 * once, and `lost_` also opens the search for wrecks.
 */
#include "SceneShip.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/eAI.h"

void SceneShip::Describe(TypeBuilder<SceneShip>& type) {
    type.Field("typeID", &SceneShip::typeID)
        .Field("party", &SceneShip::party)
        .Field("heading", &SceneShip::heading)
        .Field("fireBattery", &SceneShip::fireBattery);
}

REGISTER_COMPONENT(SceneShip, Component)

namespace {
std::string Now() { return Invariant::ToString(Time::time()); }
}  // namespace

void SceneShip::Start() {
    if (!ShipData::IsReady()) ShipData::Initiate();
    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, typeID, party);
    // GetCrew works from the record, so Init has to have filled in the type before this.
    record->crew = ShipData::GetCrew(*record);
    Vector3 p = transform()->position();
    // Only x and z of this object's place are used; the ship is put at height 0.
    Ship* s = record->SpawnShip(p.x, 0, p.z, heading);
    if (s == nullptr) {
        Log::Error("SceneShip " + gameObject()->name() + ": no ship of type " + std::to_string(typeID));
        return;
    }
    s->SetParty(party);
    // This driver fires in place of a pilot: the pilot lies still.
    s->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::stay), SendMessageOptions::DontRequireReceiver);
    s->mode = eShipMode::guns;
    s->Stop();
    ship_ = s;
    spawned_ = true;
    Log::Info("SceneShip " + gameObject()->name() + ": type " + std::to_string(typeID) + " party " +
              std::to_string(party) + " hull " + std::to_string(record->hull) + " at " + Now());
}

void SceneShip::Update() {
    if (!spawned_) return;
    Ship* s = ship_.get();
    const std::string& name = gameObject()->name();
    if (s != nullptr) {
        // Kept each frame while the ship exists, because its position can no longer be read in the
        // frame that finds it removed, and the removal line gives this height.
        lastY_ = s->transform()->position().y;
        if (!lost_ && !s->IsAlive()) {
            lost_ = true;
            Log::Info("SceneShip " + name + ": lost a hull side at " + Now());
        }
        // A battery number below 0 keeps the ship from firing at all.
        if (s->IsAlive() && fireBattery >= 0 && s->CanFire(fireBattery)) s->Fire(fireBattery);
    } else if (!gone_) {
        gone_ = true;
        Log::Info("SceneShip " + name + ": removed at y " + Invariant::ToString(lastY_) + " at " + Now());
    }
    // The search starts in the same frame that finds the ship lost and runs in each one after,
    // also once the ship is removed.
    if (!lost_) return;
    for (const Ref<Ship>& slot : ShipsManager::GetShips()) {
        Ship* w = slot.get();
        // Leaves out the driver's own ship and keeps cargo types of party 14, the number
        // SceneFleet calls whiteFlag.
        if (w == nullptr || w == s || w->party != 14 || !w->manifest || !ShipData::IsCargo(w->manifest->typeID))
            continue;
        // insert reports false for a wreck already in the set, so each is logged once although the
        // search repeats.
        if (!wrecks_.insert(w).second) continue;
        const CargoHold* hold = w->manifest->hold.get();
        // -1 marks a wreck that has no hold at all, which a weight of 0 would not show.
        Log::Info("SceneShip " + name + ": wreck with hold " + std::to_string(hold ? hold->GetSize() : -1) +
                  " carrying " + std::to_string(hold ? hold->GetTotalWeight() : -1) + " at " + Now());
    }
}
