/*
 * Waits for the active ship, then books the goods into its record's hold.
 */
#include "quests/QAction_AddCargoToActiveShip.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "quests/QuestSeaWait.h"
#include "ships/Ship.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"

bool QAction_AddCargoToActiveShip::Step() {
    Ship* ship = QuestSeaWait::ActiveShipAtSea();
    if (!ship) return false;
    // Without a record or a hold nothing is added and the action still finishes.
    if (Manifest* m = ship->manifest.get(); m && m->hold)
        m->hold->Add(static_cast<int>(data->EnumValue<eCargo>(param_Type)), data->IntValue(param_Amount), true);
    return true;
}
