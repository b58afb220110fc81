#pragma once
// The sea bottom under the town the camera shows or the player's ship; its height is set
// by the spyglass (nearer the surface while the spyglass is up, never in a storm).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Transform;

class SeaBottom : public Component {
public:
    void Awake() override;
    void Update() override;

    static void UpdateY(float y);
    static void ResetForTests() { t = nullptr; }

    // The height the bottom stays at while it is calm.
    static constexpr float lowY = -4;

    static inline Ref<Transform> t;
};
