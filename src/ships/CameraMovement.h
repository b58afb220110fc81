#pragma once
// The game camera of the sea scene. So far only its world offset exists: the floating
// origin's total shift, which sea coordinates subtract (zero until the camera that shifts
// the world is built). Process-wide, game thread only.
#include "platform/math/Vector3.h"

class CameraMovement {
public:
    static inline Vector3 worldOffset;

    static void ResetForTests() { worldOffset = Vector3(); }
};
