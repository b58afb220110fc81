#include "looks/Seagull.h"

#include "looks/Weather.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Animation.h"
#include "looks/LooksRandom.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"

namespace {
// Storm level above which the seagulls keep away; the night's last and first hours.
constexpr float stormyWeather = 0.5f;
constexpr int lastNightHour = 4;
constexpr int firstNightHour = 22;
// The height they leave at when they keep away.
constexpr float awayHeight = 200;
// Climb and sink rates, units per second, and how far below the target it may be.
constexpr float climbRate = 10;
constexpr float sinkRate = 5;
constexpr float climbBelow = 3;
// Units along the diagonal per step of the target draw.
constexpr float targetStep = 5;
// How far behind the bird the target lies without a ship.
constexpr float behindDistance = 300;
}  // namespace

void Seagull::Describe(TypeBuilder<Seagull>& type) { type.Field("speed", &Seagull::speed); }
REGISTER_COMPONENT(Seagull, Component)
REGISTER_TEST_RESET(Seagull)

bool Seagull::CantFly() {
    return !CanFly() || Weather::storm > stormyWeather || Player::hour <= lastNightHour ||
           Player::hour >= firstNightHour;
}

float Seagull::TurnRate(const Vector3& forward, const Vector3& position, const Vector3& target) {
    Vector3 d{position.x - target.x, 0, position.z - target.z};
    const float length = d.magnitude();
    d = length < 0.00001f ? Vector3{} : d / length;
    return -90 * Vector3::Dot(forward, d);
}

void Seagull::Awake() { anim = GetComponent<Animation>(); }

void Seagull::Start() {
    speed = LooksRandom::Range(18.0f, 25.0f);
    lastPos = transform()->position();
    tPos = lastPos;
}

void Seagull::GenerateNewTargetPos() {
    Transform* t = transform();
    if (Ship* ship = ShipControl::GetShip()) {
        const float r = static_cast<float>(LooksRandom::Range(-30, 30)) * targetStep;
        tPos = ship->transform()->position() + Vector3{r, 0, r};
    } else {
        tPos = t->position() - t->forward() * behindDistance;
    }
    tPos.y = CantFly() ? awayHeight : static_cast<float>(LooksRandom::Range(10, 30));
}

void Seagull::Update() {
    Transform* t = transform();
    const float dt = Time::deltaTime();
    Vector3 p = t->position();
    // Moved from outside (the world was re-centred): the target moves with the bird.
    if ((p - lastPos).sqrMagnitude() >= 1e-10f) {
        tPos.x += p.x - lastPos.x;
        tPos.z += p.z - lastPos.z;
    }
    t->Rotate(Vector3{0, 1, 0}, dt * TurnRate(t->forward(), p, tPos), Space::World);
    t->SetPosition(p - t->right() * (speed * dt));
    p = t->position();
    if (p.y < tPos.y - climbBelow) p.y += climbRate * dt;
    else if (p.y > tPos.y) p.y -= sinkRate * dt;
    t->SetPosition(p);
    lastPos = p;
    if (Time::time() < time) return;
    GenerateNewTargetPos();
    // Wing beats for 2 to 4 s, then a glide of 5 to 8 s.
    if (anim) anim->Play(gliding ? "SeagullWingsBeat_ANIM" : "SeagullFly_ANIM");
    time = Time::time() + static_cast<float>(gliding ? LooksRandom::Range(2, 5) : LooksRandom::Range(5, 9));
    gliding = !gliding;
}
