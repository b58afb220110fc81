/*
 * Checks the configured map against the enum's bounds and the player's maps before adding it.
 */
#include "quests/QAction_AddPremiumMap.h"

#include "platform/core/ToInt.h"
#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "state/Player.h"
#include "state/ePremiumMap.h"

bool QAction_AddPremiumMap::Step() {
    const int m = static_cast<int>(data->EnumValue<ePremiumMap>(param_Map));
    // Both bounds are excluded, so none and num add nothing.
    const bool oneOfTheMaps = m > ToInt(ePremiumMap::none) && m < ToInt(ePremiumMap::num);
    if (oneOfTheMaps && !Player::HasPremiumMap(m)) Player::AddPremiumMap(m);
    return true;
}
