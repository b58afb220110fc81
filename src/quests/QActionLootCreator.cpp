/*
 * Places a quest loot object and records its uid in the quest store. Step decides when to try and
 * does the registering; Execute only creates, so it can be run again for an object already stored.
 */
#include "quests/QActionLootCreator.h"

#include "platform/core/GameObject.h"
#include "quests/ProjectItem.h"
#include "quests/QActionPlacement.h"
#include "quests/QuestsManager.h"
#include "world/OpenWorldGenerator.h"
#include "world/TreasureIsland.h"

bool QActionLootCreator::Step() {
    if (TreasureIsland::instance) return false;
    // After a failure at rebuild count 3, each step returns here until the count differs from 3,
    // which avoids repeating the search every frame.
    if (waitForRebuild >= 0 && waitForRebuild == OpenWorldGenerator::rebuildCount) return false;
    const int uid = Execute();
    if (placementFailed) {
        waitForRebuild = OpenWorldGenerator::rebuildCount;
        return false;
    }
    // Whatever came back is registered, 0 included: the waits on the store then find no
    // such object.
    const std::string storeId = data->StringValue(param_StoreId);
    if (!storeId.empty()) QuestsManager::AddStoreData(storeId, uid, *this, storeType);
    return true;
}

int QActionLootCreator::Execute() {
    placementFailed = false;
    const std::optional<Vector3> at = QActionPlacement::FindFreePoint(data->StringValue(param_CreateMarker), className);
    if (!at) {
        placementFailed = true;
        return 0;
    }
    GameObject* go = QActionPlacement::CreateTemplateAt(data->StringValue(param_Prefab), *at, className);
    // placementFailed stays false here, so Step does not retry: it registers 0 and finishes.
    if (!go) return 0;
    return TakeLoot(*go, !data->StringValue(param_StoreId).empty());
}
