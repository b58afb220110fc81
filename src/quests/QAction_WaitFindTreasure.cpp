/*
 * The treasure island asks this action for its setup and reports the find to it, and Step just
 * returns the flag which that report sets. The questions and the report are gated by the same area
 * test, so islands elsewhere keep their ordinary behaviour.
 */
#include "quests/QAction_WaitFindTreasure.h"

#include "frame/Trl.h"
#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "state/Player.h"

bool QAction_WaitFindTreasure::InTargetArea() const { return Player::area == data->IntValue(param_TargetLocation); }

std::string QAction_WaitFindTreasure::GetTreasureIslandChangedScene() {
    return InTargetArea() ? data->StringValue(param_IslandScene) : std::string();
}

int QAction_WaitFindTreasure::GetTreasureIslandDifficulty() {
    // Outside the target area, -1 stands for no difficulty set by the quest, as the empty string
    // does for scene and text.
    return InTargetArea() ? data->IntValue(param_TreasureMapDifficulty) : -1;
}

std::string QAction_WaitFindTreasure::GetTreasureIslandStartText() {
    if (!InTargetArea()) return {};
    const std::string key = data->StringValue(param_StartTextID);
    return key.empty() ? std::string() : Trl::Get(key);
}

bool QAction_WaitFindTreasure::OnFoundTreasureOnTreasureIsland() {
    if (!InTargetArea()) return false;
    foundTreasure = true;
    return true;
}

eParticleSelection QAction_WaitFindTreasure::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionForArea(data->IntValue(param_TargetLocation), area);
}
