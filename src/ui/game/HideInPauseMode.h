#pragma once
// Keeps an object shown except while the game is paused outside the quest dialogue (the
// pause screen takes the view). A component placed on the sea HUD.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
template <class T> class TypeBuilder;

class HideInPauseMode : public Component {
public:
    void Update() override;

    Ref<GameObject> objectToHide;

    static void Describe(TypeBuilder<HideInPauseMode>& type);
};
