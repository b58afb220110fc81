#pragma once
// A ship's rudder: turns with the ship's rudder angle and wears the hull's paint.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Ship;

class Steer : public Component {
public:
    void Start() override;
    void Update() override;

    Ref<Ship> ship;

private:
    Routine TakeHullMaterial();
};
