#pragma once
// Quest action: adds an amount of a good to the active ship's hold ignoring its free space
// (a negative amount removes, down to 0); waits until the treasure-island scene is over
// and an active ship exists. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddCargoToActiveShip : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Type = "Type";
    static inline const std::string param_Amount = "Amount";
};
