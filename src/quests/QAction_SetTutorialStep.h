#pragma once
// Quest action: makes a tutorial step current, with its area binding and turn-off time,
// and finishes at once. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_SetTutorialStep : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Step = "Step";
    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_TurnOffTime = "TurnOffTime";
};
