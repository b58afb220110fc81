#pragma once
// The pending smugglers' meeting found by a tavern rumour: one process-wide record (area
// and goods), not saved. The meeting controller of the sea scene comes later.
#include <cstdint>

#include "state/eCargo.h"

class Mission_Smuggler {
public:
    static bool HasMission() { return area >= 0; }
    // No pending meeting: area -1, no goods.
    static void Clear();
    static void ResetForTests() { Clear(); }

    static inline int32_t area = -1;
    static inline eCargo cargo = eCargo::num;
};
