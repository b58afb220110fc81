/*
 * Damages ships from a coroutine that Start launches and that has no exit of its own, so it ends
 * with the object. Each round searches for a ship afresh, so the target can change from one burn
 * to the next. The sound is refreshed only at start and at a burn, not while no ship is in range.
 */
#include "looks/FireOnWater.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/CannonBall.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {
constexpr float firstCheckAfter = 1;
constexpr float burnEvery = 1;
constexpr float lookAgainAfter = 2.12f;
constexpr float volumeOfBattle = 0.3f;  // of the battle volume
}  // namespace

void FireOnWater::Describe(TypeBuilder<FireOnWater>& type) {
    type.Field("party", &FireOnWater::party)
        .Field("range", &FireOnWater::range)
        .Field("sailDamage", &FireOnWater::sailDamage)
        .Field("hullDamage", &FireOnWater::hullDamage)
        .Field("lifetime", &FireOnWater::lifetime);
}

REGISTER_COMPONENT(FireOnWater, Component)

void FireOnWater::Awake() { asrc = GetComponent<AudioSource>(); }

void FireOnWater::Start() {
    // A lifetime of 0 or less schedules no removal.
    if (lifetime > 0) Object::Destroy(gameObject(), lifetime);
    UpdateSound();
    StartCoroutine(Burn());
}

void FireOnWater::UpdateSound() {
    if (!asrc) return;
    if (MUI_data::Get(eCheck::soundBattle)) {
        // The volume is read only when playback starts, so a crackle already playing keeps the
        // volume it began with.
        if (asrc->isPlaying()) return;
        asrc->SetVolume(volumeOfBattle * MUI_data::GetFloat(eSlider::volumeBattle));
        asrc->Play();
    } else if (asrc->isPlaying()) {
        asrc->Stop();
    }
}

Routine FireOnWater::Burn() {
    co_await WaitForSeconds{firstCheckAfter};
    for (;;) {
        Ship* s = ShipsManager::FindNearestShip(transform()->position(), range);
        if (s == nullptr) {
            co_await WaitForSeconds{lookAgainAfter};
            continue;
        }
        // The hit position is a static shared with the cannon balls, so it is set anew before each
        // of the two hits.
        CannonBall::hitPos = transform()->position();
        s->HitSail(sailDamage, party);
        CannonBall::hitPos = transform()->position();
        s->HitHull(hullDamage, party);
        UpdateSound();
        co_await WaitForSeconds{burnEvery};
    }
}
