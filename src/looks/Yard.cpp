/*
 * Turns a yard about its local y axis by the part of the wind that blows along the yard's right
 * axis, within a limit. StartUp picks speed and limit from sailType and varies them at random;
 * Update then adds up the swing in turn.
 */
#include "looks/Yard.h"

#include <algorithm>

#include "looks/RigElement.h"
#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"

namespace {
// Swing rates and largest angles: square and trapezoid yards, gaff and junk booms.
constexpr float squareSpeed = 20, squareMaxAngle = 25;
constexpr float boomSpeed = 90, boomMaxAngle = 35;
// A yard swings at rest this long after start.
constexpr float restSeconds = 0.5f;

bool Square(SailType t) { return t == SailType::square || t == SailType::trapez; }
bool Boom(SailType t) { return t == SailType::gafel || t == SailType::jonk; }
}  // namespace

void Yard::Describe(TypeBuilder<Yard>& type) {
    type.Field("sailType", &Yard::sailType).Field("speed", &Yard::speed).Field("maxAngle", &Yard::maxAngle);
}
REGISTER_COMPONENT(Yard, Component)

void Yard::Start() { StartCoroutine(StartUp()); }

Routine Yard::StartUp() {
    if (Square(sailType)) {
        speed = squareSpeed;
        maxAngle = squareMaxAngle;
        // The bowsprit's yards stay square to the ship.
        const RigElement* rig = GetComponent<RigElement>();
        if (rig && rig->segment == RigSegment::bow) {
            // The return matters as well: it ends the routine before the waiting and the later
            // write to speed.
            Object::Destroy(this);
            co_return;
        }
    } else if (Boom(sailType)) {
        speed = boomSpeed;
        maxAngle = boomMaxAngle;
    }
    // The spread keeps yards from swinging in step: a square yard gets a speed of 16 to 24 and a
    // limit of 23.75 to 26.25 degrees.
    const float targetSpeed = speed * Random::Range(0.8f, 1.2f);
    maxAngle *= Random::Range(0.95f, 1.05f);
    // With speed at 0, Update adds nothing to turn during the wait.
    speed = 0;
    co_await WaitForSeconds{restSeconds};
    speed = targetSpeed;
}

void Yard::Update() {
    Transform* t = transform();
    const float s = Vector3::Dot(t->right(), Weather::windDir) * Time::deltaTime() * speed;
    if (Square(sailType)) turn += s;
    else if (Boom(sailType)) turn -= s;
    else return;
    // The swing is kept in turn and not read back from the transform, so the clamp works on signed
    // degrees.
    turn = std::clamp(turn, -maxAngle, maxAngle);
    const Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles(Vector3{e.x, turn, e.z});
}
