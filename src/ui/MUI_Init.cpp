/*
 * Either loads the stored settings and stops, or sets the defaults and then messages objectToCall,
 * if set.
 */
#include "ui/MUI_Init.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_data.h"

void MUI_Init::Describe(TypeBuilder<MUI_Init>& type) {
    type.Field("objectToCall", &MUI_Init::objectToCall).Field("functionToCall", &MUI_Init::functionToCall);
}
REGISTER_COMPONENT(MUI_Init, Component)

void MUI_Init::Awake() {
    if (MUI_data::CanLoad()) {
        MUI_data::Load();
        return;
    }
    MUI_data::Init();
    // Comes after Init so that the receiver finds the defaults in place.
    if (objectToCall) objectToCall->SendMessage(functionToCall);
}
