#pragma once
// Quest action: waits until a town is among the player's towns; when it starts it can
// take the town from the player and clear the AI fleets bound for it, and when it ends it
// can keep the town's information closed for a while. Created by QuestsManager from its
// campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitConquerTown : public QAction {
public:
    void Start(const Qorquest::ProjectItem* item) override;
    bool Step() override;
    void End() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;
    bool IsTownInfoDisabled() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_RemoveTown = "RemoveTown";
    static inline const std::string param_ClearFleets = "ClearFleets";
    static inline const std::string param_TownInfoDisabled = "TownInfoDisabled";
};
