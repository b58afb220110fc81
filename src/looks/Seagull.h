#pragma once
// The seagulls over the sea scene: a shot from the player's ship grounds them for a while.
// Only the shared grounding clock is here so far (there are no birds to draw yet).
// Class-wide state, game thread only.
#include "platform/core/Time.h"

class Seagull {
public:
    // The seagulls do not fly for 60 s of game time from now.
    static void Fire() { groundedUntil = Time::time() + 60; }
    static bool CanFly() { return Time::time() >= groundedUntil; }

    // Game time until which the seagulls stay down.
    static inline float groundedUntil = -1;
    static void ResetForTests() { groundedUntil = -1; }
};
