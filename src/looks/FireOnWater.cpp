#include "looks/FireOnWater.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CannonBall.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"

namespace {
constexpr float firstCheckAfter = 1;
constexpr float burnEvery = 1;
constexpr float lookAgainAfter = 2.12f;
}  // namespace

void FireOnWater::Describe(TypeBuilder<FireOnWater>& type) {
    type.Field("party", &FireOnWater::party)
        .Field("range", &FireOnWater::range)
        .Field("sailDamage", &FireOnWater::sailDamage)
        .Field("hullDamage", &FireOnWater::hullDamage)
        .Field("lifetime", &FireOnWater::lifetime);
}

REGISTER_COMPONENT(FireOnWater, Component)

void FireOnWater::Start() {
    if (lifetime > 0) Object::Destroy(gameObject(), lifetime);
    StartCoroutine(Burn());
}

Routine FireOnWater::Burn() {
    co_await WaitForSeconds{firstCheckAfter};
    for (;;) {
        Ship* s = ShipsManager::FindNearestShip(transform()->position(), range);
        if (s == nullptr) {
            co_await WaitForSeconds{lookAgainAfter};
            continue;
        }
        CannonBall::hitPos = transform()->position();
        s->HitSail(sailDamage, party);
        CannonBall::hitPos = transform()->position();
        s->HitHull(hullDamage, party);
        co_await WaitForSeconds{burnEvery};
    }
}
