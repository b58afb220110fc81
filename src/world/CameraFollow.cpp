/*
 * Moves a camera behind its target and turns gestures into zoom, yaw and pitch. Start places it
 * and sets the pitch; Update then applies zoom, drag and following in that order. After Start and
 * after each drag the view direction is reduced to one of four ground axes and sent to the target
 * as an "UpdateDir" message, which the target may leave unhandled.
 */
#include "world/CameraFollow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "ui/MUI_Input.h"

namespace {
constexpr float startPitch = 40;
constexpr float pitchMin = 10, pitchMax = 60;
constexpr float zoomMin = 1, zoomMax = 3;
constexpr float yawPerScreen = 150, pitchPerScreen = 100;
constexpr float followRate = 3;
// Just above the sine of 45 degrees (about 0.707), so an exact diagonal falls to the z axis.
constexpr float axisLimit = 0.71f;
}  // namespace

void CameraFollow::Describe(TypeBuilder<CameraFollow>& type) {
    type.Field("target", &CameraFollow::target).Field("offset", &CameraFollow::offset).Field("zoom", &CameraFollow::zoom);
}
REGISTER_COMPONENT(CameraFollow, Component)

Vector3 CameraFollow::AxisFor(const Vector3& forward, const Vector3& right) {
    // Dropping y before normalizing keeps pitch out of the choice; otherwise a steep view would
    // shorten x and miss the limit.
    const Vector3 f = Vector3{forward.x, 0, forward.z}.normalized();
    if (f.x > axisLimit) return Vector3{1, 0, 0};
    if (f.x < -axisLimit) return Vector3{-1, 0, 0};
    return right.x > 0 ? Vector3{0, 0, 1} : Vector3{0, 0, -1};
}

void CameraFollow::ChooseDirection() {
    dir = AxisFor(transform()->forward(), transform()->right());
    if (target) target->gameObject()->SendMessage("UpdateDir", dir, SendMessageOptions::DontRequireReceiver);
}

void CameraFollow::Start() {
    if (target) transform()->SetPosition(target->position() + offset);
    Vector3 e = transform()->localEulerAngles();
    e.x = startPitch;
    transform()->SetLocalEulerAngles(e);
    ChooseDirection();
}

void CameraFollow::Update() {
    if (MUI_Input::zoom) {
        zoom = std::clamp(zoom - MUI_Input::zoomVal, zoomMin, zoomMax);
        transform()->SetLocalScale(Vector3{zoom, zoom, zoom});
    }
    if (MUI_Input::drag) {
        const float h = static_cast<float>(std::max(1, Screen::height()));
        transform()->Rotate(Vector3::up, MUI_Input::vDrag.x * yawPerScreen / h, Space::World);
        Vector3 e = transform()->localEulerAngles();
        // Angles above 180 become negative so the clamp works: 350 turns into -10 and is held at
        // 10, whereas 350 itself would jump to 60.
        const float pitch = e.x > 180 ? e.x - 360 : e.x;
        e.x = std::clamp(pitch - MUI_Input::vDrag.y * pitchPerScreen / h, pitchMin, pitchMax);
        transform()->SetLocalEulerAngles(e);
        ChooseDirection();
    }
    if (target) {
        const Vector3 goal = target->position() + offset;
        const Vector3 p = transform()->position();
        // Covers a share of the remaining distance each frame, 6% at 0.02 seconds. Capping the
        // share at 1 stops a frame longer than a third of a second from overshooting the goal.
        transform()->SetPosition(p + (goal - p) * std::clamp(Time::deltaTime() * followRate, 0.0f, 1.0f));
    }
}
