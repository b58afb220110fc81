#pragma once
// Quest action: waits until the active ship comes within a distance of a ship of a stored
// fleet, or until no stored fleet has ships left; marks the stored fleets on the world map
// and their ships on the radar. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitSailToFleet : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetFleetSelectionOnMap(Fleet* fleet) override;

    static inline const std::string param_TargetDistance = "TargetDistance";
};
