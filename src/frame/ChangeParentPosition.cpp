/*
 * The first enable goes straight to the move or through a coroutine that waits out the delay; both
 * paths end in MoveNow, which destroys the whole game object.
 */
#include "frame/ChangeParentPosition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void ChangeParentPosition::Describe(TypeBuilder<ChangeParentPosition>& type) {
    type.Field("parentObject", &ChangeParentPosition::parentObject).Field("delay", &ChangeParentPosition::delay);
}
REGISTER_COMPONENT(ChangeParentPosition, Component)

void ChangeParentPosition::OnEnable() {
    if (started_) return;
    started_ = true;
    if (delay > 0) StartCoroutine(Move());
    else MoveNow();
}

Routine ChangeParentPosition::Move() {
    co_await WaitForSeconds{delay};
    MoveNow();
}

void ChangeParentPosition::MoveNow() {
    Transform* target = parentObject ? parentObject->transform() : transform()->parent();
    // With neither a parentObject nor a parent nothing moves, yet the marker is still removed.
    if (target) target->SetPosition(transform()->position());
    Object::Destroy(gameObject());
}
