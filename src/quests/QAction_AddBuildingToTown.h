#pragma once
// Quest action: gives the player a building of a kind in a town at least at a level:
// raises the player's existing one (never lowers it) or constructs a new one; finishes in
// its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddBuildingToTown : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_BuildingType = "BuildingType";
    static inline const std::string param_BuildingLevel = "BuildingLevel";
};
