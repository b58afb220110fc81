#pragma once
// The widget toolkit's pointer dispatcher, one per scene on its interface camera: turns
// touches, the mouse and the wheel into the messages "Down", "Up", "Click" and
// "MoveSlider" sent to the widget under the pointer, and publishes the frame's pointer
// state (drag, zoom, the pressed widget, hit points) in statics that outlive the scene.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Camera;
class GameObject;
template <class T> class TypeBuilder;

class MUI_Input : public Component {
public:
    // The key that acts as the back key; Escape at process start, KeyCode::None disables
    // the back key. Set by the keyboard shortcuts.
    static inline KeyCode backKeyCode = KeyCode::Escape;
    // A drag movement was registered in this frame; vDrag is its movement in pixels since
    // the previous sample, dragStart the latest sample (x below 0: no drag started).
    static inline bool drag = false;
    static inline Vector2 dragStart{-1, -1};
    static inline Vector2 vDrag;
    // The pressed widget carries a slider.
    static inline bool moveSlider = false;
    // A zoom gesture happened in this frame; positive zoomVal zooms in.
    static inline bool zoom = false;
    static inline float zoomVal = 0;
    // Where the UI ray last hit a widget (press, slider move, click), and where the game
    // ray hit at the last press that missed every widget.
    static inline Vector3 hitPointMUI;
    static inline Vector3 hitPoint;
    // The object the game ray hit in this frame (cleared every frame).
    static inline Ref<GameObject> hitObject;
    // Layers of the game ray; empty at process start.
    static inline int layerMask = 0;
    // The pressed widget, from its "Down" until its "Up".
    static inline Ref<GameObject> MUIObject;
    // Frames in which zoom is skipped and a second finger does not cancel the press.
    static inline int blockZoom = 0;

    static int GetMUIlayerMask() { return MUIlayerMask; }
    static int GetAdditionalMUIlayerMask() { return layerMask; }
    static Camera* GetCamera();
    // The game ray's camera; none makes the game ray start at the UI camera.
    static void SetCamera(Camera* camera);
    static void AddLayer(const std::string& layerName);
    static void RemoveLayer(const std::string& layerName);
    static void ClearLayerMask() { layerMask = 0; }
    static bool WasNowClickDown() { return lastUpdateClickDown; }
    // A slider or scrollbar is held, or a drag runs over an active clipped scroll area.
    static bool IsDraggingItem();

    void Awake() override;
    void Update() override;

    // The screen point being dispatched.
    Vector2 tapPos;
    // Layer names added to the game ray's mask on creation.
    std::vector<std::string> initLayers;
    // The camera of the game ray (setting).
    Ref<Camera> cam;
    // Path length of the drag since the press or the last drag cancel, in pixels.
    float dragDistance = 0;

    // The widget layer of the game's layer settings.
    static constexpr int layerMUI = 8;

    static void ResetForTests();
    static void Describe(TypeBuilder<MUI_Input>& type);

private:
    enum class Cast { Press, Release, Move };
    void UpdateZoom();
    void UpdateDrag();
    void CastUiRay(Cast mode);

    static inline bool moveScrollbar = false;
    static inline Ref<Camera> pCamera;
    static inline Ref<Camera> pCamera2;
    static inline bool lastUpdateClickDown = false;
    static inline int MUIlayerMask = 0;
};
