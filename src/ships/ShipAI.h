#pragma once
// The pilot of a ship the computer steers (escorts, traffic, fleets). So far it keeps the
// standing order that the fleet control and the sinking ship give it by the message
// "SetBehaviour"; steering comes later. Sits beside the ship's Ship component.
#include "platform/core/Component.h"
#include "state/eAI.h"

template <class T> class TypeBuilder;

class ShipAI : public Component {
public:
    void SetBehaviour(int behaviour);

    eAI behaviour = eAI::stay;

    static void Describe(TypeBuilder<ShipAI>& type);
};
