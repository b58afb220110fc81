/*
 * Collects the target, the message name and param through fields or the "MUI_Set" messages, and
 * sends them together on "Click"; the last value set before the click counts.
 */
#include "ui/MUI_click_CallFunction_V3.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_CallFunction_V3::Describe(TypeBuilder<MUI_click_CallFunction_V3>& type) {
    type.Field("objectToCall", &MUI_click_CallFunction_V3::objectToCall)
        .Field("functionToCall", &MUI_click_CallFunction_V3::functionToCall)
        .Field("param", &MUI_click_CallFunction_V3::param)
        .Message("Click", &MUI_click_CallFunction_V3::Click)
        .Message("MUI_SetObject", &MUI_click_CallFunction_V3::MUI_SetObject)
        .Message("MUI_SetFunction", &MUI_click_CallFunction_V3::MUI_SetFunction)
        .Message("MUI_SetParam", &MUI_click_CallFunction_V3::MUI_SetParam);
}
REGISTER_COMPONENT(MUI_click_CallFunction_V3, Component)

void MUI_click_CallFunction_V3::Click() {
    // Both the target and the name must be set, otherwise the click is ignored without a log
    // entry.
    if (objectToCall && !functionToCall.empty()) objectToCall->SendMessage(functionToCall, param);
}
