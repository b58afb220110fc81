#pragma once
// Loads the stored settings when the first scene starts; on the very first start of the
// game it sets the defaults and sends its first-run message. A component of that scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class MUI_Init : public Component {
public:
    void Awake() override;

    Ref<GameObject> objectToCall;
    std::string functionToCall;

    static void Describe(TypeBuilder<MUI_Init>& type);
};
