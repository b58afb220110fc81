#pragma once
// The treasure-digging scene's controller. Its two test statics, set from the developer
// console, fix the next treasure island's number of treasure icons and seed.
#include <cstdint>

#include "platform/core/Component.h"

class TreasureIsland : public Component {
public:
    // When 0 or more, used by the next treasure-island scene instead of its own choice.
    static inline int32_t testNumIcons = -1;
    static inline int32_t testSeed = -1;

    static void ResetForTests() {
        testNumIcons = -1;
        testSeed = -1;
    }
};
