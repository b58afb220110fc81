#pragma once
// The game camera of the sea scene, on its main camera: it shows the followed ship (the
// active ship, or a team-mate's for a match observer) in the orbit, first-person, top,
// spyglass or town view, or flies free, and keeps the floating origin: its per-frame update
// moves the whole scene back to the origin once the camera is 350 units or more from it on
// x or z, adding the move to `worldOffset`. Sea coordinates are scene positions minus the
// world offset. The views live in CameraViews.cpp. One per sea scene.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "world/eBuilding.h"

class Camera;
class GameObject;
class Ship;
class Transform;
template <class T> class TypeBuilder;

class CameraMovement : public Component {
public:
    // ---- Views --------------------------------------------------------------------------
    static void SpyglassOn();
    static void SpyglassOff();
    static bool Spyglass() { return spyglass; }
    // The spyglass was switched during the last two after-update steps.
    static bool IsSpyglassChanged() { return spyglassChanged > 0; }
    static void SetSpyglassDir(const Vector3& d) { spyglassDir = d; }
    static Vector3 GetSpyglassDir() { return spyglassDir; }
    // Toggles the top view; clears it without an active ship that has a top-view point.
    static void SwitchTopView();
    static bool IsTopViewOn();
    static bool FirstPersonMode() { return firstPerson; }
    // The live camera's zoom, 1 without a camera.
    static float GetZoom();
    // Distance tests for level of detail (squared distances); false in the spyglass view.
    static bool LOD(const Vector3& p);
    static bool LOD(const Vector3& p, float quality);
    static bool LOD2(const Vector3& p);
    // Turns the orbit view towards the point (not in the spyglass or first-person view).
    static void LookAtPoint(const Vector3& p);
    static void ResetCameraOnSetShipBookMode(bool on);
    static void ResetCameraOnChangeShipBook();

    // ---- Floating origin ----------------------------------------------------------------
    // The threshold test and the shift (run by the per-frame update).
    void ResetWorldToZero();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<CameraMovement>& type);
    static void ResetForTests();

    // ---- The rig (set in the scene) ---------------------------------------------------------
    Ref<Transform> cubemap;
    // The orbit pivot; detached to the scene root when the camera is created.
    Ref<GameObject> pointsGO;
    // Under the pivot: pitch = view, yaw turned by drags, uniform scale = zoom.
    Ref<Transform> freeCameraRotator;
    // Under the rotator: the camera's seat in the orbit and town views; pitch = view2.
    Ref<Transform> freeCameraPos;
    Ref<Camera> skyCamera;
    std::vector<Ref<Transform>> point;
    // The user-interface camera's node; never shifted.
    Ref<Transform> MUI_Camera;

    float zoom = 1;
    float view = 25;
    float view2 = 0;
    bool lookDown = true;
    Ref<Transform> follow;
    Ref<Camera> myCamera;
    // 1: yaw 270 and snap, 2: yaw 0 and snap, 3: snap only, 0: none.
    int32_t resetLerp = 3;
    bool resetFirstPerson = false;
    bool initialLookAt = true;
    float zoomMax = 2.5f;
    bool drag = false;
    Vector2 vDrag;
    Vector2 vStartDrag;

    // ---- Class-wide ---------------------------------------------------------------------
    static inline float lodDist = 300;
    // The town building the town view looks at.
    static inline Ref<Transform> town;
    // The spyglass's eye point.
    static inline Ref<Transform> zoomFrom;
    static inline float zoomSpyglass = 0.5f;
    static inline bool moveEnabled = true;
    static inline Ref<Transform> t;
    static inline bool spyglass = false;
    static inline int32_t spyglassChanged = 0;
    static inline Vector3 spyglassDir;
    static inline bool topView = false;
    static inline Vector3 topViewOffset{1, 1, 1};
    static inline eBuilding lookAtBuilding = eBuilding::num;
    static inline float kbdZoomSpeed = 7.5f;
    static inline Ref<CameraMovement> instance;
    // Sum of the shifts since it was last cleared: (−x, 0, −z) of each camera position
    // that triggered one.
    static inline Vector3 worldOffset;
    static inline bool firstPerson = false;

private:
    // Per-frame steps (CameraViews.cpp).
    void ReadZoomKeys();
    void UpdatePalmLight();
    // True when the spyglass took the drag (the update ends there).
    bool SpyglassDrag();
    void TrackDrag();
    // After-update views.
    void SpyglassView();
    void FirstPersonView(Ship* followed, float b);
    void OrbitView(Ship* followed, float b, bool observer);
    void TownView();
    void Fly();
    // Both cameras: field of view and viewport.
    void SetLens(float fov, float x, float width);
    // A drag may turn the view: not begun in the bottom-right corner.
    bool DragTurns() const;
    // The followed ship's first-person threshold.
    static float FirstPersonThreshold(const Ship* s);
    static bool HasTopView();
    Routine InitialLookAt();
    // Notes the view shown when it changes.
    void ShowingView(const char* name);

    const char* shownView_ = nullptr;
};
