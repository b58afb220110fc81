/*
 * Throws a die with the physics engine and reads its face from its orientation once it has come to
 * rest. Awake finds the body and Start records the start position, so both must have run before a
 * throw. readyResult ties the rest together: throwing or shaking clears it, and IsReady fills it
 * when a face can be read.
 */
#include "shop/Dice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float throwSpeed = 10;
constexpr int fullTurnDegrees = 360;

// The faces by the local axis that points up, positive end first.
constexpr int faceUp = 1, faceDown = 6;
constexpr int faceRight = 5, faceLeft = 2;
constexpr int faceForward = 3, faceBack = 4;
}  // namespace

void Dice::Describe(TypeBuilder<Dice>& type) {
    type.Field("max", &Dice::max).Message("Throw", &Dice::Throw).Message("Shake", &Dice::Shake);
}
REGISTER_COMPONENT(Dice, Component)

void Dice::Awake() { rb = gameObject()->GetComponent<Rigidbody>(); }

void Dice::Start() { Init(); }

void Dice::Init() { pos = transform()->position(); }

void Dice::Throw() { ThrowWith(throwSpeed); }

void Dice::ThrowBack() { ThrowWith(-throwSpeed); }

void Dice::ThrowWith(float forwardSpeed) {
    readyResult = -1;
    gameObject()->SetActive(true);
    transform()->SetPosition(pos);
    transform()->SetRotation(Quaternion::Euler(static_cast<float>(Random::Range(0, fullTurnDegrees)),
                                               static_cast<float>(Random::Range(0, fullTurnDegrees)),
                                               static_cast<float>(Random::Range(0, fullTurnDegrees))));
    const float u = Random::Range(-0.4f, 0.0f);
    const int k = Random::Range(-3, 3);
    if (rb) rb->SetVelocity({2 * u, 2.0f * k, forwardSpeed});
}

void Dice::Shake() {
    // A held die is inactive during the second throw, so it keeps its face here.
    if (!gameObject()->activeInHierarchy()) return;
    readyResult = -1;
    const float u = Random::Range(-0.5f, 0.5f);
    const float v = Random::Range(-0.5f, 0.5f);
    if (rb) rb->SetVelocity({u, 1, v});
}

int Dice::Result() const {
    if (readyResult > 0) return readyResult;
    const Transform* t = transform();
    // With max at 0.97 an axis may lean about 14 degrees from the vertical; a die propped at 45
    // degrees gives about 0.71 and reads 0.
    const auto read = [this](float d, int positive, int negative) { return d >= max ? positive : d <= -max ? negative : 0; };
    if (int face = read(Vector3::Dot(t->up(), Vector3::up), faceUp, faceDown)) return face;
    if (int face = read(Vector3::Dot(t->right(), Vector3::up), faceRight, faceLeft)) return face;
    return read(Vector3::Dot(t->forward(), Vector3::up), faceForward, faceBack);
}

bool Dice::IsReady() {
    if (readyResult > 0) return true;
    // Speed comes first because a tumbling die passes through readable faces. At rest on an edge
    // it stays not ready, which lets the caller shake it.
    if (rb && rb->velocity().magnitude() > restSpeed) return false;
    const int r = Result();
    if (r <= 0) return false;
    readyResult = r;
    return true;
}
