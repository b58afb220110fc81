#pragma once
// The submarine's periscope: on the player's active ship at sea it turns after the
// camera, elsewhere back to straight ahead, at most 90 degrees a second.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;

class Periscope : public Component {
public:
    void Start() override;
    void Update() override;

    // The next local yaw (0..360) from `current` toward `target` in a frame of dt seconds.
    static float Step(float current, float target, float dt);

    static constexpr float angleSpeed = 90;

    Ref<Ship> ship;
};
