#pragma once
// Quest action: waits until the battle has been over (no hostile ship near the player's
// ships, or no battle music) for more than a delay of game time; a new fight starts the
// delay again. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitExitBattleMode : public QAction {
public:
    bool Step() override;

    static inline const std::string param_DelayTime = "DelayTime";

private:
    // Game time at which the battle was seen over; 0 while it is not.
    float startTime = 0;
};
