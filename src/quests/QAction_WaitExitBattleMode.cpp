/*
 * The delay restarts whenever the map can't be opened: clear since 100 with a delay of 5, the wait
 * ends after 105.
 */
#include "quests/QAction_WaitExitBattleMode.h"

#include "platform/core/Time.h"
#include "quests/ProjectItem.h"
#include "ships/ShipsManager.h"
#include "world/TreasureIsland.h"

bool QAction_WaitExitBattleMode::Step() {
    if (TreasureIsland::instance) return false;
    if (ShipsManager::CanOpenMap()) {
        if (startTime == 0) startTime = Time::time();
        return Time::time() - startTime > data->FloatValue(param_DelayTime);
    }
    startTime = 0;
    return false;
}
