/*
 * Retries until an active ship is at sea, then calls for the monster once and finishes.
 */
#include "quests/QAction_SummonKraken.h"

#include "quests/ProjectItem.h"
#include "quests/QuestSeaWait.h"
#include "ships/Kraken.h"

bool QAction_SummonKraken::Step() {
    if (!QuestSeaWait::ActiveShipAtSea()) return false;
    // A missing value counts as true, so only an explicit false turns this off.
    const bool attackEnemy = data->HaveValue(param_AttackEnemy) ? data->BoolValue(param_AttackEnemy) : true;
    Kraken::Summon(data->BoolValue(param_LookAtObject), attackEnemy);
    return true;
}
