#pragma once
// A flat dark patch under a ship that follows it, offset away from the sun. The ship's
// start-up makes one from the template "ShipShadow" under the hull's parent.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class ShipShadow : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<ShipShadow>& type);
};
