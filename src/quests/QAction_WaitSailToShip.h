#pragma once
// Quest action: waits until the active ship comes within a distance of a stored ship; the
// quest fails when a stored ship of this area is gone or dead. Points the radar at the
// stored ships and the world map at their areas. Created by QuestsManager.
#include <string>

#include "quests/QAction.h"

class QAction_WaitSailToShip : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;

    static inline const std::string param_TargetDistance = "TargetDistance";
};
