#pragma once
// Quest action: waits until the player sails into a town's area (and, when asked, comes
// close enough to anchor), pointing the world map at the town; may keep the town
// information closed there. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitSailToTown : public QAction {
public:
    bool Step() override;
    void End() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;
    bool IsTownInfoDisabled() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_SolveWhenAnchor = "SolveWhenAnchor";
    static inline const std::string param_TownInfoDisabled = "TownInfoDisabled";
};
