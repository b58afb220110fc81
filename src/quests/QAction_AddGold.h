#pragma once
// Quest action: gives the player gold (a negative amount takes it, never below 0);
// finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddGold : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Gold = "Gold";
};
