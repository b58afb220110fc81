#pragma once
// The sieges of the player's towns: when the sea scene starts, every military fleet that
// stands in a town the player holds besieges it; the player is told each day after its
// arrival, and once the siege has lasted its days the town goes back to its former owner
// and the fleet leaves. A component of the sea scene; one check per start.
#include "platform/core/Component.h"

class Routine;

class CheckFleetsInTowns : public Component {
public:
    void Start() override;

private:
    Routine CheckRoutine();
};
