#pragma once
// The common form of the quest actions that place a loot object (a wreck or a floating
// crate) from an object template near a marker or the player's ship and register its uid
// under the store id. The quest engine runs Execute again to re-create a stored object
// when the player returns to its area. Created by QuestsManager through a subclass.
#include <cstdint>
#include <string>

#include "quests/QAction.h"
#include "quests/QActionItemsStore.h"

class GameObject;

class QActionLootCreator : public QAction {
public:
    // Waits while the treasure island runs, and for the next rebuild of the surroundings
    // when no water was free; otherwise creates and registers the object and is done.
    bool Step() override;
    // Creates the object and returns its uid: 0 when the template has no loot component,
    // nothing could be created, or no free water was found (see placementFailed).
    int Execute();

    // The last Execute found no free water.
    bool placementFailed = false;

    static inline const std::string param_Prefab = "Prefab";
    static inline const std::string param_CreateMarker = "CreateMarker";
    static inline const std::string param_StoreId = "StoreId";

protected:
    QActionLootCreator(const char* className, QActionItemsStore::eType storeType)
        : className(className), storeType(storeType) {}
    // The uid of the object's loot component, marked quest loot only when asked; 0
    // without the component.
    virtual int TakeLoot(GameObject& object, bool onlyQuestLoot) = 0;

private:
    const char* className;
    QActionItemsStore::eType storeType;
    // The open world's rebuild count at a failed placement; -1 when none failed.
    int32_t waitForRebuild = -1;
};
