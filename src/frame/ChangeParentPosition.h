#pragma once
// A marker: when first enabled (after `delay` seconds of game time) it moves
// `parentObject`, or its own parent without one, to where the marker stands, and removes
// itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
template <class T> class TypeBuilder;

class ChangeParentPosition : public Component {
public:
    void OnEnable() override;

    Ref<GameObject> parentObject;
    float delay = 0;

    static void Describe(TypeBuilder<ChangeParentPosition>& type);

private:
    Routine Move();
    void MoveNow();
    bool started_ = false;
};
