#pragma once
// Quest action: uncovers a location when unknown and gives its treasure map when the
// player has none for it; finishes in its first step. Created by QuestsManager from its
// campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_AddTreasureMap : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
};
