#include "quests/QAction_AddPremiumMap.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "state/Player.h"
#include "state/ePremiumMap.h"

bool QAction_AddPremiumMap::Step() {
    const int m = static_cast<int>(data->EnumValue<ePremiumMap>(param_Map));
    const bool oneOfTheMaps = m > static_cast<int>(ePremiumMap::none) && m < static_cast<int>(ePremiumMap::num);
    if (oneOfTheMaps && !Player::HasPremiumMap(m)) Player::AddPremiumMap(m);
    return true;
}
