#pragma once
// Quest action: waits until every stored wreck has been searched; only its wrecks can be
// searched, and they give the quest instead of their gold and crew. Shows the wrecks not
// yet searched on the radar and their areas on the world map. Created by QuestsManager.
#include "quests/QAction.h"

class QAction_WaitSearchWreck : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;
    bool CanLootQuestWreck(Wreck* wreck) override;
    bool OnLootWreck(Wreck* wreck) override { return CanLootQuestWreck(wreck); }
};
