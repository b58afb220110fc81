#pragma once
// A click widget that sends a message with an int argument to another object. Screens
// set its target, method and argument with "MUI_SetObject", "MUI_SetFunction" and
// "MUI_SetParam". A component of the button's object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_click_CallFunction_Int : public Component {
public:
    void Click();
    void MUI_SetObject(GameObject* object) { objectToCall = object; }
    void MUI_SetFunction(const std::string& function) { functionToCall = function; }
    void MUI_SetParam(int value) { param = value; }

    Ref<GameObject> objectToCall;
    std::string functionToCall;
    int param = 0;

    static void Describe(TypeBuilder<MUI_click_CallFunction_Int>& type);
};
