#pragma once
// Quest action: removes a captain from every record of the player that carries him;
// finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_RemoveCaptain : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Captain = "Captain";
};
