#pragma once
// The controller of a plain ship fight, a component of the mission's template: defeat when
// the player has no record left in the area, victory when no ship hostile to the player is
// left. It ends once.
#include "platform/core/Component.h"

class Routine;

class Mission_ship : public Component {
public:
    void Start() override;

private:
    Routine Watch();
};
