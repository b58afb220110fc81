#pragma once
// The player's controls of the sea scene: the fleet's spawned ships, the cursor into
// them and the active ship. One per sea scene (the last created is `instance`).
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;

class ShipControl : public Component {
public:
    // The active ship; none without an instance or an active ship.
    static Ship* GetShip();
    // The fleet list; none without an instance or while no ship is spawned.
    static const std::optional<std::vector<Ref<Ship>>>* GetShips();
    // An instance exists and its fleet list holds at least one ship.
    static bool HasShips();
    // Appends the ship to the instance's fleet list unless it is there already.
    static void AddShip(Ship* ship);
    void AddShipLocal(Ship* ship);

    // Marks the controls as leaving the scene (a scene change was asked for).
    void OnLoadingNewLevel();

    void Awake() override;
    void OnDestroy() override;

    Ref<Ship> ship;
    std::optional<std::vector<Ref<Ship>>> ships;
    int32_t index = 0;
    bool isLoadingNewLevel = false;

    static inline Ref<ShipControl> instance;
    // The uid of the record whose ship was active last outside a match; 0 = none. It
    // outlives the scene, so the next sea scene starts with the same ship.
    static inline int32_t lastSelectedShipUID = 0;
};
