/*
 * Clears each listed store in turn; an empty list changes nothing.
 */
#include "quests/QAction_ClearStoreId.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"

bool QAction_ClearStoreId::Step() {
    for (const std::string& id : data->StringValues(param_StoreId)) QuestsManager::ClearStoreData(id);
    return true;
}
