#pragma once
// Quest action: waits until every stored floating crate has been picked up; only its
// crates can be looted, and they give the quest instead of their cargo. Shows them on the
// radar and their areas on the world map. Created by QuestsManager.
#include "quests/QAction.h"

class QAction_WaitPickupFloatingItem : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;
    bool CanLootQuestFloatingCrate(FloatingCrate* crate) override;
    bool OnLootFloatingCrate(FloatingCrate* crate) override { return CanLootQuestFloatingCrate(crate); }
};
