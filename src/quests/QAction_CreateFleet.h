#pragma once
// Quest action: creates an AI fleet of the world map at a location, sailing to another or
// staying, optionally clearing the fleets bound there first, and registers its uid under
// the store id. Fleets live on the map and are never re-created by the store. Created by
// QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_CreateFleet : public QAction {
public:
    bool Step() override;

    static inline const std::string param_CreateLocation = "CreateLocation";
    static inline const std::string param_Military = "Military";
    static inline const std::string param_Party = "Party";
    static inline const std::string param_ShipId = "ShipId";
    static inline const std::string param_SailToLocation = "SailToLocation";
    static inline const std::string param_StoreId = "StoreId";
    static inline const std::string param_ClearFleets = "ClearFleets";
};
