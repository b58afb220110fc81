#pragma once
// Quest action: waits a number of seconds of game time, counted from its first step.
// Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitYield : public QAction {
public:
    bool Step() override;

    static inline const std::string param_WaitTime = "WaitTime";

private:
    float startTime = -1.0f;
};
