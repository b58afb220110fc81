#pragma once
// The open-world streaming of the sea scene. So far: the location the player is at now
// and the island test that ships probe ahead of their bows. Process-wide statics, game
// thread only.
#include "platform/core/Ref.h"

class Location;
struct Vector3;

class OpenWorldGenerator {
public:
    // Whether a ray from (p.x, 900, p.z) straight down over 900 units hits the layer
    // "Island"; p.y plays no part.
    static bool IsPointOnIsland(const Vector3& p);

    // The location whose area the player is in, or none at open sea.
    static inline Ref<Location> currentLocation;
    static inline int islandLayerMask = 0;

    static void ResetForTests() {
        currentLocation = nullptr;
        islandLayerMask = 0;
    }
};
