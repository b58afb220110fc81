/*
 * Holds the quest until there is an active ship, then writes the captain into that ship's record.
 */
#include "quests/QAction_AddCaptainToActiveShip.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "quests/QuestSeaWait.h"
#include "ships/Ship.h"
#include "state/Captains.h"
#include "state/Manifest.h"

bool QAction_AddCaptainToActiveShip::Step() {
    Ship* ship = QuestSeaWait::ActiveShipAtSea();
    if (!ship) return false;
    // A ship without a record gets no captain, yet the action finishes.
    if (Manifest* m = ship->manifest.get()) {
        if (!m->captains) m->captains = std::make_shared<Captains>();
        m->captains->AddCaptain(static_cast<int>(data->EnumValue<eCaptain>(param_Captain)),
                                data->IntValue(param_Level), data->IntValue(param_Experience));
    }
    return true;
}
