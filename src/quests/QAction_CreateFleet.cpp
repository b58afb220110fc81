/*
 * Creates the fleet and, when a store id is given, registers the returned uid under it.
 */
#include "quests/QAction_CreateFleet.h"

#include "platform/log/Log.h"
#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "quests/QuestsManager.h"
#include "state/eParty.h"
#include "world/Fleet.h"
#include "world/TreasureIsland.h"

bool QAction_CreateFleet::Step() {
    if (TreasureIsland::instance) return false;
    const int createLocation = data->IntValue(param_CreateLocation);
    const int sailToLocation = data->IntValue(param_SailToLocation);
    // Clearing precedes creation, as it could otherwise remove the new fleet too. A negative
    // destination falls back to the creation location: creating at 5 with destination -1 clears
    // the fleets bound for 5.
    if (data->BoolValue(param_ClearFleets))
        Fleet::RemoveFleetsWithDestination(sailToLocation >= 0 ? sailToLocation : createLocation);
    const std::vector<int32_t> ids = data->IntValues(param_ShipId);
    const int uid = Fleet::CreateFleet(data->BoolValue(param_Military),
                                       static_cast<int>(data->EnumValue<eParty>(param_Party)), createLocation,
                                       sailToLocation, std::vector<int>(ids.begin(), ids.end()));
    // A failed creation ends the action instead of being tried again each step.
    if (uid <= 0) {
        Log::Error("QAction_CreateFleet - fleet not created");
        return true;
    }
    const std::string storeId = data->StringValue(param_StoreId);
    if (!storeId.empty()) QuestsManager::AddStoreData(storeId, uid, *this, QActionItemsStore::eType::fleet);
    return true;
}
