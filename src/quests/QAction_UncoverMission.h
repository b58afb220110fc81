#pragma once
// Quest action: makes a location known to the player unless it already is; finishes in its
// first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_UncoverMission : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
};
