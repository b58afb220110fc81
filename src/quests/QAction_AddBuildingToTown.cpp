/*
 * Looks for the player's building of this type in the town and upgrades it, or adds a newly
 * constructed record.
 */
#include "quests/QAction_AddBuildingToTown.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/BData.h"

bool QAction_AddBuildingToTown::Step() {
    const int area = data->IntValue(param_TargetLocation);
    const int type = static_cast<int>(data->EnumValue<eBuilding>(param_BuildingType));
    const int level = data->IntValue(param_BuildingLevel);
    // With level 3 present and 2 asked for, the loop is skipped and 3 stays.
    if (std::shared_ptr<Manifest> b = Player::GetBuildingManifestInBase(type, area)) {
        while (b->b_level < level) BData::Upgrade(*b);
    } else {
        Player::AddManifest(BData::Construct(type, false, area, level));
    }
    return true;
}
