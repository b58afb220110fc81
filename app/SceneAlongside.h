#pragma once
// Driver tooling for runs that test boarding through the executable: `delay` seconds of
// game time after the player's active ship is at sea (in one area, when given), lays the nearest other
// ship (a quest ship, say; of one party, when given) alongside it, at a
// distance to its right and with the same heading, and stops it there; logs where. With
// `volleys`, that ship then fires the battery facing the active ship that many times, as
// each is ready, and holds fire after; from then on every change of the active ship's hull
// points is logged. Not part of the game's content.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;

template <class T> class TypeBuilder;

class SceneAlongside : public Component {
public:
    // Between the two ships' centres, in scene units.
    float distance = 12;
    float delay = 0;
    // Broadsides the laid ship fires at the active one; 0: none, and no hull log.
    int volleys = 0;
    // Only a ship of this party is laid alongside; below 0 (the default): any but the player's.
    int party = -1;
    // Only while the player is in this area; below 0 (the default): anywhere.
    int inArea = -1;

    void Update() override;
    static void Describe(TypeBuilder<SceneAlongside>& type);

private:
    void FireAndWatch();

    bool placed_ = false;
    Ref<Ship> other_;
    int fired_ = 0;
    int lastRight_ = -1, lastLeft_ = -1;
    // Game time at which the active ship was first seen; negative before.
    float seen_ = -1;
};
