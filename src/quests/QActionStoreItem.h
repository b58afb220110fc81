#pragma once
// One world object that a quest action created: its uid, the creating campaign item and
// the area it belongs to. Owned by its QActionItemsStore.
#include <cstdint>

class QActionStoreItem {
public:
    int32_t uid = 0;
    int32_t actionUID = 0;
    int32_t area = 0;
};
