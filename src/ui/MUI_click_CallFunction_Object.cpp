/*
 * Holds the target, the message name and the object to pass until "Click" reads them, so a change
 * to one keeps the other two.
 */
#include "ui/MUI_click_CallFunction_Object.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_CallFunction_Object::Describe(TypeBuilder<MUI_click_CallFunction_Object>& type) {
    type.Field("objectToCall", &MUI_click_CallFunction_Object::objectToCall)
        .Field("functionToCall", &MUI_click_CallFunction_Object::functionToCall)
        .Field("param", &MUI_click_CallFunction_Object::param)
        .Message("Click", &MUI_click_CallFunction_Object::Click)
        .Message("SetObjectToCall", &MUI_click_CallFunction_Object::SetObjectToCall)
        .Message("SetFunctionToCall", &MUI_click_CallFunction_Object::SetFunctionToCall)
        .Message("SetParam", &MUI_click_CallFunction_Object::SetParam);
}
REGISTER_COMPONENT(MUI_click_CallFunction_Object, Component)

void MUI_click_CallFunction_Object::Click() {
    // Only the target is checked; an unset param does not stop the message. The cast makes the
    // argument's type Object* instead of GameObject*.
    if (objectToCall) objectToCall->SendMessage(functionToCall, static_cast<Object*>(param.get()));
}
