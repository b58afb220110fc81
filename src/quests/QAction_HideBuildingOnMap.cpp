/*
 * Passes the flag, town and building type on in one call; a false flag shows the building again.
 */
#include "quests/QAction_HideBuildingOnMap.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "quests/QuestsManager.h"
#include "world/eBuilding.h"

bool QAction_HideBuildingOnMap::Step() {
    QuestsManager::HideBuildingOnMap(data->BoolValue(param_Hide), data->IntValue(param_TargetLocation),
                                    static_cast<int>(data->EnumValue<eBuilding>(param_BuildingType)));
    return true;
}
