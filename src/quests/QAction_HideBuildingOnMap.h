#pragma once
// Quest action: hides a building of a town on the world map, or shows it again; finishes
// in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_HideBuildingOnMap : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Hide = "Hide";
    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_BuildingType = "BuildingType";
};
