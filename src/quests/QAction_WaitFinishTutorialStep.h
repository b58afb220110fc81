#pragma once
// Quest action: optionally makes a tutorial step current when it starts, then waits until
// the tutorial shows no step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitFinishTutorialStep : public QAction {
public:
    void Start(const Qorquest::ProjectItem* item) override;
    bool Step() override;

    static inline const std::string param_StartStep = "StartStep";
    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_TurnOffTime = "TurnOffTime";
};
