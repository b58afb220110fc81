#pragma once
// Quest action: records a town as aggressive to the player, or removes the record;
// finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_SetTownAggressive : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_Aggressive = "Aggressive";
};
