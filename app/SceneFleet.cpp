/*
 * Spawns a fleet and logs how each ship's fight ends. Start builds the spawn list, passes every
 * ship that was made through FitOut and files it in `ships_`, with a flag at the same index in
 * `ended_`. Update then polls those ships until each has sunk or struck, logs the finish once and
 * goes quiet. If nothing was spawned, Update does nothing.
 */
#include "SceneFleet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/text/Invariant.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "ships/ShipsList.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eParty.h"

void SceneFleet::Describe(TypeBuilder<SceneFleet>& type) {
    type.Field("types", &SceneFleet::types).Field("party", &SceneFleet::party).Field("ai", &SceneFleet::ai);
    type.Field("heading", &SceneFleet::heading)
        .Field("upgrades", &SceneFleet::upgrades)
        .Field("cargo", &SceneFleet::cargo);
}

REGISTER_COMPONENT(SceneFleet, Component)

namespace {
// The party number by which Update knows a ship that has struck.
constexpr int whiteFlag = 14;
std::string Now() { return Invariant::ToString(Time::time()); }
}  // namespace

void SceneFleet::Start() {
    if (!ShipData::IsReady()) ShipData::Initiate();
    const std::string& name = gameObject()->name();
    ShipsList list;
    // Init is given the number of ships first; the types are written into the list after it, one
    // per ship.
    list.Init(static_cast<int>(types.size()), static_cast<eParty>(party), static_cast<eAI>(ai));
    *list.type = types;
    auto ships = ShipSpawner::Spawn(list, transform()->position());
    if (!ships) {
        Log::Error("SceneFleet " + name + ": no ships to spawn");
        return;
    }
    for (size_t i = 0; i < ships->size(); ++i) {
        Ship* s = (*ships)[i];
        // A ship that could not be made is left out of both vectors, and the rest of the fleet
        // still goes in.
        if (s == nullptr) {
            Log::Error("SceneFleet " + name + ": ship " + std::to_string(i) + " of type " +
                       std::to_string(types[i]) + " could not be made");
            continue;
        }
        s->gameObject()->SetName(name + "_" + std::to_string(i));
        FitOut(*s);
        ships_.emplace_back(s);
        ended_.push_back(false);
        const Vector3 p = s->transform()->position();
        Log::Info("SceneFleet " + name + ": ship " + std::to_string(i) + " type " + std::to_string(types[i]) +
                  " party " + std::to_string(s->party) + " hull " + std::to_string(s->manifest->hull) + " at " +
                  Invariant::ToString(p.x) + "," + Invariant::ToString(p.z));
    }
    spawned_ = !ships_.empty();
}

void SceneFleet::FitOut(Ship& s) const {
    // In the spawning frame, so that parts that read the upgrades when they start (the
    // mortar) see them.
    if (heading != spawnersHeading) s.transform()->SetRotation(Quaternion::Euler(0, heading, 0));
    for (int u : upgrades) s.manifest->AddUpgrade(u);
    for (const std::vector<int>& pair : cargo) {
        // An entry such as {3, 20} adds 20 of good 3. One of any other length is logged and
        // skipped, and the entries after it are still loaded; a ship without a hold takes nothing.
        if (pair.size() != 2) {
            Log::Error("SceneFleet " + gameObject()->name() + ": a cargo entry is not a good and a count");
            continue;
        }
        if (s.manifest->hold) s.manifest->hold->Add(pair[0], pair[1], true);
    }
}

void SceneFleet::Update() {
    if (!spawned_ || finished_) return;
    const std::string& name = gameObject()->name();
    bool all = true;
    for (size_t i = 0; i < ships_.size(); ++i) {
        if (ended_[i]) continue;
        const Ship* s = ships_[i].get();
        // The null test has to come first: a ship whose object is already gone has no state left
        // to ask, and it counts as sunk.
        if (s == nullptr || !s->IsAlive()) {
            ended_[i] = true;
            Log::Info("SceneFleet " + name + ": ship " + std::to_string(i) + " sank at " + Now());
        } else if (s->party == whiteFlag) {
            // Once marked, a struck ship is no longer watched, so a later sinking of it is not
            // logged.
            ended_[i] = true;
            const Vector3 p = s->transform()->position();
            Log::Info("SceneFleet " + name + ": ship " + std::to_string(i) + " struck its flag at " +
                      Invariant::ToString(p.x) + "," + Invariant::ToString(p.z) + " at " + Now());
        } else {
            // Only a ship still in the fight clears `all`; one that ends in this very frame does
            // not. With two of three ended earlier and the last sinking now, the finish is logged
            // in the same frame.
            all = false;
        }
    }
    if (!all) return;
    finished_ = true;
    Log::Info("SceneFleet " + name + ": every ship sunk or struck at " + Now());
}
