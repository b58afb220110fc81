/*
 * Hands the hidden and locked settings together to QuestsManager and finishes.
 */
#include "quests/QAction_LockMapUI.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"

bool QAction_LockMapUI::Step() {
    QuestsManager::LockMapUI(data->BoolValue(param_Hidden), data->BoolValue(param_Locked));
    return true;
}
