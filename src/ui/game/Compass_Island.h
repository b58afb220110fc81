#pragma once
// A compass needle that turns with the heading of a chosen object (an island's marker)
// instead of the player's ship. A component of the needle's object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Transform;
template <class T> class TypeBuilder;

class Compass_Island : public Component {
public:
    void Update() override;

    Ref<Transform> target;

    static void Describe(TypeBuilder<Compass_Island>& type);
};
