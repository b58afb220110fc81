#pragma once
// A click widget that sends a message without argument to another object. A component of
// the button's object; screens change its target with "SetObjectToCall".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_click_CallFunction : public Component {
public:
    void Click();
    void SetObjectToCall(GameObject* object) { objectToCall = object; }

    Ref<GameObject> objectToCall;
    std::string functionToCall;

    static void Describe(TypeBuilder<MUI_click_CallFunction>& type);
};
