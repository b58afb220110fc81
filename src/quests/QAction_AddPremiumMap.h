#pragma once
// Quest action: gives one of the six premium maps (uncovering its towns) when the player
// lacks it; finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddPremiumMap : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Map = "Map";
};
