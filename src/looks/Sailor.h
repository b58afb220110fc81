#pragma once
// A crew figure placed in a ship's model; the ship's crew manager takes it over.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;

class Sailor : public Component {
public:
    void Start() override;

    Ref<Ship> ship;
};
