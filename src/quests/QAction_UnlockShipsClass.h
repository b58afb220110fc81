#pragma once
// Quest action: sets the highest ship class on offer, as given (no bound check); finishes
// in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_UnlockShipsClass : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Class = "Class";
};
