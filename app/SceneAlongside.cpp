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
#include "state/eParty.h"

void SceneAlongside::Describe(TypeBuilder<SceneAlongside>& type) {
    type.Field("distance", &SceneAlongside::distance).Field("delay", &SceneAlongside::delay);
}

REGISTER_COMPONENT(SceneAlongside, Component)

void SceneAlongside::Update() {
    if (placed_) return;
    Ship* mine = ShipControl::GetShip();
    if (!mine || !mine->IsAlive()) return;
    if (seen_ < 0) seen_ = Time::time();
    if (Time::time() - seen_ < delay) return;
    const Vector3 at = mine->transform()->position();
    Ship* other = nullptr;
    float best = 0;
    for (const Ref<Ship>& ref : ShipsManager::GetAllShips()) {
        Ship* s = ref.get();
        if (!s || s->party == playerParty || !s->IsAlive() || !s->manifest) continue;
        const float d = (s->transform()->position() - at).sqrMagnitude();
        if (!other || d < best) {
            other = s;
            best = d;
        }
    }
    if (!other) return;
    placed_ = true;
    mine->Stop();
    other->Stop();
    const Vector3 p = at + mine->transform()->right() * distance;
    other->transform()->SetPositionAndRotation(Vector3{p.x, other->transform()->position().y, p.z},
                                               mine->transform()->rotation());
    Log::Info("SceneAlongside: ship " + std::to_string(other->manifest->uid) + " of party " +
              std::to_string(other->party) + " with crew " + std::to_string(other->GetCrewCount()) +
              " laid alongside at " + Invariant::ToString(p.x) + "," + Invariant::ToString(p.z));
}
