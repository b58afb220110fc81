#pragma once
// The treasure-digging scene's controller, `instance` while that scene runs (the last one
// created). Its two test statics, set from the developer console, fix the next treasure
// island's number of treasure icons and seed.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Window_Quest;

class TreasureIsland : public Component {
public:
    // The controller while the treasure-island scene runs, else none.
    static inline Ref<TreasureIsland> instance;
    // That scene's dialogue window and its start window.
    Ref<Window_Quest> windowQuest;
    Ref<GameObject> windowStart;

    // When 0 or more, used by the next treasure-island scene instead of its own choice.
    static inline int32_t testNumIcons = -1;
    static inline int32_t testSeed = -1;

    void Awake() override { instance = this; }

    static void ResetForTests() {
        instance = nullptr;
        testNumIcons = -1;
        testSeed = -1;
    }
};
