#pragma once
// Quest action: waits until every ship of a store is sunk, captured, has struck its
// colours or is gone, none being left in another area; it points the radar and the world
// map at the ships still fighting. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitDestroyShip : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;

    static inline const std::string param_TargetStoreId = "TargetStoreId";
};
