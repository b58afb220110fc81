#pragma once
// Quest action: gives the player skill points; finishes in its first step.
// Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddSkillPoints : public QAction {
public:
    bool Step() override;

    static inline const std::string param_SkillPoints = "SkillPoints";
};
