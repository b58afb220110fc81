#pragma once
// A click widget that sends a message with the name of its own object to another object
// (lists whose rows are named after what they show). A component of the button's object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_click_CallFunction_SelfName : public Component {
public:
    void Click();

    Ref<GameObject> objectToCall;
    std::string functionToCall;

    static void Describe(TypeBuilder<MUI_click_CallFunction_SelfName>& type);
};
