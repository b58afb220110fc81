#pragma once
// Quest action: blocks or frees the player's summoning of the sea monster; finishes in its
// first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_BlockKrakenUse : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Blocked = "Blocked";
};
