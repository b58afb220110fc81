#pragma once
// Gives a rock or islet of an area scene a random size, turn and depth when it starts, so
// that copies of one model look different. A component of that object; no state.
#include "platform/core/Component.h"

class RandomIsland : public Component {
public:
    // Scale (0.5..1.5, 0.5..1.2, 0.5..1.5), a turn of 0..299 degrees about the vertical,
    // lowered by 0..49 units.
    void Start() override;
};
