/*
 * Start launches FirstCheck, which makes the first check two frames later and then lets Update
 * poll on a timer. Without a Ship above it the component destroys itself.
 */
#include "looks/Ram.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"

namespace {
constexpr float firstCheckDelay = 5;
constexpr float checkPeriod = 5.1f;
}  // namespace

REGISTER_COMPONENT(Ram, Component)

void Ram::Awake() { r = GetComponent<Renderer>(); }

void Ram::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) {
        Destroy(this);
        return;
    }
    StartCoroutine(FirstCheck());
}

Routine Ram::FirstCheck() {
    co_await NextFrame{};
    co_await NextFrame{};
    Check();
    time = Time::time() + firstCheckDelay;
    // Set last: time starts at 0, so without this flag Update would check before the two frames
    // have passed.
    ready_ = true;
}

void Ram::Check() {
    if (!r || !ship) return;
    // A ship with no manifest or no upgrade data counts as having no ram, so the renderer is
    // hidden.
    const bool has = ship->manifest && ship->manifest->upgrade && ship->manifest->upgrade->Has(ToInt(eUpgrade::ram));
    r->SetEnabled(has);
}

void Ram::Update() {
    if (!ready_ || Time::time() < time) return;
    Check();
    time = Time::time() + checkPeriod;
}
