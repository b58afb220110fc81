#pragma once
// Quest action: disables or enables boarding fights for the player; finishes in its first step.
// Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_DisableBoarding : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Disabled = "Disabled";
};
