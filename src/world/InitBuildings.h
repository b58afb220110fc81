#pragma once
// Shows its window when its scene starts (the treasure island's start window); a click on
// its object does nothing. A component of the scene's screen object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class InitBuildings : public Component {
public:
    void Start() override;
    // Answers the "Click" message without an action.
    void Click() {}

    static void Describe(TypeBuilder<InitBuildings>& type);

    Ref<GameObject> window;
};
