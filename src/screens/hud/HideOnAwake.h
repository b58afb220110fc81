#pragma once
// A placeholder that the layout shows in the editor of a scene but the game never draws:
// its own renderer is switched off when it is created. A component of the placeholder.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class HideOnAwake : public Component {
public:
    void Awake() override;

    static void Describe(TypeBuilder<HideOnAwake>& type);
};
