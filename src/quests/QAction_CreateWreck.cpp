/*
 * Finds the wreck on the placed object, marks it if asked and returns its uid.
 */
#include "quests/QAction_CreateWreck.h"

#include "platform/core/GameObject.h"
#include "world/Wreck.h"

int QAction_CreateWreck::TakeLoot(GameObject& object, bool onlyQuestLoot) {
    Wreck* loot = object.GetComponent<Wreck>();
    if (!loot) return 0;
    if (onlyQuestLoot) loot->SetOnlyQuestLoot();
    return loot->GetUID();
}
