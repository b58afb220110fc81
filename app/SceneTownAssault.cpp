/*
 * Takes a town through an assault over several frames: Update waits for a fort and guards, brings
 * the fort down, then sinks the guards. The times in seen_ and fortDown_, negative until set, say
 * which stage comes next. Each stage needs the player still in the area, and the guards are
 * counted afresh whenever they are needed.
 */
#include "SceneTownAssault.h"

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "world/Fort.h"
#include "world/Location.h"
#include "world/Map.h"

void SceneTownAssault::Describe(TypeBuilder<SceneTownAssault>& type) {
    type.Field("inArea", &SceneTownAssault::inArea)
        .Field("delay", &SceneTownAssault::delay)
        .Field("guardsDelay", &SceneTownAssault::guardsDelay);
}

REGISTER_COMPONENT(SceneTownAssault, Component)

namespace {

// The town's guards afloat, as the town's watch counts them.
std::vector<Ship*> Guards(int party) {
    std::vector<Ship*> guards;
    for (const Ref<Ship>& ref : ShipsManager::GetShips()) {
        Ship* s = ref.get();
        if (s && s->party == party && s->manifest && s->manifest->townProtection) guards.push_back(s);
    }
    return guards;
}

}  // namespace

void SceneTownAssault::Update() {
    if (done_ || Player::area != inArea) return;
    Fort* fort = Fort::instance.get();
    Location* town = Map::FindNearestLocationToPlayerPositionPossibleToUncover(25);
    if (!fort || !town || town->area != inArea) return;
    if (seen_ < 0) {
        // Leaves seen_ unset, so the delay counts from the first frame that has both the fort and
        // a guard.
        if (Guards(town->party).empty()) return;
        seen_ = Time::time();
        Log::Info("SceneTownAssault: area " + std::to_string(inArea) + " with a fort of " + std::to_string(fort->HP) +
                  " and " + std::to_string(Guards(town->party).size()) + " guards");
    }
    if (fortDown_ < 0) {
        if (Time::time() - seen_ < delay) return;
        // One point more than the fort has left: with 500 HP the hit is 501.
        fort->Hit(static_cast<float>(fort->HP) + 1);
        fortDown_ = Time::time();
        Log::Info("SceneTownAssault: fort of area " + std::to_string(inArea) + " hit down to " +
                  std::to_string(fort->HP));
        // The guards' turn comes in a later frame at the earliest, even with a guardsDelay of 0.
        return;
    }
    if (Time::time() - fortDown_ < guardsDelay) return;
    int sunk = 0;
    for (Ship* s : Guards(town->party)) {
        // Both sides of the hull, whichever side each hit takes.
        for (int i = 0; i < 20 && s->IsAlive(); ++i) s->HitHull(100000, playerParty);
        if (!s->IsAlive()) ++sunk;
    }
    const size_t left = Guards(town->party).size();
    Log::Info("SceneTownAssault: " + std::to_string(sunk) + " guards of area " + std::to_string(inArea) + " sunk, " +
              std::to_string(left) + " afloat");
    // While a guard is still listed the component stays active, and the next frame tries again
    // without a new wait, since fortDown_ keeps its time.
    done_ = left == 0;
}
