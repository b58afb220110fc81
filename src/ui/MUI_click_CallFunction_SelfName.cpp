/*
 * Sends its own object's name as the argument, so there is no parameter field to fill or keep in
 * step.
 */
#include "ui/MUI_click_CallFunction_SelfName.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_CallFunction_SelfName::Describe(TypeBuilder<MUI_click_CallFunction_SelfName>& type) {
    type.Field("objectToCall", &MUI_click_CallFunction_SelfName::objectToCall)
        .Field("functionToCall", &MUI_click_CallFunction_SelfName::functionToCall)
        .Message("Click", &MUI_click_CallFunction_SelfName::Click);
}
REGISTER_COMPONENT(MUI_click_CallFunction_SelfName, Component)

void MUI_click_CallFunction_SelfName::Click() {
    // The name is read at each click, so renaming the object changes what is sent.
    if (objectToCall) objectToCall->SendMessage(functionToCall, gameObject()->name());
}
