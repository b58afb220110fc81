#include "ui/MUI_Input.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "ui/MUI_ClippedScroll.h"
#include "ui/MUI_ClippedScroll_Bar.h"
#include "ui/MUI_Continous.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_SliderVertical.h"
#include "ui/MUI_data.h"

namespace {

// The game's layer settings: layer 8 holds the widgets. Named at process start, as the
// engine's project settings would be.
[[maybe_unused]] const bool muiLayerNamed = LayerMask::SetLayerName(MUI_Input::layerMUI, "MUI");

// How far the UI ray and the game ray reach, in world units.
constexpr float uiRayLength = 100;
constexpr float gameRayLength = 500;
// A press that has travelled this share of the screen height is cancelled.
constexpr float dragCancelShare = 0.05f;
// Wheel notches (the axis reads 0.1 per notch) to zoom, before the sensitivity.
constexpr float wheelZoom = 2.5f;
// Pinch: change of the fingers' distance per screen height to zoom.
constexpr float pinchZoom = 50;

void Send(GameObject* go, const char* message) {
    if (go) go->SendMessage(message, {}, SendMessageOptions::DontRequireReceiver);
}

bool Began(const Touch& t) { return t.phase == TouchPhase::Began; }
bool Ended(const Touch& t) { return t.phase == TouchPhase::Ended; }

Vector2 MousePoint() {
    Vector3 m = Input::mousePosition();
    return {m.x, m.y};
}

}  // namespace

void MUI_Input::Describe(TypeBuilder<MUI_Input>& type) {
    type.Field("initLayers", &MUI_Input::initLayers).Field("cam", &MUI_Input::cam).Order(-100);
}
REGISTER_COMPONENT(MUI_Input, Component)

Camera* MUI_Input::GetCamera() { return pCamera.get(); }

void MUI_Input::SetCamera(Camera* camera) { pCamera2 = camera ? camera : pCamera.get(); }

void MUI_Input::AddLayer(const std::string& layerName) {
    const int layer = LayerMask::NameToLayer(layerName);
    if (layer >= 0) layerMask |= 1 << layer;
}

void MUI_Input::RemoveLayer(const std::string& layerName) {
    const int layer = LayerMask::NameToLayer(layerName);
    if (layer >= 0 && (layerMask & (1 << layer))) layerMask &= ~(1 << layer);
}

bool MUI_Input::IsDraggingItem() {
    if (moveSlider || moveScrollbar) return true;
    return drag && MUI_ClippedScroll::GetActiveScroll(dragStart) != nullptr;
}

void MUI_Input::Awake() {
    MUIlayerMask = LayerMask::GetMask({"MUI"});
    pCamera = GetComponent<Camera>();
    pCamera2 = pCamera.get();
    for (const std::string& name : initLayers) AddLayer(name);
    if (cam) SetCamera(cam.get());
}

void MUI_Input::Update() {
    hitObject = nullptr;
    lastUpdateClickDown = false;

    // A second finger cancels the press, unless a press-and-hold widget holds zoom off.
    if (Input::touchCount() >= 2 && MUIObject && blockZoom == 0) {
        Send(MUIObject.get(), "Up");
        MUIObject = nullptr;
    }

    UpdateZoom();
    if (zoom) return;  // a zoom frame handles no drag, slider move, press or release
    UpdateDrag();

    if (moveSlider && drag) {
        tapPos = MousePoint();
        CastUiRay(Cast::Move);
    }

    const auto& touches = Input::touches();
    // The press of this frame: the mouse when no finger is down, else the first finger
    // that went down in this frame.
    bool pressed = false;
    if (touches.empty()) {
        if (Input::GetMouseButtonDown(0)) {
            pressed = true;
            tapPos = MousePoint();
        }
    } else {
        for (const Touch& t : touches)
            if (Began(t)) {
                pressed = true;
                tapPos = t.position;
                break;
            }
    }
    if (pressed) {
        lastUpdateClickDown = true;
        CastUiRay(Cast::Press);
        return;
    }
    // The release: the mouse button first (even with fingers down), else the first finger
    // lifted in this frame. A cancelled touch is no release.
    bool released = false;
    if (Input::GetMouseButtonUp(0)) {
        released = true;
        tapPos = MousePoint();
    } else {
        for (const Touch& t : touches)
            if (Ended(t)) {
                released = true;
                tapPos = t.position;
                break;
            }
    }
    if (released) {
        moveSlider = false;
        moveScrollbar = false;
        CastUiRay(Cast::Release);
    }
}

void MUI_Input::UpdateZoom() {
    zoom = false;
    if (blockZoom > 0) {
        --blockZoom;
        return;
    }
    zoomVal = Input::GetAxis("Mouse ScrollWheel") * wheelZoom * MUI_data::GetZoomSensitivity();
    // Over a list that can scroll, the wheel scrolls the list instead.
    if (zoomVal != 0 && MUI_ClippedScroll::GetActiveScroll(MousePoint())) zoomVal = 0;
    if (std::fabs(zoomVal) > 0.1f) {
        zoom = true;
        return;
    }
    const auto& touches = Input::touches();
    if (touches.size() == 2 && touches[0].phase == TouchPhase::Moved &&
        touches[1].phase == TouchPhase::Moved) {
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        const float d1 = Vector2::Distance(a.position, b.position);
        const float d0 = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
        zoomVal = (d1 - d0) * pinchZoom / static_cast<float>(Screen::height()) *
                  MUI_data::GetZoomSensitivity();
        zoom = true;
    }
}

void MUI_Input::UpdateDrag() {
    drag = false;
    const auto& touches = Input::touches();
    if (touches.size() == 1 && Began(touches[0])) {
        dragStart = touches[0].position;
        dragDistance = 0;
        return;
    }
    if (touches.size() >= 2) {
        dragStart.x = -1;
        dragDistance = 0;
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        dragStart = MousePoint();
        dragDistance = 0;
    } else if (touches.size() == 1 && touches[0].phase == TouchPhase::Moved && dragStart.x >= 0) {
        vDrag = touches[0].position - dragStart;
        dragDistance += vDrag.magnitude();
        dragStart = touches[0].position;
        drag = true;
    } else if (touches.empty() && Input::GetMouseButton(0) && dragStart.x >= 0) {
        const Vector2 mouse = MousePoint();
        vDrag = mouse - dragStart;
        dragStart = mouse;
        // While a list scrolls by drags, a pixel of jitter is no drag.
        const float threshold =
            MUI_Scroll::IsAnyScrollActive() && !moveSlider && !moveScrollbar ? 1.0f : 0.0f;
        if (vDrag.sqrMagnitude() > threshold) {
            drag = true;
            dragDistance += vDrag.magnitude();
        }
    }
    if (dragDistance / static_cast<float>(Screen::height()) > dragCancelShare) {
        // Sliders and scrollbar knobs keep their press for the whole drag.
        if (MUIObject && !moveSlider && !moveScrollbar) {
            Send(MUIObject.get(), "Up");
            MUIObject = nullptr;
        }
        dragDistance = 0;
    }
}

void MUI_Input::CastUiRay(Cast mode) {
    if (mode == Cast::Release && MUIObject) Send(MUIObject.get(), "Up");
    Camera* ui = pCamera.get();
    if (!ui) return;
    const Vector3 screenPoint(tapPos.x, tapPos.y, 0);
    const Ray ray = ui->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, uiRayLength, MUIlayerMask)) {
        GameObject* go = hit.gameObject();
        // A press-and-hold widget dispatches itself.
        if (go->GetComponent<MUI_Continous>()) return;
        switch (mode) {
        case Cast::Press:
            if (MUIObject) Send(MUIObject.get(), "Up");
            MUIObject = go;
            moveSlider = go->GetComponent<MUI_Slider>() || go->GetComponent<MUI_SliderVertical>();
            moveScrollbar = go->GetComponent<MUI_ClippedScroll_Bar>() != nullptr;
            hitPointMUI = hit.point;
            Send(go, "Down");
            break;
        case Cast::Move:
            if (MUIObject) {
                hitPointMUI = hit.point;
                Send(MUIObject.get(), "MoveSlider");
            }
            break;
        case Cast::Release:
            if (MUIObject.get() == go) {
                hitPointMUI = hit.point;
                Send(go, "Click");
            }
            MUIObject = nullptr;
            break;
        }
        return;
    }
    if (mode == Cast::Press && layerMask > 0) {
        Camera* game = pCamera2.get();
        const Ray gameRay = game && game != ui ? game->ScreenPointToRay(screenPoint) : ray;
        RaycastHit gameHit;
        if (Physics::Raycast(gameRay, gameHit, gameRayLength, layerMask)) {
            hitObject = gameHit.gameObject();
            hitPoint = gameHit.point;
        }
    } else if (mode == Cast::Release) {
        MUIObject = nullptr;
    }
}

void MUI_Input::ResetForTests() {
    backKeyCode = KeyCode::Escape;
    drag = false;
    dragStart = {-1, -1};
    vDrag = {};
    moveSlider = false;
    moveScrollbar = false;
    zoom = false;
    zoomVal = 0;
    hitPointMUI = {};
    hitPoint = {};
    hitObject = nullptr;
    layerMask = 0;
    MUIObject = nullptr;
    blockZoom = 0;
    pCamera = nullptr;
    pCamera2 = nullptr;
    lastUpdateClickDown = false;
    MUIlayerMask = 0;
}

REGISTER_TEST_RESET(MUI_Input)
