#pragma once
// Quest action: sets or clears the pirate mark of every spawned ship of the player's
// fleet; ships not at sea keep theirs. Not a store modifier. Created by QuestsManager from
// its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_SetSpawnedShipsPirateStatus : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Set = "Set";
};
