#pragma once
// Quest action: waits until no AI fleet of a store has ships left; it points the radar at
// the live ships of those fleets and the world map at the fleets. Created by
// QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitDestroyFleet : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetFleetSelectionOnMap(Fleet* fleet) override;

    static inline const std::string param_TargetStoreId = "TargetStoreId";
};
