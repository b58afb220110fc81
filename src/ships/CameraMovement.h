#pragma once
// The game camera of the sea scene and the floating origin. So far the camera keeps its
// place relative to the active ship (after the frame's updates), and its per-frame update
// moves the whole scene back to the origin when the camera has strayed 350 units or more
// along x or z, adding the move to the class-wide world offset. Sea coordinates are
// scene positions minus the world offset. One per sea scene (on the main camera).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Transform;
template <class T> class TypeBuilder;

class CameraMovement : public Component {
public:
    // The threshold test and the shift (run by the per-frame update).
    void ResetWorldToZero();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<CameraMovement>& type);

    // Sum of the shifts since it was last cleared: (−x, 0, −z) of each camera position
    // that triggered one.
    static inline Vector3 worldOffset;
    // The camera's own node.
    static inline Ref<Transform> t;

    static void ResetForTests() {
        worldOffset = Vector3();
        t = nullptr;
    }

private:
    // The camera's offset from the active ship, taken when it first follows one.
    Vector3 followOffset_;
    bool following_ = false;
};
