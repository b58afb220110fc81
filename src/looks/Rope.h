#pragma once
// One rope of a ship's rig: its two ends as positions relative to the rope builder at the
// last computation, its width and the two hook transforms it hangs between. A value held
// by the RopesBuilder.
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Transform;

struct Rope {
    void init(const Vector3& f, const Vector3& t, float w) {
        from = f;
        to = t;
        width = w;
    }
    // The ends from the hooks' world positions, less the pivot.
    void UpdatePos(const Vector3& pivot);

    Vector3 from, to;
    float width = 0;
    Ref<Transform> fromT, toT;
};
