#pragma once
// The cloud system of the sea scene: its clouds, storms and their light. One per sea
// scene (the last created is `instance`).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CloudSystem : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

    static inline Ref<CloudSystem> instance;
};
