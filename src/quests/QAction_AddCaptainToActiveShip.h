#pragma once
// Quest action: adds a captain with his level and experience to the active ship's record;
// waits until the treasure-island scene is over and an active ship exists. Created by
// QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddCaptainToActiveShip : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Captain = "Captain";
    static inline const std::string param_Level = "Level";
    static inline const std::string param_Experience = "Experience";
};
