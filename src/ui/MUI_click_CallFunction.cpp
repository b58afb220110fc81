/*
 * Keeps a target and a message name, and joins them only at the click, so a target replaced
 * beforehand is the one that gets the message.
 */
#include "ui/MUI_click_CallFunction.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

void MUI_click_CallFunction::Describe(TypeBuilder<MUI_click_CallFunction>& type) {
    type.Field("objectToCall", &MUI_click_CallFunction::objectToCall)
        .Field("functionToCall", &MUI_click_CallFunction::functionToCall)
        .Message("Click", &MUI_click_CallFunction::Click)
        .Message("SetObjectToCall", &MUI_click_CallFunction::SetObjectToCall);
}
REGISTER_COMPONENT(MUI_click_CallFunction, Component)

void MUI_click_CallFunction::Click() {
    // A missing target is logged under this object's name; an empty functionToCall is not checked.
    if (!objectToCall) {
        Log::Error(gameObject()->name() + " - MUI:  no object to call");
        return;
    }
    objectToCall->SendMessage(functionToCall);
}
