#pragma once
// The link that sends a text field to the game's own on-screen keyboard: clicked (as a
// button, or by a field with onlySoftwareKeyboard on a touch device, which finds it among
// its own or its parent's children) it takes the focus from the field and opens the
// keyboard on it with a translated label, hiding a screen while it is open.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MUI_InputText;
class MUI_ScreenKeyboard;
template <class T> class TypeBuilder;

class MUI_Show_ScreenKeyboard : public Component {
public:
    void Click();

    Ref<MUI_ScreenKeyboard> keyboard;
    Ref<MUI_InputText> inputField;
    // Translation key of the keyboard's label; empty: no label.
    std::string inputLabel;
    Ref<GameObject> hideScreen;

    static void Describe(TypeBuilder<MUI_Show_ScreenKeyboard>& type);
};
