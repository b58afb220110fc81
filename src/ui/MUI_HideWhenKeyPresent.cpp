/*
 * Checks the key once, in Start, so a key stored later does not hide an object that has already
 * started.
 */
#include "ui/MUI_HideWhenKeyPresent.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"

void MUI_HideWhenKeyPresent::Describe(TypeBuilder<MUI_HideWhenKeyPresent>& type) {
    type.Field("keyID", &MUI_HideWhenKeyPresent::keyID);
}
REGISTER_COMPONENT(MUI_HideWhenKeyPresent, Component)

void MUI_HideWhenKeyPresent::Start() {
    if (Prefs::HasKey(keyID)) gameObject()->SetActive(false);
}
