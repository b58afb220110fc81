#pragma once
// Quest action: places a wreck to search from the object template "Prefab" near a marker or the
// player's ship and registers its uid under the store id. Created by QuestsManager from
// its campaign item.
#include "quests/QActionLootCreator.h"

class QAction_CreateWreck : public QActionLootCreator {
public:
    QAction_CreateWreck() : QActionLootCreator("QAction_CreateWreck", QActionItemsStore::eType::wreck) {}

protected:
    int TakeLoot(GameObject& object, bool onlyQuestLoot) override;
};
