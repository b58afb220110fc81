/*
 * Resets the monster's last summon day through Kraken and is then done.
 */
#include "quests/QAction_ResetKrakenTime.h"

#include "quests/ProjectItem.h"
#include "ships/Kraken.h"

bool QAction_ResetKrakenTime::Step() {
    Kraken::ResetLastSummonDay();
    return true;
}
