#pragma once
// A click widget that sends a message with a scene object as argument to another object.
// Screens set its target, method and argument with "SetObjectToCall",
// "SetFunctionToCall" and "SetParam". A component of the button's object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_click_CallFunction_Object : public Component {
public:
    void Click();
    void SetObjectToCall(GameObject* object) { objectToCall = object; }
    void SetFunctionToCall(const std::string& function) { functionToCall = function; }
    void SetParam(GameObject* object) { param = object; }

    Ref<GameObject> objectToCall;
    std::string functionToCall;
    Ref<GameObject> param;

    static void Describe(TypeBuilder<MUI_click_CallFunction_Object>& type);
};
