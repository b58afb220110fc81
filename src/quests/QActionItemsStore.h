#pragma once
// A named group of quest-created world objects of one kind (the quest object store),
// owned by QuestsManager::storeData and saved in the quest record.
#include <cstdint>
#include <string>
#include <vector>

#include "quests/QActionStoreItem.h"

class QActionItemsStore {
public:
    enum class eType : int32_t { ship = 0, fleet = 1, wreck = 2, floatingItem = 3 };

    std::string storeId;
    std::vector<QActionStoreItem> items;
    eType type = eType::ship;
    // The area the store was last brought up to date for; not saved.
    int32_t lastUpdateInArea = -1000000;
    // A re-creation found no free water: the open world's rebuild count at that moment,
    // after which the store is brought up to date again; -1 when none waits. Not saved.
    int32_t retryAfterRebuild = -1;
};
