/*
 * Forwards the flag to QuestsManager: true disables boarding, false enables it.
 */
#include "quests/QAction_DisableBoarding.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"

bool QAction_DisableBoarding::Step() {
    QuestsManager::DisableBoarding(data->BoolValue(param_Disabled));
    return true;
}
