#pragma once
// The pilot of a ship the computer steers (escorts, traffic, fleets). So far it keeps the
// standing order that the fleet control and the sinking ship give it by the message
// "SetBehaviour"; steering comes later. Sits beside the ship's Ship component.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "state/eAI.h"

template <class T> class TypeBuilder;

class ShipAI : public Component {
public:
    void SetBehaviour(int behaviour);
    // The floating origin moved the scene by the offset: a pilot that waits for its follow
    // target to move off moves the target's remembered start position with it.
    void OnOffsetPositions(const Vector3& offset);

    eAI behaviour = eAI::stay;
    // Waiting for the follow target to move off from where it stood.
    bool waitTillFollowTargetMoves = false;
    Vector3 currFollowTargetStartPos;

    static void Describe(TypeBuilder<ShipAI>& type);
};
