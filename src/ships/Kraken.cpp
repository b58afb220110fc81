#include "ships/Kraken.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "ships/ShipControl.h"
#include "ships/ShipEffects.h"
#include "state/Player.h"

namespace {

constexpr const char* kTemplatePath = "Kraken";
// Where a new monster waits before it rises.
constexpr Vector3 kStartPosition{0, -50, 0};
constexpr int kHoursPerDay = 24;

// The template, loaded on first use.
Ref<GameObject> templ;

Kraken* Place() {
    GameObject* t = ShipEffects::Load(templ, kTemplatePath);
    if (!t) {
        Log::Error("Kraken: no template \"" + std::string(kTemplatePath) + "\"");
        return nullptr;
    }
    GameObject* go = Object::Instantiate(*t, kStartPosition, Quaternion::identity);
    return go ? go->GetComponent<Kraken>() : nullptr;
}

}  // namespace

void Kraken::Describe(TypeBuilder<Kraken>& type) {
    type.Field("cameraLookAtOnStart", &Kraken::cameraLookAtOnStart)
        .Field("attackEnemy", &Kraken::attackEnemy)
        .Field("scaleFactor", &Kraken::scaleFactor);
}
REGISTER_COMPONENT(Kraken, Component)

int Kraken::HoursToSummonKraken() {
    if (lastSummonDay == 0 && lastSummonHour == 0) return 0;
    return std::max(0, lastSummonHour + summonDelayHours - (Player::day - lastSummonDay) * kHoursPerDay - Player::hour);
}

void Kraken::ResetLastSummonDay() {
    lastSummonDay = lastSummonHour = 0;
    if (ShipControl* c = ShipControl::instance.get()) c->UpdateAmmoText();
}

bool Kraken::Summon(bool cameraLookAt, bool attackEnemy) {
    if (aliveCnt > 0) return false;
    Kraken* k = Place();
    if (!k) return false;
    k->attackEnemy = attackEnemy;
    if (cameraLookAt) k->cameraLookAtOnStart = true;
    // The rising, the seizing of a victim and the strike come with the sea monster's
    // routine.
    return true;
}

void Kraken::AttackPlayer(bool defeatRegardlessOfPlayerShipsCount) {
    if (Kraken* k = Place()) {
        k->attackEnemy = false;
        k->attackPlayer = true;
        k->defeatRegardlessOfPlayerShipsCount = defeatRegardlessOfPlayerShipsCount;
    }
}

void Kraken::OnEnable() {
    if (counted) return;
    counted = true;
    ++aliveCnt;
}

void Kraken::OnDestroy() {
    if (counted) --aliveCnt;
    counted = false;
}

void Kraken::ResetForTests() {
    lastSummonDay = lastSummonHour = 0;
    summonDelayHours = 72;
    aliveCnt = 0;
    templ = nullptr;
}

REGISTER_TEST_RESET(Kraken)
