// The game camera's frame: the per-frame update (zoom keys, the floating origin, the palm
// light, spyglass drags and drag tracking) and the after-update step that places the camera
// for the view of this frame. The view is chosen anew every step from `town`, the
// free-camera switch, `spyglass`, `topView`, the zoom against the first-person threshold
// and the observer state; nothing else remembers it.
#include <algorithm>
#include <cmath>

#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "quests/eSideQuestsGiver.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Screen.h"
#include "ui/MUI_data.h"
#include "ui/eCheckNotSaved.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// An exact test, because vStartDrag uses (0, 0) to mean that no drag has begun.
bool IsZero(const Vector2& v) { return v.x == 0 && v.y == 0; }

// At least 1, since the sizes are used as divisors.
float ScreenWidth() { return static_cast<float>(std::max(1, MUI_Screen::width())); }
float ScreenHeight() { return static_cast<float>(std::max(1, MUI_Screen::height())); }

// Degrees of turn per pixel of drag.
float DegreesPerPixel() { return 100.0f / ScreenHeight(); }

bool CameraLocked() { return LockGameInput::IsLockedCamera(); }

void SetLocalPitch(Transform* node, float pitch) {
    const Vector3 e = node->localEulerAngles();
    node->SetLocalEulerAngles(Vector3(pitch, e.y, e.z));
}

void SetLocalYaw(Transform* node, float yaw) {
    const Vector3 e = node->localEulerAngles();
    node->SetLocalEulerAngles(Vector3(e.x, yaw, e.z));
}

// The pitch p of a node in 0..360: p in (180, up) becomes up (looking up at most 360 − up
// degrees), p below 180 and above down becomes down.
void ClampLocalPitch(Transform* node, float up, float down) {
    float p = node->localEulerAngles().x;
    // With up = 340 and down = 20, a pitch of 300 (60° up) becomes 340 and 45 becomes 20, while
    // 350 and 10 pass unchanged.
    if (p > 180 && p < up) p = up;
    if (p < 180 && p > down) p = down;
    SetLocalPitch(node, p);
}

Vector3 Horizontal(Vector3 v) {
    // Dropping the height before normalising gives a steeply tilted direction the same length as a
    // level one.
    v.y = 0;
    return v.normalized();
}

}  // namespace

// ---- Per-frame update ----------------------------------------------------------------------

void CameraMovement::Update() {
    // Keys are fed into MUI_Input first, so the views in this frame's LateUpdate see them like any
    // other zoom input.
    ReadZoomKeys();
    if (initialLookAt) StartCoroutine(InitialLookAt());
    // This tests the position the last LateUpdate left, and the shift is complete before this
    // frame's view is placed.
    ResetWorldToZero();
    UpdatePalmLight();
    if (!HasTopView()) topView = false;
    // A drag taken by the spyglass must not also be tracked for the other views.
    if (SpyglassDrag()) return;
    TrackDrag();
}

void CameraMovement::ReadZoomKeys() {
    if (!moveEnabled || CameraLocked() || topView) return;
    // Unscaled time keeps the keys working while the game is paused. At the default speed and a
    // sensitivity of 1, a frame of 1/60 s adds 0.125, which the orbit view turns into 0.025 of
    // zoom.
    const float step = kbdZoomSpeed * MUI_data::GetZoomSensitivity() * Time::unscaledDeltaTime();
    if (KeyboardShortcuts::GetKey(KbdShortcut::ZoomIn)) {
        MUI_Input::zoomVal += step;
        // The views read zoomVal only while this flag is set.
        MUI_Input::zoom = true;
    } else if (KeyboardShortcuts::GetKey(KbdShortcut::ZoomOut)) {
        MUI_Input::zoomVal -= step;
        MUI_Input::zoom = true;
    }
}

void CameraMovement::UpdatePalmLight() {
    const Vector3 r = transform()->right();
    Shader::SetGlobalVector("_CameraRight", Vector4(r.x, r.y, r.z, 0));
    const Vector3 f = Horizontal(transform()->forward());
    // Maps the dot product from -1..1 to 0..1: for a level sunDir, looking along it gives 1,
    // across it 0.5 and against it 0.
    const float s = Vector3::Dot(Weather::sunDir, f) * 0.5f + 0.5f;
    Shader::SetGlobalColor("_PalmLight", RenderSettings::ambientLight() + Weather::sunColor * s);
}

bool CameraMovement::SpyglassDrag() {
    if (!spyglass || !MUI_Input::drag || MUI_Input::moveSlider) return false;
    Transform* cam = transform();
    // A drag as long as the screen is high turns three times the field of view: 180° at 60°, but
    // only 9° at 3°, so aiming stays fine at high magnification.
    const float f = 3 * (myCamera ? myCamera->fieldOfView() : 60.0f);
    const float h = ScreenHeight();
    // Both axes are divided by the height, so a pixel turns the view equally far either way.
    cam->Rotate(Vector3::up, MUI_Input::vDrag.x / h * f, Space::Self);
    cam->Rotate(Vector3::right, -MUI_Input::vDrag.y / h * f, Space::Self);
    // At most 20° up; at most 20° down (30° in the top view).
    ClampLocalPitch(cam, 340, topView ? 30.0f : 20.0f);
    // The direction is the lasting result: SpyglassView rebuilds the camera's rotation from it in
    // every step.
    spyglassDir = cam->forward();
    ShipControl::UpdateLunetaLooker(spyglassDir);
    return true;
}

void CameraMovement::TrackDrag() {
    if (MUI_Input::drag && !MUI_Input::moveSlider) {
        drag = true;
        vDrag = MUI_Input::vDrag;
        // Noted once per drag and then left alone, because Fly chooses what a drag does by where
        // it began.
        if (IsZero(vStartDrag)) vStartDrag = MUI_Input::dragStart;
        return;
    }
    drag = false;
    vDrag = Vector2();
    const std::vector<Touch>& touches = Input::touches();
    if (touches.empty() || MUI_Input::moveSlider) {
        // The start is forgotten only when the button and all fingers are up, so a finger that
        // pauses keeps its drag.
        if (!IsZero(vStartDrag) && !Input::GetMouseButton(0) && Input::touchCount() == 0) vStartDrag = Vector2();
        return;
    }
    // Touches that move outside the HUD's corner strips drag the camera.
    const bool free = MUI_data::GetNS(eCheckNotSaved::freeCamera);
    // On a 1000 by 500 screen touches count left of 950 and above 25; with the free camera, left
    // of 750 and above 150.
    const float a = free ? 0.75f : 0.95f, b = free ? 0.3f : 0.05f;
    for (const Touch& touch : touches) {
        if (touch.phase != TouchPhase::Moved) continue;
        if (!(touch.position.x < a * ScreenWidth() && touch.position.y > b * ScreenHeight())) continue;
        // A touch's movement may span a different time than this frame: 10 pixels over 0.02 s
        // count as 5 in a frame of 0.01 s. Several moving fingers add up. A zero interval adds no
        // movement but still counts as dragging.
        if (touch.deltaTime > 0) vDrag = vDrag + touch.deltaPosition * (Time::unscaledDeltaTime() / touch.deltaTime);
        drag = true;
        if (IsZero(vStartDrag)) vStartDrag = touch.position;
    }
}

Routine CameraMovement::InitialLookAt() {
    if (!initialLookAt) co_return;
    // Cleared before the wait, or Update would start another copy of this routine every frame
    // until a ship exists.
    initialLookAt = false;
    while (ShipControl::GetShip() == nullptr) co_await NextFrame{};
    // Looked up only after the wait, so it uses the area that is current once there is a ship.
    const Location* here = Map::GetLocation(Player::area);
    if (here != nullptr && here->sideQuestsGiverBase == ToInt(eSideQuestsGiver::Ghost) &&
        freeCameraRotator) {
        // Kept equal to the pitch written below, or the first drag would jump back to the old
        // angle.
        view = 0;
        const Vector3 e = freeCameraRotator->localEulerAngles();
        freeCameraRotator->SetLocalEulerAngles(Vector3(0, 123, e.z));
    }
}

// ---- After-update step ---------------------------------------------------------------------

float CameraMovement::FirstPersonThreshold(const Ship* s) { return 0.45f * s->sizeV.z / 35; }

bool CameraMovement::DragTurns() const {
    if (!moveEnabled || CameraLocked()) return false;
    const Vector3 mouse = Input::mousePosition();
    // Blocks only where both limits fail: on a 1000 by 400 screen, x from 750 up together with y
    // up to 100. The pointer's present position is tested in each step.
    return mouse.x < 0.75f * ScreenWidth() || mouse.y > ScreenHeight() / 4;
}

void CameraMovement::SetLens(float fov, float x, float width) {
    // The sky camera gets the same lens, or the sky would not line up with the scene.
    for (Camera* cam : {myCamera.get(), skyCamera.get()}) {
        if (cam == nullptr) continue;
        cam->SetFieldOfView(fov);
        cam->SetRect(Rect(x, 0, width, 1));
    }
}

void CameraMovement::ShowingView(const char* name) {
    // Compares addresses, not text, and keeps the pointer, so callers have to pass string
    // literals; a name built at run time would be logged again and again.
    if (shownView_ == name) return;
    shownView_ = name;
    Log::Info(std::string("Camera view: ") + name);
}

void CameraMovement::LateUpdate() {
    if (spyglassChanged > 0) --spyglassChanged;
    Ship* followed = nullptr;
    Transform* node = nullptr;
    bool observer = false;
    MultiplayerGame* match = MultiplayerGame::instance.get();
    if (match != nullptr && match->IsLocalPlayerObserver()) {
        // With no team-mate to follow, the step ends below and the camera stays where it is.
        followed = match->GetOtherTeamShipToFollow();
        node = followed ? followed->transform() : nullptr;
        observer = true;
    } else {
        followed = ShipControl::GetShip();
        node = ShipControl::GetShipCameraCenter();
    }
    if (followed == nullptr || node == nullptr) return;
    // During a fade the ordinary views carry on, and free flight takes over once it has ended.
    if (MUI_data::GetNS(eCheckNotSaved::freeCamera) && !MUI_Fade::IsFading()) {
        Fly();
        return;
    }
    if (cubemap) {
        Vector3 p = transform()->position();
        // The cubemap follows the camera across the sea at a fixed height.
        p.y = -4;
        cubemap->SetPosition(p);
    }
    // The orbit rig is scene content; without it the step ends here.
    if (!pointsGO || !freeCameraRotator || !freeCameraPos) return;
    // The town view takes precedence over spyglass, top view and zoom. It returns early, as free
    // flight does, so a pending resetLerp waits for the next step that follows a ship.
    if (town) {
        firstPerson = false;
        topView = false;
        TownView();
        return;
    }
    Transform* rotator = freeCameraRotator.get();
    Transform* pivot = pointsGO->transform();
    if (resetLerp == 2) SetLocalYaw(rotator, 0);
    if (resetLerp == 1) SetLocalYaw(rotator, 270);
    follow = node;
    const float dt = Time::deltaTime();
    // The pivot rises with the zoom: 5 units above the node at zoom 1, 10 at zoom 2.
    const Vector3 target = node->position() + Vector3(0, 5 * zoom, 0);
    // With time almost stopped the easing would hardly move, so the pivot goes straight to its
    // target.
    if (Time::timeScale() < 0.1f || resetLerp != 0) {
        pivot->SetPosition(target);
    } else if (dt > 0) {
        const Vector3 at = pivot->position();
        // This is 0 when the pivot is on target; 10 / d2 is then infinite and the clamp makes it
        // 1. That relies on dt being above 0, since zero times infinity is not a number.
        const float d2 = (target - at).sqrMagnitude();
        // Far behind, the pivot closes in at 3 per second; within a few units it snaps.
        const float k = Mathf::Clamp(dt * (10 / d2 + 3), 0.1f, 1.0f);
        // At a dt of 0.02, a gap of 10 units gives 0.062, raised to 0.1; a gap of 1 gives 0.26;
        // below about 0.46 the pivot arrives in one step.
        pivot->SetPosition(at + (target - at) * k);
    }
    // The rotation trails the ship at a rate of about 1 per second, so the orbit view swings round
    // gently after a turn.
    pivot->SetRotation(resetLerp != 0 ? node->rotation() : Quaternion::Lerp(pivot->rotation(), node->rotation(), dt));
    const float b = FirstPersonThreshold(followed);
    // An observer has no first-person view, so the zoom may not fall below the threshold.
    if (observer && zoom < b) zoom = b;
    if (!HasTopView()) topView = false;
    if (resetFirstPerson) {
        resetFirstPerson = false;
        if (firstPerson) {
            // A third of the way from threshold to limit: with b = 0.45 and zoomMax = 2.5 the zoom
            // becomes about 1.13. It has to happen before the view is chosen below, so that the
            // orbit view shows in this same step unless the top view is on.
            zoom = b + (zoomMax - b) / 3;
            rotator->SetLocalScale(Vector3::one * zoom);
        }
    }
    // The spyglass wins over the top view, and the top view over the zoom. A zoom exactly at the
    // threshold still shows the orbit view, and an observer gets that view whatever the flags say.
    if (spyglass && !observer)
        SpyglassView();
    else if (!observer && (zoom < b || topView))
        FirstPersonView(followed, b);
    else
        OrbitView(followed, b, observer);
    resetLerp = 0;
}

void CameraMovement::SpyglassView() {
    Transform* cam = transform();
    // Without an eye point the camera looks from where it already is.
    Vector3 eye = zoomFrom ? zoomFrom->position() : cam->position();
    if (IsTopViewOn()) {
        const Transform* top = ShipControl::GetShip()->topViewPoint.get();
        // The direction is flattened so that looking up or down does not shift the eye;
        // topViewOffset.x then serves as the radius on both axes, and the eye moves on a circle.
        const Vector3 f = Horizontal(spyglassDir.normalized());
        eye = top->position() +
              top->rotation() * Vector3(f.x * topViewOffset.x, topViewOffset.y, f.z * topViewOffset.x);
    }
    cam->SetPosition(eye);
    cam->LookAt(eye + spyglassDir);
    // 60° at zoom 0 down to 3° at zoom 1; a narrower picture on wide screens.
    const float w = ScreenWidth(), h = ScreenHeight();
    // A 1920 by 1080 screen gives 840 / 3840 * 0.8 = 0.175, so the picture covers the middle 65%
    // of the width; a square screen gives 0 and the full width.
    const float g = (w - h) / (2 * w) * 0.8f;
    SetLens(60 - 57 * zoomSpyglass, g, 1 - 2 * g);
    // Applied after the lens is set, so the new magnification shows in the next step. A zoomVal of
    // 1 narrows the field by 5.7°.
    if (MUI_Input::zoom) zoomSpyglass = Mathf::Clamp(zoomSpyglass + MUI_Input::zoomVal * 0.1f, 0.0f, 1.0f);
    ShowingView("spyglass");
}

void CameraMovement::FirstPersonView(Ship* followed, float b) {
    firstPerson = true;
    Transform* cam = transform();
    ShipControl* controls = ShipControl::instance.get();
    // The looker gets the direction left by the previous step, before this step turns the camera.
    if (controls != nullptr) controls->UpdateLooker(cam->forward());
    const float dt = Time::deltaTime();
    // The view turns with the ship.
    cam->Rotate(Vector3::up, followed->turnSpeed * dt, Space::World);
    const bool top = IsTopViewOn();
    if (drag && DragTurns()) {
        const float u = DegreesPerPixel();
        // Yaw about the world's vertical and pitch about the camera's own axis keep the horizon
        // level however long the drag lasts.
        cam->Rotate(Vector3::up, u * vDrag.x, Space::World);
        cam->Rotate(Vector3::right, -u * vDrag.y, Space::Self);
        // At most 70° up; at most 50° down (70° in the top view).
        ClampLocalPitch(cam, 290, top ? 70.0f : 50.0f);
    }
    if (top) {
        // Cannot be null here: IsTopViewOn has just found the ship and its point.
        const Ship* active = ShipControl::GetShip();
        const Transform* point = active->topViewPoint.get();
        // The eye shifts the way the camera looks relative to the ship: an angle of 0 moves it
        // along the point's z axis, 90° along its x axis.
        const float a = Ship::AngleDifference(cam->localEulerAngles().y, active->transform()->localEulerAngles().y) *
                        Mathf::Deg2Rad;
        cam->SetPosition(point->position() + point->rotation() * Vector3(std::sin(a) * topViewOffset.x,
                                                                         topViewOffset.y,
                                                                         std::cos(a) * topViewOffset.x));
    } else if (controls != nullptr) {
        cam->SetPosition(controls->Looker()->position());
    }
    // The floor sits only 0.1 under the threshold, so a zoomVal of about -0.5 is enough to get
    // back to the orbit view from the closest zoom.
    if (!top && MUI_Input::zoom && moveEnabled && !CameraLocked())
        // Zooming out past the threshold shows the orbit view on the next step.
        zoom = Mathf::Clamp(zoom - MUI_Input::zoomVal * 0.2f, b - 0.1f, 3.0f);
    SetLens(60, 0, 1);
    ShowingView(top ? "top" : "first person");
}

void CameraMovement::OrbitView(Ship* followed, float b, bool observer) {
    firstPerson = false;
    SetLens(60, 0, 1);
    Transform* rotator = freeCameraRotator.get();
    if (drag && DragTurns()) {
        const float u = DegreesPerPixel();
        rotator->Rotate(Vector3::up, u * vDrag.x, Space::World);
        if (Player::IsInTown()) {
            // In port the view may zoom out further when it looks away from the world's z axis.
            zoomMax = b + (3 - b) * (1 - Vector3::Dot(rotator->forward(), Vector3(0, 0, 1)));
            // Turning can lower the limit beneath the current zoom, so the zoom is pulled in at
            // once, together with the scale that places the seat.
            if (zoom >= zoomMax) {
                zoom = zoomMax;
                rotator->SetLocalScale(Vector3::one * zoom);
            }
        } else {
            zoomMax = 3.2f;
        }
        // Pitch has two stages: `view` tilts the rotator from 0 to 50° and swings the camera
        // around the pivot; beyond level, `view2` tilts just the seat by up to 30°, and the camera
        // stays in place while it looks up.
        if (lookDown) {
            view -= u * vDrag.y;
            if (view > 50) view = 50;
            if (view < 0) {
                // Past the horizon the seat looks up instead.
                view2 = view;
                // The excess carries over: a drag of 5° from a view of 2 leaves view2 at -3 and
                // view at 0. The rotator is levelled in this step, and the seat takes its tilt in
                // the next dragged one.
                view = 0;
                lookDown = false;
            }
            SetLocalPitch(rotator, view);
        } else {
            view2 -= u * vDrag.y;
            if (view2 < -30) view2 = -30;
            if (view2 > 0) {
                // Coming back works the same way, so the turn has no dead stretch at the horizon.
                view = view2;
                view2 = 0;
                lookDown = true;
            }
            SetLocalPitch(freeCameraPos.get(), view2);
        }
    }
    if (!topView && MUI_Input::zoom && moveEnabled && !CameraLocked()) {
        // The lower bound lies under the threshold so that zooming in can reach the first-person
        // view; the next line takes that away from an observer.
        zoom = Mathf::Clamp(zoom - MUI_Input::zoomVal * 0.2f, b - 0.1f, zoomMax);
        if (observer) zoom = std::max(zoom, b);
        // The seat is a child of the rotator, so this scale is what moves the camera nearer or
        // further; `zoom` alone would change nothing on screen.
        rotator->SetLocalScale(Vector3::one * zoom);
        // The first-person view of the next step looks to starboard.
        if (zoom < b && ShipControl::instance) ShipControl::instance->LunetaLooker(followed->transform()->right());
    }
    // Read last, so that the camera takes up this step's turn and zoom without a frame's delay.
    transform()->SetPositionAndRotation(freeCameraPos->position(), freeCameraPos->rotation());
    ShowingView("orbit");
}

void CameraMovement::TownView() {
    Transform* rotator = freeCameraRotator.get();
    Transform* pivot = pointsGO->transform();
    follow = town;
    view2 = 0;
    // When the town view ends, the orbit view starts again in the stage where drags tilt the
    // rotator.
    lookDown = true;
    const float dt = Time::deltaTime();
    const Vector3 at = pivot->position();
    // At least a tenth of the gap closes in every step, so the pivot reaches the town even while
    // time stands still.
    pivot->SetPosition(at + (town->position() - at) * Mathf::Clamp(dt * 3, 0.1f, 1.0f));
    pivot->SetRotation(Quaternion::Lerp(pivot->rotation(), town->rotation(), dt));
    // A zoom beyond the town's range starts again at 1, not at the limit.
    if (zoom < 1 || zoom > 2.5f) {
        // A zoom of 3.2 from the sea, or 0.4 from first person, becomes 1.
        zoom = 1;
        rotator->SetLocalScale(Vector3::one * zoom);
    }
    SetLens(60, 0, 1);
    // Unlike DragTurns, this shuts out the right quarter of the screen over its whole height.
    if (drag && moveEnabled && !CameraLocked() && Input::mousePosition().x < 0.75f * ScreenWidth()) {
        const float u = DegreesPerPixel();
        rotator->Rotate(Vector3::up, u * vDrag.x, Space::World);
        // A view of 10 brought in from the sea moves into this range with the first drag.
        view = Mathf::Clamp(view - u * vDrag.y, 25.0f, 80.0f);
        SetLocalPitch(rotator, view);
    }
    if (MUI_Input::zoom && moveEnabled && !CameraLocked()) {
        zoom = Mathf::Clamp(zoom - MUI_Input::zoomVal * 0.2f, 1.0f, 2.5f);
        rotator->SetLocalScale(Vector3::one * zoom);
    }
    transform()->SetPositionAndRotation(freeCameraPos->position(), freeCameraPos->rotation());
    ShowingView("town");
}

void CameraMovement::Fly() {
    Transform* cam = transform();
    const float w = ScreenWidth(), h = ScreenHeight();
    // Where the drag began decides its effect: on a 1000 by 500 screen, one begun between 300 and
    // 700 and above 150 turns the camera, and the remaining zones move it.
    const bool leftOfBand = vStartDrag.x <= 0.3f * w, rightOfBand = vStartDrag.x >= 0.7f * w;
    const bool inBand = !leftOfBand && !rightOfBand;
    if (drag && moveEnabled && inBand && vStartDrag.y > 0.3f * h) {
        const float u = DegreesPerPixel();
        cam->Rotate(Vector3::up, u * vDrag.x, Space::World);
        cam->Rotate(Vector3::right, -u * vDrag.y, Space::Self);
    }
    using K = KbdShortcut;
    // When both keys of a pair are held, the first one tested wins: left, forward and up.
    float s = KeyboardShortcuts::GetKey(K::FreeCameraLeft) ? -1.0f : KeyboardShortcuts::GetKey(K::FreeCameraRight) ? 1.0f : 0.0f;
    float m = KeyboardShortcuts::GetKey(K::FreeCameraForward) ? 1.0f : KeyboardShortcuts::GetKey(K::FreeCameraBackward) ? -1.0f : 0.0f;
    float v = KeyboardShortcuts::GetKey(K::FreeCameraUp) ? 1.0f : KeyboardShortcuts::GetKey(K::FreeCameraDown) ? -1.0f : 0.0f;
    const bool fast = KeyboardShortcuts::GetKey(K::FreeCameraFast1) || KeyboardShortcuts::GetKey(K::FreeCameraFast2);
    // Unscaled time lets the camera fly while the game is paused, at 5 units per second or 25 with
    // a fast key.
    const float step = (fast ? 25.0f : 5.0f) * Time::unscaledDeltaTime();
    s *= step;
    m *= step;
    v *= step;
    if (drag && moveEnabled) {
        // Drags on the screen's edges fly: the left strip up and down, the right strip
        // forward and back, the bottom of the middle band sideways.
        const float k = 70 / h;
        // A drag over the full screen height moves the camera 70 units at any resolution. Frame
        // time is left out because vDrag already holds just this frame's movement.
        if (vStartDrag.x < 0.3f * w)
            v += k * vDrag.y;
        else if (vStartDrag.x > 0.7f * w)
            m += k * vDrag.y;
        else if (vStartDrag.y < 0.3f * h)
            s += k * vDrag.x;
    }
    // Forward is flattened, so flying ahead while looking down does not lose height; only `v` and
    // a tilted right axis change it.
    Vector3 p = cam->position() + Horizontal(cam->forward()) * m + cam->right() * s;
    // The camera never sinks below height 1.
    p.y = std::max(p.y + v, 1.0f);
    // Free flight counts for the floating origin too: 350 units out on x or z, the next Update
    // shifts the world.
    cam->SetPosition(p);
    ShowingView("free");
}
