#pragma once
// Quest action: waits until one ship (or the active ship) carries every listed captain.
// Created by QuestsManager from its campaign item.
#include <string>
#include <vector>

#include "quests/QAction.h"
#include "state/eCaptain.h"

class Manifest;

class QAction_WaitForCaptainsOnShip : public QAction {
public:
    void Start(const Qorquest::ProjectItem* item) override;
    bool Step() override;

    static inline const std::string param_Captain = "Captain";
    static inline const std::string param_OnlyActiveShip = "OnlyActiveShip";

    std::vector<eCaptain> captains;

private:
    bool CheckShip(const Manifest& m) const;
};
