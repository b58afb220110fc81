/*
 * Turns the on-screen steering wheel and passes its angle on as the active ship's rudder. Each
 * frame Update lets one source change the shared angle: a held arrow first, then tilt, then touch,
 * mouse and keys together. The KeepLeft and KeepRight messages only set flags and colours, and the
 * turning follows in Update.
 */
#include "looks/koloSterowe.h"

#include <algorithm>

#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "frame/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/Ray.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"

namespace {
// How far a touch ray reaches for the wheel.
constexpr float touchRayLength = 10;
// Fractions of the remaining angle per second: an arrow, tilt, the return to centre.
constexpr float arrowRate = 5;
constexpr float tiltRate = 2;
constexpr float centreRate = 3;
// Degrees per second a steering key turns the wheel.
constexpr float keyRate = 80;

float Fraction(float rate) { return std::min(std::max(rate * Time::deltaTime(), 0.0f), 1.0f); }
}  // namespace

void koloSterowe::Describe(TypeBuilder<koloSterowe>& type) {
    type.Field("pCamera", &koloSterowe::pCamera)
        .Field("kolo", &koloSterowe::kolo)
        .Field("matGreenArrow", &koloSterowe::matGreenArrow)
        .Field("matGrayArrow", &koloSterowe::matGrayArrow)
        .Field("arrows", &koloSterowe::arrows)
        .Field("accelerometer", &koloSterowe::accelerometer)
        .Message("KeepLeft", &koloSterowe::KeepLeft)
        .Message("KeepRight", &koloSterowe::KeepRight);
}
REGISTER_COMPONENT(koloSterowe, Component)
REGISTER_TEST_RESET(koloSterowe)

bool koloSterowe::TiltPossible() {
    return Platform::mobile && !Platform::google_4_PC() &&
           !(Platform::google_ChromeOS() && !Platform::ChromeOS_keyboard_folded());
}

void koloSterowe::Start() {
    if (kolo) point = kolo->position() + Vector3{0, 1, 0};
}

void koloSterowe::OnEnable() {
    instance = this;
    ShowArrowsAndTilt();
}

void koloSterowe::OnDisable() {
    // Another wheel may have registered itself since, and its entry must stay.
    if (instance.get() == this) instance = nullptr;
}

void koloSterowe::ShowArrowsAndTilt() {
    const bool buttons = MUI_data::Get(eCheck::wheelControlButtons);
    for (const Ref<MeshRenderer>& a : arrows)
        if (a) a->gameObject()->SetActive(buttons);
    if (accelerometer) accelerometer->SetActive(TiltPossible() && buttons);
}

void koloSterowe::ColorArrows() {
    // The first arrow shows left and the second right.
    const bool on[2] = {left, right};
    for (size_t i = 0; i < arrows.size() && i < 2; ++i) {
        const std::shared_ptr<Material>& m = on[i] ? matGreenArrow : matGrayArrow;
        if (arrows[i] && m) arrows[i]->SetSharedMaterial(m);
    }
}

void koloSterowe::KeepRight() {
    // While either side is held, a press only lets go: pressing right with left held returns to
    // neutral, and a second press then holds right.
    if (left || right) left = right = false;
    else right = true;
    ColorArrows();
}

void koloSterowe::KeepLeft() {
    if (left || right) left = right = false;
    else left = true;
    ColorArrows();
}

bool koloSterowe::FindPoint() {
    hasPoint = false;
    if (!pCamera || !kolo) return false;
    auto hits = [&](const Vector3& screen) {
        RaycastHit hit;
        if (!Physics::Raycast(pCamera->ScreenPointToRay(screen), hit, touchRayLength, Physics::AllLayers)) return false;
        // The ray reports a single hit, so a collider in front of the wheel blocks the grab.
        if (hit.transform() != kolo.get()) return false;
        point = hit.point;
        hasPoint = true;
        return true;
    };
    for (const Touch& touch : Input::touches())
        if (hits(Vector3{touch.position.x, touch.position.y, 0})) return true;
    if (Input::GetMouseButton(0)) return hits(Input::mousePosition());
    return false;
}

void koloSterowe::TouchMouseAndKeys() {
    if (!FindPoint()) {
        drag = false;
    } else if (!drag) {
        // The first frame of a grab only records where it began, so the wheel does not jump to the
        // finger.
        startPoint = point;
        drag = true;
    } else {
        const Vector3 centre = kolo->position();
        const Vector3 s = startPoint - centre, p = point - centre;
        // Vector3::Angle has no sign, so the z part of the cross product gives the direction. From
        // s = (1, 0) to p = (0, 1) it is 1, and the angle grows by 90 degrees, up to maxAngle.
        const float b = Vector3::Angle(s, p);
        if (s.x * p.y - s.y * p.x > 0) angle = std::min(angle + b, maxAngle);
        else angle = std::max(angle - b, -maxAngle);
        // The next frame measures from here, so each frame adds only its own movement.
        startPoint = point;
    }
    if (KeyboardShortcuts::GetKey(KbdShortcut::SteerLeft)) {
        // Marks the wheel as held, which keeps the return to centre below from pulling against the
        // key.
        drag = true;
        angle = std::min(angle + keyRate * Time::deltaTime(), maxAngle);
    }
    if (KeyboardShortcuts::GetKey(KbdShortcut::SteerRight)) {
        drag = true;
        angle = std::max(angle - keyRate * Time::deltaTime(), -maxAngle);
    } else if (!drag) {
        angle += Fraction(centreRate) * (0 - angle);
    }
}

void koloSterowe::Update() {
    // The keyboard can be folded or unfolded during play, which changes whether tilt is possible.
    if (Platform::google_ChromeOS()) ShowArrowsAndTilt();
    const bool tilt = TiltPossible() && MUI_data::Get(eCheck::controlAcc);
    // A one-time request, handled before the early returns so that held arrows are released even
    // while input is locked.
    if (setIsInTown) {
        setIsInTown = false;
        if (left || right) {
            left = right = false;
            ColorArrows();
        }
    }
    if (LockGameInput::IsLockedInputKeys() || Player::IsInTown()) return;
    // Hidden by the settings, the wheel leaves the rudder to the keyboard's own steering.
    if (!ShipControl::IsShowSteeringWheel()) return;
    if (right) {
        angle += Fraction(arrowRate) * (-maxAngle - angle);
    } else if (left) {
        angle += Fraction(arrowRate) * (maxAngle - angle);
    } else if (tilt) {
        const float x = Input::acceleration().x;
        // At sensitivity 1, an x of 0.125 asks for half of maxAngle and 0.25 or more for all of
        // it, with the sign reversed because negative angles steer right.
        const float target = -maxAngle * std::clamp(4 * x * MUI_data::GetAccelerometerSensitivity(), -1.0f, 1.0f);
        angle += Fraction(tiltRate) * (target - angle);
    } else {
        TouchMouseAndKeys();
    }
    if (kolo) {
        Vector3 e = kolo->localEulerAngles();
        e.z = angle;
        kolo->SetLocalEulerAngles(e);
    }
    if (Ship* ship = ShipControl::GetShip()) ship->SetStern(RudderOf(angle));
}
