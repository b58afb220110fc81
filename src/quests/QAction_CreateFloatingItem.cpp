/*
 * Finds the crate on the placed object, marks it if asked and returns its uid.
 */
#include "quests/QAction_CreateFloatingItem.h"

#include "platform/core/GameObject.h"
#include "world/FloatingCrate.h"

int QAction_CreateFloatingItem::TakeLoot(GameObject& object, bool onlyQuestLoot) {
    FloatingCrate* loot = object.GetComponent<FloatingCrate>();
    // 0 reports an object without a crate.
    if (!loot) return 0;
    if (onlyQuestLoot) loot->SetOnlyQuestLoot();
    return loot->GetUID();
}
