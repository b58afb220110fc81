#pragma once
// Quest action: gives the player rubies, counted as received from outside the shop;
// finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddRubins : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Rubins = "Rubins";
};
