/*
 * Casts a ray for each finger, or for the held mouse when no finger is down, until one hits this
 * widget.
 */
#include "ui/MUI_Continous.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "ui/MUI_Input.h"

REGISTER_COMPONENT(MUI_Continous, Component)

void MUI_Continous::Update() {
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        for (const Touch& t : touches)
            if (Test(t.position)) return;
        // Fingers rule out the mouse, so a frame sends at most one Click.
        return;
    }
    if (Input::GetMouseButton(0)) {
        Vector3 m = Input::mousePosition();
        Test({m.x, m.y});
    }
}

bool MUI_Continous::Test(const Vector2& point) {
    Camera* ui = MUI_Input::GetCamera();
    if (!ui) return true;
    RaycastHit hit;
    if (!Physics::Raycast(ui->ScreenPointToRay(Vector3(point.x, point.y, 0)), hit, 100,
                          MUI_Input::GetMUIlayerMask()))
        return false;
    // The ray reports the nearest widget, so one lying in front blocks this one.
    if (hit.gameObject() != gameObject()) return false;
    gameObject()->SendMessage("Click");
    // MUI_Input takes one off per frame and zooms only from 0, so renewing it keeps zoom off
    // during the hold.
    MUI_Input::blockZoom = 2;
    return true;
}
