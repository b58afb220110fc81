/*
 * Lets a widget be pressed with a second or later finger: Update follows the newest touch and
 * sends "Down", "Up" and "Click" to its own object, using Hits to test what lies under the finger.
 */
#include "ui/MUI_MultiTouchClick.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "ui/MUI_Input.h"

void MUI_MultiTouchClick::Describe(TypeBuilder<MUI_MultiTouchClick>&) {}
REGISTER_COMPONENT(MUI_MultiTouchClick, Component)

namespace {
void Send(GameObject* go, const char* message) {
    go->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}
}  // namespace

// Without a UI camera every point counts as a hit; otherwise this object must be the first one the
// ray meets within 100 units on the widget layer.
bool MUI_MultiTouchClick::Hits(const Vector2& point) const {
    Camera* cam = MUI_Input::GetCamera();
    if (!cam) return true;
    RaycastHit hit;
    return Physics::Raycast(cam->ScreenPointToRay(Vector3(point.x, point.y, 0)), hit, 100,
                            MUI_Input::GetMUIlayerMask()) &&
           hit.gameObject() == gameObject();
}

void MUI_MultiTouchClick::Update() {
    const auto& touches = Input::touches();
    const int count = static_cast<int>(touches.size());
    if (count > 1) {
        const Touch& newest = touches.back();
        if (newest.phase == TouchPhase::Began && downClickIdx < 0) {
            if (Hits(newest.position)) {
                // With two fingers down the index is 1, and the press lasts only while the count
                // stays at index + 1.
                downClickIdx = count - 1;
                Send(gameObject(), "Down");
            }
        } else if (newest.phase == TouchPhase::Ended && downClickIdx >= 0) {
            Send(gameObject(), "Up");
            if (Hits(newest.position)) Send(gameObject(), "Click");
            downClickIdx = -1;
        }
    }
    // Another finger came or went: the press is over.
    if (downClickIdx >= 0 && count != downClickIdx + 1) {
        Send(gameObject(), "Up");
        downClickIdx = -1;
    }
}
