#pragma once
// Quest action: waits until each ship of a store still fighting has a hull side below a
// share of its full hull (the others sunk, captured, surrendered or gone, none left in
// another area); it points the radar and the world map at the ships still fighting.
// Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitDamageShip : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;

    static inline const std::string param_TargetStoreId = "TargetStoreId";
    static inline const std::string param_DamagePercent = "DamagePercent";
};
