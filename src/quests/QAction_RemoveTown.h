#pragma once
// Quest action: takes a town from the player (it gets its original party back); when its
// item asks, the AI fleets heading for the town are removed as the action starts, also
// when the town is not the player's. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_RemoveTown : public QAction {
public:
    void Start(const Qorquest::ProjectItem* item) override;
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_ClearFleets = "ClearFleets";
};
