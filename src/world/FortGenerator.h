#pragma once
// Places a town's fort near the town: its spot and heading are drawn from the area number,
// so the fort stands in the same place at every visit, and the draws leave the global
// random sequence as it was. A component of the fort object in a town's area scene,
// called by the town-island generator.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class FortGenerator : public Component {
public:
    // Local position (±[300, 500], [−8, −4], [600, 700]) and a whole-degree turn about the
    // vertical axis, seeded with Player::area.
    void Init();
    // A float of the engine's global generator in [a, b].
    static float R(float a, float b);

    static void Describe(TypeBuilder<FortGenerator>& type);
};
