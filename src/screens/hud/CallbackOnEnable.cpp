/*
 * Turns the showing of its object into a message whose target and method name are set as data.
 */
#include "screens/hud/CallbackOnEnable.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void CallbackOnEnable::Describe(TypeBuilder<CallbackOnEnable>& type) {
    type.Field("callbackTarget", &CallbackOnEnable::callbackTarget)
        .Field("callbackFunction", &CallbackOnEnable::callbackFunction)
        .Field("callbackParam", &CallbackOnEnable::callbackParam);
}
REGISTER_COMPONENT(CallbackOnEnable, Component)

void CallbackOnEnable::OnEnable() {
    // callbackParam is not tested: an empty one still reaches the receiver through the component.
    if (!callbackTarget || callbackFunction.empty()) return;
    callbackTarget->SendMessage(callbackFunction, static_cast<Object*>(this), SendMessageOptions::DontRequireReceiver);
}
