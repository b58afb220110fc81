#pragma once
// Quest action: lets the sea monster be summoned again at once; finishes in its first step.
// Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_ResetKrakenTime : public QAction {
public:
    bool Step() override;
};
