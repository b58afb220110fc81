/*
 * Hands the field to the keyboard's Show, which copies its text and input rules into the
 * keyboard's line. Without a keyboard the click does nothing; without a field the keyboard still
 * opens.
 */
#include "ui/MUI_Show_ScreenKeyboard.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_ScreenKeyboard.h"

void MUI_Show_ScreenKeyboard::Describe(TypeBuilder<MUI_Show_ScreenKeyboard>& type) {
    type.Field("keyboard", &MUI_Show_ScreenKeyboard::keyboard)
        .Field("inputField", &MUI_Show_ScreenKeyboard::inputField)
        .Field("inputLabel", &MUI_Show_ScreenKeyboard::inputLabel)
        .Field("hideScreen", &MUI_Show_ScreenKeyboard::hideScreen)
        .Message("Click", &MUI_Show_ScreenKeyboard::Click);
}
REGISTER_COMPONENT(MUI_Show_ScreenKeyboard, Component)

void MUI_Show_ScreenKeyboard::Click() {
    MUI_ScreenKeyboard* keys = keyboard.get();
    if (!keys) return;
    MUI_InputText* field = inputField.get();
    // Done before Show, which clicks the keyboard's own input line.
    if (field) field->CloseKeyboard();
    keys->Show(field, inputLabel.empty() ? std::string() : Trl::Get(inputLabel), hideScreen.get());
}
