/*
 * Being in the target area is enough, with no distance check, but time spent on a treasure island
 * doesn't count as arrival.
 */
#include "quests/QAction_WaitSailToMission.h"

#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_WaitSailToMission::Step() {
    return !TreasureIsland::instance && Player::area == data->IntValue(param_TargetLocation);
}

eParticleSelection QAction_WaitSailToMission::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionForArea(data->IntValue(param_TargetLocation), area);
}
