#pragma once
// Quest action: places a floating crate to pick up from the object template "Prefab"
// near a marker or the player's ship and registers its uid under the store id. Created by
// QuestsManager from its campaign item.
#include "quests/QActionLootCreator.h"

class QAction_CreateFloatingItem : public QActionLootCreator {
public:
    QAction_CreateFloatingItem()
        : QActionLootCreator("QAction_CreateFloatingItem", QActionItemsStore::eType::floatingItem) {}

protected:
    int TakeLoot(GameObject& object, bool onlyQuestLoot) override;
};
