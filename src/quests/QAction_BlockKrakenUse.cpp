/*
 * Forwards the flag to QuestsManager: true blocks, false frees again.
 */
#include "quests/QAction_BlockKrakenUse.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"

bool QAction_BlockKrakenUse::Step() {
    QuestsManager::BlockKrakenUse(data->BoolValue(param_Blocked));
    return true;
}
