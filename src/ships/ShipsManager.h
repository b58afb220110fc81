#pragma once
// The registry of the sea scene's live ships and the spawning of a ship of a type. A class
// of statics; a ship enters the registry when it wakes and leaves an empty slot when it
// is destroyed. Game thread only.
#include <vector>

#include "platform/core/Ref.h"

class Ship;

class ShipsManager {
public:
    // Makes the type's model at (x, 0, z), turned by `heading` degrees about the vertical,
    // active; its Ship, or none when the type has no model. `y` is not used.
    static Ship* SpawnShip(int typeID, float x, float y, float z, float heading);
    // Takes the ship out of the player's controls and out of the registry (its slot
    // becomes empty).
    static void Remove(Ship* ship);

    // The live ships; slots of destroyed or removed ships read as none.
    static inline std::vector<Ref<Ship>> ships;

    static void ResetForTests();
};
