#pragma once
// The guards of a foreign town: warships of the town's party that stand by while its
// area object is built, and go with it. Removing them is static, for the streaming.
class Location;

class SpawnTownProtectionFleet {
public:
    // For a town: every live ship of the registry (last to first) that was spawned in the
    // town's area, is a town guard and is not the player's leaves the registry and its
    // object is destroyed. Nothing for none or a place that is not a town.
    static void OnDestroyingLocation(const Location* loc);
};
