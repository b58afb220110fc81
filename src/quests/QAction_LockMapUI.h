#pragma once
// Quest action: hides or locks the map button; both flags are set every time; finishes in
// its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_LockMapUI : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Hidden = "Hidden";
    static inline const std::string param_Locked = "Locked";
};
