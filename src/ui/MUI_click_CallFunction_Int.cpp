/*
 * Stores the target, the message name and the number separately until "Click" reads all three, so
 * the setter messages may come in any order before the click.
 */
#include "ui/MUI_click_CallFunction_Int.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_CallFunction_Int::Describe(TypeBuilder<MUI_click_CallFunction_Int>& type) {
    type.Field("objectToCall", &MUI_click_CallFunction_Int::objectToCall)
        .Field("functionToCall", &MUI_click_CallFunction_Int::functionToCall)
        .Field("param", &MUI_click_CallFunction_Int::param)
        .Message("Click", &MUI_click_CallFunction_Int::Click)
        .Message("MUI_SetObject", &MUI_click_CallFunction_Int::MUI_SetObject)
        .Message("MUI_SetFunction", &MUI_click_CallFunction_Int::MUI_SetFunction)
        .Message("MUI_SetParam", &MUI_click_CallFunction_Int::MUI_SetParam);
}
REGISTER_COMPONENT(MUI_click_CallFunction_Int, Component)

void MUI_click_CallFunction_Int::Click() {
    // A missing target or an empty name drops the click without a log entry. A param that was
    // never set is sent as 0.
    if (objectToCall && !functionToCall.empty()) objectToCall->SendMessage(functionToCall, param);
}
