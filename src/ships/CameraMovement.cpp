/*
 * Sets up the camera and its rig, keeps the floating origin and answers the class-wide questions
 * about view, zoom and distance. Awake records the camera and its transform in static fields, and
 * the static functions work through these, falling back to a neutral answer or doing nothing when
 * they are empty. Requests such as the spyglass switch or a view reset only set flags here; the
 * camera's after-update step acts on them.
 */
#include "ships/CameraMovement.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "ui/MUI_data.h"
#include "ui/eCheckNotSaved.h"
#include "ui/eSlider.h"

void CameraMovement::Describe(TypeBuilder<CameraMovement>& type) {
    type.Field("cubemap", &CameraMovement::cubemap)
        .Field("pointsGO", &CameraMovement::pointsGO)
        .Field("freeCameraRotator", &CameraMovement::freeCameraRotator)
        .Field("freeCameraPos", &CameraMovement::freeCameraPos)
        .Field("skyCamera", &CameraMovement::skyCamera)
        .Field("point", &CameraMovement::point)
        .Field("MUI_Camera", &CameraMovement::MUI_Camera)
        .Field("zoom", &CameraMovement::zoom)
        .Field("view", &CameraMovement::view)
        .Field("zoomMax", &CameraMovement::zoomMax);
}

REGISTER_COMPONENT(CameraMovement, Component)

namespace {

// The camera's shift threshold along x and along z, in scene units.
constexpr float shiftDistance = 350;
// The main camera's far clip plane.
constexpr float farClip = 2100;

// Only the drawing is switched off; the node stays active and its transform still serves the rig.
void HideRenderer(Transform* node) {
    if (node == nullptr) return;
    if (auto* r = node->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
}

}  // namespace

// ---- Life --------------------------------------------------------------------------------

void CameraMovement::Awake() {
    if (!instance) instance = this;
    t = transform();
    // As a scene root the pivot no longer moves with its former parent: only the views and the
    // world shift move it.
    if (pointsGO) pointsGO->transform()->SetParent(nullptr, true);
    myCamera = GetComponent<Camera>();
    if (myCamera) myCamera->SetFarClipPlane(farClip);
    MUI_data::SetNS(eCheckNotSaved::freeCamera, false);
    // A static flag outlives its scene, so the top view of an earlier camera has to be cleared.
    topView = false;
}

void CameraMovement::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// A new sea scene starts with sea coordinates equal to scene coordinates.
void CameraMovement::Start() {
    worldOffset = Vector3();
    for (const Ref<Transform>& p : point) HideRenderer(p.get());
    if (freeCameraRotator) {
        // The views write the pitch only while a drag turns them, so the rotator has to agree with
        // `view` from the start.
        Vector3 e = freeCameraRotator->localEulerAngles();
        freeCameraRotator->SetLocalEulerAngles(Vector3(view, e.y, e.z));
    }
    HideRenderer(freeCameraRotator.get());
    HideRenderer(freeCameraPos.get());
}

// Restores each class-wide field to its initial value in the header; a new static field needs a
// line here too.
void CameraMovement::ResetForTests() {
    lodDist = 300;
    town = nullptr;
    zoomFrom = nullptr;
    zoomSpyglass = 0.5f;
    moveEnabled = true;
    t = nullptr;
    spyglass = false;
    spyglassChanged = 0;
    spyglassDir = Vector3();
    topView = false;
    topViewOffset = Vector3(1, 1, 1);
    lookAtBuilding = eBuilding::num;
    kbdZoomSpeed = 7.5f;
    instance = nullptr;
    worldOffset = Vector3();
    firstPerson = false;
}

// ---- Floating origin -----------------------------------------------------------------------

void CameraMovement::ResetWorldToZero() {
    // With the camera at (400, 20, 100), x passes the threshold and both axes shift: the camera
    // ends at (0, 20, 0) and worldOffset gains (-400, 0, -100). An object at x 500 moves to 100,
    // and its sea coordinate stays 100 + 400 = 500. Height never shifts.
    const Vector3 p = transform()->position();
    // Truncation toward zero: |x| < 350 and |z| < 350 stay where they are.
    if (static_cast<int>(p.x / shiftDistance) == 0 && static_cast<int>(p.z / shiftDistance) == 0) return;
    worldOffset.x -= p.x;
    worldOffset.z -= p.z;
    const Vector3 shift(p.x, 0, p.z);
    // Every active root node of the loaded scenes (those that survive scene loads too)
    // carries everything below it; inactive roots stay where they are. The list is taken
    // before anything moves.
    const Transform* ui = MUI_Camera.get();
    std::vector<Transform*> roots;
    Engine& engine = Engine::Get();
    for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (GameObject* go : scene->rootObjects())
            if (go->activeInHierarchy() && go->transform() != ui) roots.push_back(go->transform());
    for (Transform* root : roots) root->SetPosition(root->position() - shift);
    // Listeners get the move itself, -400 on x in that example, not the shift subtracted from the
    // roots.
    const Vector3 offset(-p.x, 0, -p.z);
    Player::OnOffsetPositions(offset);
    ShipsManager::OnOffsetPositions(offset);
}

// ---- Class-wide operations -----------------------------------------------------------------

void CameraMovement::SpyglassOn() {
    spyglass = true;
    // LateUpdate counts this down before it does anything else, so the change is still reported
    // during the first after-update step and until the second begins.
    spyglassChanged = 2;
}

void CameraMovement::SpyglassOff() {
    spyglass = false;
    spyglassChanged = 2;
}

bool CameraMovement::HasTopView() {
    const Ship* s = ShipControl::GetShip();
    return s != nullptr && s->topViewPoint;
}

void CameraMovement::SwitchTopView() {
    if (!HasTopView())
        topView = false;
    else
        topView = !topView;
}

// The ship is asked again because topView can still be set from a previous ship until the next
// update clears it.
bool CameraMovement::IsTopViewOn() { return HasTopView() && topView; }

float CameraMovement::GetZoom() { return instance ? instance->zoom : 1.0f; }

bool CameraMovement::LOD(const Vector3& p) { return LOD(p, MUI_data::GetFloat(eSlider::graphicsQuality)); }

bool CameraMovement::LOD(const Vector3& p, float q) {
    // The spyglass magnifies distant things, so nothing counts as far while it is in use.
    if (spyglass || !t) return false;
    // Quality 0 puts the limit at 100 units, quality 1 at 200.
    const float d = 100 * q + 100;
    return (p - t->position()).sqrMagnitude() > d * d;
}

bool CameraMovement::LOD2(const Vector3& p) {
    if (spyglass || !t) return false;
    // The default lodDist of 300 gives a limit of 90 units.
    const float d = 0.3f * lodDist;
    return (p - t->position()).sqrMagnitude() > d * d;
}

void CameraMovement::LookAtPoint(const Vector3& p) {
    CameraMovement* cam = instance.get();
    if (!t || cam == nullptr || spyglass || firstPerson || !cam->freeCameraRotator) return;
    const Ship* s = ShipControl::GetShip();
    if (s == nullptr) return;
    // Measured from the ship, not the camera, because the orbit view circles the ship.
    const Vector3 d = p - s->transform()->position();
    // A point on the ship itself gives no direction to turn to.
    if (d.sqrMagnitude() < 1e-10f) return;
    const float yaw = Quaternion::LookRotation(d).eulerAngles().y;
    const Vector3 e = cam->freeCameraRotator->eulerAngles();
    // World angles are used because the pivot above the rotator turns with the ship; the pitch is
    // kept.
    cam->freeCameraRotator->SetEulerAngles(Vector3(e.x, yaw, e.z));
}

void CameraMovement::ResetCameraOnSetShipBookMode(bool on) {
    // Nothing moves yet: the next after-update step that follows a ship applies the yaw and snaps
    // the pivot.
    if (instance) instance->resetLerp = on ? 1 : 2;
}

void CameraMovement::ResetCameraOnChangeShipBook() {
    // Acts only if the first-person view is showing when the flag is read; otherwise it is just
    // cleared.
    if (instance) instance->resetFirstPerson = true;
}

REGISTER_TEST_RESET(CameraMovement)
