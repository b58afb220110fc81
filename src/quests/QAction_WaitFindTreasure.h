#pragma once
// Quest action: waits until the treasure of a treasure island is dug up; while the player
// is in that area it names the island's scene, difficulty and start text and takes the
// treasure over from the ordinary reward. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitFindTreasure : public QAction {
public:
    bool Step() override { return foundTreasure; }
    std::string GetTreasureIslandChangedScene() override;
    int GetTreasureIslandDifficulty() override;
    std::string GetTreasureIslandStartText() override;
    bool OnFoundTreasureOnTreasureIsland() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_TreasureMapDifficulty = "Difficulty";
    static inline const std::string param_StartTextID = "StartTextID";
    static inline const std::string param_IslandScene = "IslandScene";

    bool foundTreasure = false;

private:
    bool InTargetArea() const;
};
