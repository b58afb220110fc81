/*
 * Moves the nearest matching ship beside the player's active ship and can then make it fire at
 * her. Update has two phases split by `placed_`: before it is set, each frame waits for the active
 * ship and the delay and then searches; afterwards FireAndWatch takes over if volleys were asked
 * for. `other_` carries the chosen ship from one phase to the next.
 */
#include "SceneAlongside.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eParty.h"

void SceneAlongside::Describe(TypeBuilder<SceneAlongside>& type) {
    type.Field("distance", &SceneAlongside::distance)
        .Field("delay", &SceneAlongside::delay)
        .Field("volleys", &SceneAlongside::volleys)
        .Field("party", &SceneAlongside::party)
        .Field("inArea", &SceneAlongside::inArea);
}

REGISTER_COMPONENT(SceneAlongside, Component)

void SceneAlongside::Update() {
    if (placed_) {
        if (volleys > 0) FireAndWatch();
        return;
    }
    Ship* mine = ShipControl::GetShip();
    if (!mine || !mine->IsAlive() || (inArea >= 0 && Player::area != inArea)) return;
    // The delay counts from the first frame in which the active ship is alive and in the wanted
    // area, and is not restarted if that lapses.
    if (seen_ < 0) seen_ = Time::time();
    if (Time::time() - seen_ < delay) return;
    const Vector3 at = mine->transform()->position();
    Ship* other = nullptr;
    float best = 0;
    for (const Ref<Ship>& ref : ShipsManager::GetAllShips()) {
        Ship* s = ref.get();
        if (!s || s->party == playerParty || !s->IsAlive() || !s->manifest) continue;
        if (party >= 0 && s->party != party) continue;
        // Squared distances sort like real ones, so no root is needed: offsets (3, 0, 4) and (6,
        // 0, 0) give 25 and 36, and the first ship is nearer.
        const float d = (s->transform()->position() - at).sqrMagnitude();
        if (!other || d < best) {
            other = s;
            best = d;
        }
    }
    // With no match `placed_` stays false, so the search runs again next frame and can find a ship
    // that appears later.
    if (!other) return;
    placed_ = true;
    other_ = other;
    mine->Stop();
    other->Stop();
    const Vector3 p = at + mine->transform()->right() * distance;
    other->transform()->SetPositionAndRotation(Vector3{p.x, other->transform()->position().y, p.z},
                                               mine->transform()->rotation());
    Log::Info("SceneAlongside: ship " + std::to_string(other->manifest->uid) + " of party " +
              std::to_string(other->party) + " with crew " + std::to_string(other->GetCrewCount()) +
              " laid alongside at " + Invariant::ToString(p.x) + "," + Invariant::ToString(p.z));
}

void SceneAlongside::FireAndWatch() {
    Ship* mine = ShipControl::GetShip();
    if (!mine || !mine->manifest) return;
    // The last values start at -1, so a hull of 0 or more is logged on the first call as a
    // baseline. This stands above the volley check so that changes are still logged after the last
    // shot.
    if (mine->manifest->hull != lastRight_ || mine->manifest->hullLeft != lastLeft_) {
        lastRight_ = mine->manifest->hull;
        lastLeft_ = mine->manifest->hullLeft;
        Log::Info("SceneAlongside: the active ship's hull " + std::to_string(lastRight_) + " right, " +
                  std::to_string(lastLeft_) + " left of " + std::to_string(ShipData::GetHull(*mine->manifest)));
    }
    Ship* other = other_.get();
    if (fired_ >= volleys || !other || !other->IsAlive()) return;
    // The battery on the side where the active ship lies.
    const Vector3 towards = mine->transform()->position() - other->transform()->position();
    // The sign of the dot product gives the side. Just laid 12 units to the right with the same
    // heading, the ship has the active one on its left: the product is -12 and the side 1. It is
    // worked out afresh each time, as the ships may have turned.
    const int side = Vector3::Dot(other->transform()->right(), towards) >= 0 ? 0 : 1;
    other->mode = eShipMode::guns;
    if (!other->CanFire(side)) return;
    other->Fire(side);
    ++fired_;
    Log::Info("SceneAlongside: volley " + std::to_string(fired_) + " of " + std::to_string(volleys) + " from battery " +
              std::to_string(side));
}
