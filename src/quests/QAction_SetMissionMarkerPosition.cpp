/*
 * Hands QuestsManager the location, the marker name and a position whose height is fixed at 0, as
 * the item gives only X and Z.
 */
#include "quests/QAction_SetMissionMarkerPosition.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"

bool QAction_SetMissionMarkerPosition::Step() {
    QuestsManager::SetLocationMarkerPosition(
        data->IntValue(param_TargetLocation), data->StringValue(param_TargetMarker),
        Vector3(data->FloatValue(param_LocalPositionX), 0, data->FloatValue(param_LocalPositionZ)));
    return true;
}
