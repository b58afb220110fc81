#pragma once
// Calls a method by name on another object each time its own object is shown, with this
// component as the argument (the receiver reads callbackParam or this object). No receiver
// is required. A component of the shown widget.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class CallbackOnEnable : public Component {
public:
    void OnEnable() override;

    Ref<GameObject> callbackTarget;
    std::string callbackFunction;
    std::string callbackParam;

    static void Describe(TypeBuilder<CallbackOnEnable>& type);
};
