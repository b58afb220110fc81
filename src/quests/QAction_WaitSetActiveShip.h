#pragma once
// Quest action: waits until the player makes a stored ship the active one (the quest fails
// when a stored ship is dead), showing the stored ships on the radar. Created by
// QuestsManager from its campaign item.
#include "quests/QAction.h"

class QAction_WaitSetActiveShip : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
};
