#include "looks/Weather.h"

#include <algorithm>
#include <cmath>

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/eCaptain.h"

namespace {
// Frames the weather waits at start before the wind begins to change.
constexpr int startFrames = 9;
// Seconds between changes: alone, and in a match.
constexpr float changeEvery = 30;
constexpr float matchChangeEvery = 60;
// The largest match change in seconds either way, and the match generator's top value.
constexpr float matchChangeRange = 15;
constexpr float matchRandTop = 32767;
}  // namespace

void Weather::Describe(TypeBuilder<Weather>& type) { type.Field("change", &Weather::change); }
REGISTER_COMPONENT(Weather, Component)

void Weather::Awake() {
    windDir = Vector3{0, 0, 1};
    instance = this;
    change = 2;
    windAngle = 0;
    transform()->Rotate(Vector3::up, float(Random::Range(-30, 30)), Space::World);
    TakeWindFromObject();
}

void Weather::Start() {
    StartCoroutine(ChangeWind());
}

void Weather::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void Weather::TakeWindFromObject() {
    windDir = transform()->forward();
    windAngle = transform()->eulerAngles().y;
}

void Weather::Update() {
    if (change == 0) return;
    // A change of c seconds turns the wind by turnRate × c degrees, the last frame only by
    // what is left of it.
    const float dt = std::max(Time::deltaTime(), 0.0f);
    const float step = change > 0 ? std::min(dt, change) : std::max(-dt, change);
    change -= step;
    transform()->Rotate(Vector3::up, turnRate * step, Space::World);
    TakeWindFromObject();
}

void Weather::SetWindDirection(const Vector3& newDir) {
    if (!instance) return;
    Transform* t = instance->transform();
    t->LookAt(t->position() - newDir);
    instance->TakeWindFromObject();
}

float Weather::ChangeTowardShip(float shipYaw, float angle) {
    float d = std::fmod(shipYaw - angle, 360.0f);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    // Seconds at the turning rate, not degrees: so the wind stops at the ship's heading.
    return d / turnRate;
}

float Weather::NextMatchChange(uint32_t& seed) {
    const int32_t v = MultiplayerGame::NextRand(seed);
    return (float(v) / matchRandTop - 0.5f) * 2 * matchChangeRange;
}

Routine Weather::ChangeWind() {
    co_await WaitFrames{startFrames};
    if (MultiplayerGame::instance) {
        uint32_t s = uint32_t(MultiplayerGame::instance->Rand());
        for (;;) {
            co_await WaitForSeconds{matchChangeEvery};
            change = NextMatchChange(s);
        }
    }
    for (;;) {
        Ship* ship = ShipControl::GetShip();
        const bool reader = ship && ship->manifest && ship->manifest->captains &&
                            ship->manifest->captains->HasCaptain(ToInt(eCaptain::Wrenfold));
        if (reader) change = ChangeTowardShip(ship->transform()->eulerAngles().y, windAngle);
        else change = float(Random::Range(-15, 15));
        co_await WaitForSeconds{changeEvery};
    }
}

void Weather::ResetForTests() {
    storm = 0;
    sunDir = Vector3{1, 0, 0};
    sunColor = Color{0, 0, 0, 0};
    windDir = Vector3{1, 0, 0};
    windAngle = 0;
    instance = nullptr;
}

REGISTER_TEST_RESET(Weather)
