/*
 * Fires a ship's mortar shells and keeps their reload time. Start looks up the parents for the
 * ship, takes the upgrades into account and either registers the mortar with that ship or destroys
 * it. Fire checks the reload, hands damage and party to the shell class through its static fields
 * and then creates the shell. The shell counter is shared by the mortars, so their shots run
 * through one spread pattern.
 */
#include "ships/Mortar.h"

#include <algorithm>

#include "frame/GameConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "ships/CannonBall_Mortar.h"
#include "ships/Ship.h"
#include "ships/ShipEffects.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Upgrade.h"
#include "state/eCaptain.h"
#include "state/eUpgrade.h"

void Mortar::Describe(TypeBuilder<Mortar>& type) {
    type.Field("pos", &Mortar::pos).Field("shootDelay", &Mortar::shootDelay).Field("damageMul", &Mortar::damageMul);
}

REGISTER_COMPONENT(Mortar, Component)

void Mortar::ResetForTests() {
    shoot = nullptr;
    ammoTemplate = nullptr;
    mortarAngle = 64;
    fired = 0;
}

void Mortar::Awake() {
    // Only the marker object is switched off; Fire still reads the position and rotation of its
    // transform.
    if (pos) pos->gameObject()->SetActive(false);
    ShipEffects::Load(ammoTemplate, "Ball_Mortar");
}

void Mortar::Start() {
    ShipEffects::Load(shoot, "Shoot_Mortar");
    // The configured delay is a lower limit here, and the mortar2 cut comes after it: a limit of 4
    // with an own delay of 2 gives 4, then 3 with the upgrade.
    if (MultiplayerGame::instance)
        shootDelay = std::max(GameConfig::GetConfigValueAsFloat("MultiplayerMortarShootDelay"), shootDelay);
    for (Transform* t = transform()->parent(); t != nullptr && !ship; t = t->parent())
        ship = t->gameObject()->GetComponent<Ship>();
    Ship* s = ship.get();
    if (s == nullptr) return;  // no ship above it: it stays idle
    const bool upgraded = s->manifest && s->manifest->upgrade;
    if (upgraded && s->manifest->upgrade->Has(ToInt(eUpgrade::mortar2))) {
        damageMul = 1.5f;
        shootDelay *= 0.75f;
    }
    if ((upgraded && s->manifest->upgrade->Has(ToInt(eUpgrade::mortar1))) || s->HaveDirectionalCannon())
        s->RegisterMortar(this);
    else
        Object::Destroy(gameObject());
}

bool Mortar::Fire() {
    const float now = Time::time();
    if (now < timeShot + shootDelay) return false;
    Ship* s = ship.get();
    timeShot = now;
    float d = damageMul;
    if (s != nullptr && s->manifest && s->manifest->captains &&
        s->manifest->captains->HasCaptain(ToInt(eCaptain::Ulvaric)))
        d *= 2.5f;
    // These two values belong to the shell class, not to one shell, so they are written anew
    // before each shell is created.
    CannonBall_Mortar::damageMul = d;
    CannonBall_Mortar::fireParty = s != nullptr ? s->party : 0;
    Transform* muzzle = pos ? pos.get() : transform();
    if (GameObject* templ = ShipEffects::Load(ammoTemplate, "Ball_Mortar")) {
        const float bearing = s == nullptr               ? 0
                              : s->HaveDirectionalCannon() ? s->cannonCurrDirection + 180
                                                          : s->mortarAngle;
        const float shipYaw = s != nullptr ? s->transform()->eulerAngles().y : 0;
        // The counter spreads yaw by -2 to +2 degrees and pitch by -2, 0 or +2 around
        // -mortarAngle. With fired at 7 both offsets are 0, and the pattern repeats after 15
        // shots.
        const float yaw = bearing + shipYaw - 2 + float(fired % 5);
        const float pitch = -2 - mortarAngle + 2 * float(fired % 3);
        Object::Instantiate(*templ, muzzle->position(), Quaternion::Euler(pitch, yaw, 0));
    }
    ++fired;
    if (GameObject* fx = ShipEffects::Place(shoot.get(), muzzle->position(), muzzle->rotation(), 11))
        fx->transform()->SetParent(transform(), true);
    return true;
}

void Mortar::NetFire() {
    // With the last shot at 0, Fire compares the game time with shootDelay alone; when it fires it
    // stores the current time, so the reload runs from this shot.
    timeShot = 0;
    Fire();
}

float Mortar::GetFireProgress() const {
    if (timeShot == 0) return 1;
    return std::min((Time::time() - timeShot) / shootDelay, 1.0f);
}

void Mortar::DestroyNow() {
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}

REGISTER_TEST_RESET(Mortar)
