#pragma once
// The controller of a mission whose only rule is that losing every ship loses it: a
// component of the mission's template that calls the defeat once the player has no ship.
#include "platform/core/Component.h"

class Routine;

class Mission_MapDefeat : public Component {
public:
    void Start() override;

private:
    Routine Watch();
};
