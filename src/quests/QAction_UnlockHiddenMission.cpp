/*
 * Passes the item's location to QuestsManager, which keeps the hidden state, and finishes.
 */
#include "quests/QAction_UnlockHiddenMission.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"

bool QAction_UnlockHiddenMission::Step() {
    QuestsManager::UnlockHiddenLocation(data->IntValue(param_TargetLocation));
    return true;
}
