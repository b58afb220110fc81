#pragma once
// Quest action: records a town as the player's, conquered today, unless it already is;
// finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddTown : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
};
