#pragma once
// The player's controls of the sea scene: the fleet's ships, the active ship and the
// input that steers it. One per sea scene (the last created is `instance`).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ShipControl : public Component {
public:
    // Marks the controls as leaving the scene (a scene change was asked for).
    void OnLoadingNewLevel();

    void Awake() override;
    void OnDestroy() override;

    bool isLoadingNewLevel = false;

    static inline Ref<ShipControl> instance;
};
