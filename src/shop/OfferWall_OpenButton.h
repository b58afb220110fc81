#pragma once
// The button that opens the offer wall screen: shown exactly while an OfferWall exists and
// has an unclaimed offer to show. A component of the screen that carries the button.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class OfferWall_OpenButton : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<OfferWall_OpenButton>& type);

    Ref<GameObject> button;
};
