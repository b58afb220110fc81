#include "looks/FireOnWater.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CannonBall.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"

void FireOnWater::Describe(TypeBuilder<FireOnWater>& type) {
    type.Field("party", &FireOnWater::party).Field("range", &FireOnWater::range).Field("lifetime", &FireOnWater::lifetime);
}

REGISTER_COMPONENT(FireOnWater, Component)

void FireOnWater::Start() {
    if (lifetime > 0) Object::Destroy(gameObject(), lifetime);
    StartCoroutine(Burn());
}

Routine FireOnWater::Burn() {
    for (;;) {
        Ship* s = ShipsManager::FindNearestShip(transform()->position(), range);
        if (s == nullptr) {
            co_await WaitForSeconds{2.12f};
            continue;
        }
        CannonBall::hitPos = transform()->position();
        s->HitSail(1, party);
        CannonBall::hitPos = transform()->position();
        s->HitHull(0.5f, party);
        co_await WaitForSeconds{1};
    }
}
