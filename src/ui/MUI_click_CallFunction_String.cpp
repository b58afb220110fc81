/*
 * Holds the target, the message name and a text until "Click" sends them. Each has its own setter
 * message, so one button can be pointed elsewhere without touching its text.
 */
#include "ui/MUI_click_CallFunction_String.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_CallFunction_String::Describe(TypeBuilder<MUI_click_CallFunction_String>& type) {
    type.Field("objectToCall", &MUI_click_CallFunction_String::objectToCall)
        .Field("functionToCall", &MUI_click_CallFunction_String::functionToCall)
        .Field("param", &MUI_click_CallFunction_String::param)
        .Message("Click", &MUI_click_CallFunction_String::Click)
        .Message("SetObjectToCall", &MUI_click_CallFunction_String::SetObjectToCall)
        .Message("SetFunctionToCall", &MUI_click_CallFunction_String::SetFunctionToCall)
        .Message("SetParam", &MUI_click_CallFunction_String::SetParam);
}
REGISTER_COMPONENT(MUI_click_CallFunction_String, Component)

void MUI_click_CallFunction_String::Click() {
    // Only a missing target stops the send; an empty functionToCall or an empty param is passed on
    // as it stands.
    if (objectToCall) objectToCall->SendMessage(functionToCall, param);
}
