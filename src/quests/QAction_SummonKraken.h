#pragma once
// Quest action: raises the sea monster (turned against the player's enemies unless the
// item says otherwise) once the player is at sea with an active ship; finishes also when
// a monster is already alive. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_SummonKraken : public QAction {
public:
    bool Step() override;

    static inline const std::string param_LookAtObject = "LookAtObject";
    static inline const std::string param_AttackEnemy = "AttackEnemy";
};
