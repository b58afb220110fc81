#pragma once
// Quest action: puts a ship into the world near a marker or the player's ship, with its
// party, damage, behaviour, immortality and quest flags, and registers it under its store
// id. The quest engine runs Execute again to re-create the ship when the player returns to
// its area. Created by QuestsManager from its campaign item.
#include <cstdint>
#include <memory>
#include <string>

#include "quests/QAction.h"

class Manifest;

class QAction_CreateShip : public QAction {
public:
    // Waits while the treasure island runs, and for the next rebuild of the surroundings
    // when no water was free; otherwise creates and registers the ship and is done.
    bool Step() override;
    // Spawns the ship and returns its record; none when no free water was found (see
    // placementFailed) or the ship could not be spawned.
    std::shared_ptr<Manifest> Execute();

    // The last Execute found no free water.
    bool placementFailed = false;

    static inline const std::string param_Id = "Id";
    static inline const std::string param_Party = "Party";
    static inline const std::string param_CreateMarker = "CreateMarker";
    static inline const std::string param_HullPercent = "HullPercent";
    static inline const std::string param_SailsPercent = "SailsPercent";
    static inline const std::string param_CrewPercent = "CrewPercent";
    static inline const std::string param_AIBehaviour = "AIBehaviour";
    static inline const std::string param_Immortal = "Immortal";
    static inline const std::string param_UseImmortalFog = "UseImmortalFog";
    static inline const std::string param_Name = "Name";
    static inline const std::string param_StoreId = "StoreId";
    static inline const std::string param_DisabledBoarding = "DisabledBoarding";
    static inline const std::string param_KrakenResistant = "KrakenResistant";
    static inline const std::string param_PartialImmortalPercent = "PartialImmortalPercent";

private:
    // The open world's rebuild count at a failed placement; -1 when none failed.
    int32_t waitForRebuild = -1;
};
