#pragma once
// Driver tooling for runs that test boarding through the executable: `delay` seconds of
// game time after the player's active ship is at sea, lays the nearest other ship (a quest ship, say) alongside it, at a
// distance to its right and with the same heading, and stops it there; logs where. Not
// part of the game's content.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SceneAlongside : public Component {
public:
    // Between the two ships' centres, in scene units.
    float distance = 12;
    float delay = 0;

    void Update() override;
    static void Describe(TypeBuilder<SceneAlongside>& type);

private:
    bool placed_ = false;
    // Game time at which the active ship was first seen; negative before.
    float seen_ = -1;
};
