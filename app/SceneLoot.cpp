/*
 * Lays three things to loot around the player's ship, then reports as each is taken. The first
 * frame starts the clock, `laid_` switches Update from waiting to watching, and a done flag for
 * each item keeps its report to one line. Report writes the purse and the hold as they are at that
 * moment, so the gain shows as the difference between two lines.
 */
#include "SceneLoot.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "world/FloatingCrate.h"
#include "world/Wreck.h"

void SceneLoot::Describe(TypeBuilder<SceneLoot>& type) { type.Field("delay", &SceneLoot::delay); }

REGISTER_COMPONENT(SceneLoot, Component)

namespace {
// Null comes back when there is no such template, no copy of it, or no component T on the copy.
template <class T>
T* Lay(const char* name, const Vector3& at) {
    GameObject* t = Templates::Get(name);
    GameObject* go = t != nullptr ? Object::Instantiate(*t, at, Quaternion::identity) : nullptr;
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void SceneLoot::Report(const char* what) const {
    std::string goods;
    // Goods numbered up to explball are left out, and so are those with none aboard; 20 of a
    // listed good 9 would add " 9:20". Without a ship or hold the list stays empty and the gold is
    // still logged.
    if (Ship* s = ShipControl::GetShip(); s != nullptr && s->manifest && s->manifest->hold)
        for (int g = ToInt(eCargo::explball) + 1; g < goodsCount; ++g)
            if (int n = s->manifest->hold->GetCount(g); n > 0) goods += " " + std::to_string(g) + ":" + std::to_string(n);
    Log::Info(std::string("SceneLoot: ") + what + ", gold " + std::to_string(Player::gold) + ", goods" + goods);
}

void SceneLoot::Update() {
    Ship* s = ShipControl::GetShip();
    if (start_ < 0) start_ = Time::time();
    if (!laid_) {
        if (s == nullptr || Time::time() - start_ < delay || s->GetSpeedKN() >= 30) return;
        const Transform* t = s->transform();
        const Vector3 p = t->position();
        // With right along x and forward along z, a ship at the origin gets the wreck at (60, 0,
        // 0), the crate at (-30, 0, 0) and the survivor at (0, 0, -35).
        wreck_ = Lay<Wreck>("Wreck_1", p + t->right() * 60);
        crate_ = Lay<FloatingCrate>("FloatingCrate", p - t->right() * 30);
        survivor_ = Lay<FloatingCrate>("FloatingSailor", p - t->forward() * 35);
        laid_ = true;
        Report("laid a wreck, a crate and a survivor");
        return;
    }
    if (!wreckDone_ && wreck_ && wreck_->WasLooted()) {
        wreckDone_ = true;
        Report("wreck searched");
    }
    // The wreck is asked whether it was looted; for the crate and the survivor an empty reference
    // is the sign.
    if (!crateDone_ && !crate_) {
        crateDone_ = true;
        Report("crate taken");
    }
    if (!survivorDone_ && !survivor_) {
        survivorDone_ = true;
        Report("survivor taken");
    }
}
