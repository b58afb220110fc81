/*
 * Walks the player's records and removes the captain from every one that has him.
 */
#include "quests/QAction_RemoveCaptain.h"

#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCaptain.h"

bool QAction_RemoveCaptain::Step() {
    const int id = static_cast<int>(data->EnumValue<eCaptain>(param_Captain));
    // Without a record list there is nothing to search, so the action finishes.
    if (!Player::manifest) return true;
    for (const auto& m : *Player::manifest)
        if (m && m->captains && m->captains->HasCaptain(id)) m->captains->RemoveCaptain(id);
    return true;
}
