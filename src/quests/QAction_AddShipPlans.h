#pragma once
// Quest action: adds a percent to the blueprint progress of a ship type (types above 0
// only); finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddShipPlans : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Id = "Id";
    static inline const std::string param_Percent = "Percent";
};
