#pragma once
// The camera of the treasure island: trails the sailor, zooms and turns with the player's
// gestures, and tells the sailor the grid axis closest to the way it looks, along which
// he will walk. A component of the camera's object in the treasure-island scene.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Transform;
template <class T> class TypeBuilder;

class CameraFollow : public Component {
public:
    void Start() override;
    void Update() override;

    // The axis for a camera looking along forward with its right axis: ±x past 0.71 of
    // the x axis, else ±z by the sign of right's x.
    static Vector3 AxisFor(const Vector3& forward, const Vector3& right);
    // Sends the axis to the target when it changed.
    void ChooseDirection();

    static void Describe(TypeBuilder<CameraFollow>& type);

    Ref<Transform> target;
    float zoom = 1;
    Vector3 dir;
    Vector3 offset{0, 4, 0};
};
