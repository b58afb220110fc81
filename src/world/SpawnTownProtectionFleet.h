#pragma once
// The guards of a foreign town: a component of the town area templates that, once the
// area object is built, spawns warships of the nearest town's party at its own position;
// they go with the area object (the streaming calls OnDestroyingLocation).
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Location;
class Routine;
class Ship;

class SpawnTownProtectionFleet : public Component {
public:
    void Start() override;

    // For a town: every live ship of the registry (last to first) that was spawned in the
    // town's area, is a town guard and is not the player's leaves the registry and its
    // object is destroyed. Nothing for none or a place that is not a town.
    static void OnDestroyingLocation(const Location* loc);

    // Spawns the guards of loc at the point: size + 2 warships of up to class size + 2, of
    // the town's party, attacking; every one that is not a cargo type is marked a town
    // guard. Nothing for the player's towns and side-quest givers' bases.
    static std::vector<Ship*> SpawnGuards(const Location& loc, const Vector3& point);

private:
    Routine SpawnRoutine();
};
