#pragma once
// The sea HUD's compass needle: turns about its own z axis with the heading of the
// player's active ship, keeping its tilt. A component of the needle's object.
#include "platform/core/Component.h"

class Transform;

class Compass : public Component {
public:
    void Update() override;

    // Gives the needle the heading (degrees about the vertical axis) of `target` as its
    // rotation about z; its rotations about x and y stay.
    static void TurnTo(Transform& needle, const Transform& target);

};
