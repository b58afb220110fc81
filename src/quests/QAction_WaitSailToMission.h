#pragma once
// Quest action: waits until the player sails into a mission place's area, pointing the
// world map at it. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitSailToMission : public QAction {
public:
    bool Step() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;

    static inline const std::string param_TargetLocation = "TargetLocation";
};
