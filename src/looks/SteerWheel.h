#pragma once
// The helm wheel on a ship's deck: turns three times the rudder angle the other way. The
// ship's crew manager sits beside it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
class Ship;

class SteerWheel : public Component {
public:
    void Start() override;
    void Update() override;

    static constexpr float wheelPerRudder = -3;

    Ref<Ship> ship;

private:
    // The wheel's renderer, looked up again only while there is none.
    Ref<Renderer> renderer_;
};
