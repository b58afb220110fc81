#pragma once
// Quest action: lets a location hidden by quests be shown and uncovered (the player does
// not learn it yet); finishes in its first step. Created by QuestsManager from its
// campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_UnlockHiddenMission : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
};
