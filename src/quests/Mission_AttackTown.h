#pragma once
// The town's watch of an attack, a component of the town's area template: at an enemy town
// it tells whether the player can attack, reports the fort destroyed and takes the town
// once no guard is left; at the player's own town under siege it announces the attack and
// the successful defence. One routine per scene object; it ends with the capture or the
// defence.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Fort;
class Location;
class Routine;

class Mission_AttackTown : public Component {
public:
    void Start() override;

    // One attempt to take the town: true when it was taken (then never again).
    bool ProceedAttackTown();
    // One check of the defence: true when no hostile ship is left (announced).
    bool ProceedDefenceTown();

    // The town, found at run time; its fort while it stands and was not yet reported.
    Ref<Location> location;
    Ref<Fort> fort;
    // The town once had a fort: a fort that disappears is reported as destroyed.
    bool hadFort = false;

private:
    Routine Watch();
    Routine WatchEnemyTown();
    Routine WatchOwnTown();
};
