#pragma once
// A crew figure placed in a ship's model; the ship's crew manager takes it over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Ship;

class Sailor : public Component {
public:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Sailor() override;

    // The figures of the loaded scenes that are active, in the order they became so: what
    // a search of the scene for them finds, without walking the scene for every ship.
    static const std::vector<Sailor*>& Active();

    Ref<Ship> ship;

private:
    int activeIndex_ = -1;  // place in Active(), -1 while not in it
};
