/*
 * Optionally clears the fleets bound for the town, then sets the ban separately for military and
 * civil ones.
 */
#include "quests/QAction_DisableFleetDestination.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"
#include "world/Fleet.h"
#include "world/TreasureIsland.h"

bool QAction_DisableFleetDestination::Step() {
    if (TreasureIsland::instance) return false;
    const int town = data->IntValue(param_DestinationTown);
    const bool disable = data->BoolValue(param_Disable);
    // Does not depend on Disable: fleets are removed even when the town is being allowed again.
    if (data->BoolValue(param_ClearFleets)) Fleet::RemoveFleetsWithDestination(town);
    if (data->BoolValue(param_Military)) QuestsManager::DisableFleetsDestination(disable, town, true);
    if (data->BoolValue(param_Civil)) QuestsManager::DisableFleetsDestination(disable, town, false);
    return true;
}
