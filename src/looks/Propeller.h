#pragma once
// A ship's propeller: turns with the ship's speed (still below 0.2, as at 10 above it),
// easing toward it, twice as fast when slowing down.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;

class Propeller : public Component {
public:
    void Start() override;
    void Update() override;

    // The eased speed a frame of dt seconds gives from `current` toward a ship speed.
    static float Ease(float current, float shipSpeed, float dt);

    static constexpr float speedMin = 0.2f;
    static constexpr float speedMax = 10;
    static constexpr int speedRotateMul = 100;

    Ref<Ship> ship;
    float currSpeed = 0;
};
