#pragma once
// The sailing root of the sea HUD: showing it weighs anchor when the player lies in port
// (which saves) and sends the camera back to the ship. Shown by the set-sail button.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class ShipInterface : public Component {
public:
    void OnEnable() override;

    static void Describe(TypeBuilder<ShipInterface>& type);
};
