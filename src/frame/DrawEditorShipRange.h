#pragma once
// A layout-time marker of a ship's range (drawn by the layout tools only); in the game it
// removes itself as soon as it is created.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class DrawEditorShipRange : public Component {
public:
    int length = 80;

    void Awake() override;
    static void Describe(TypeBuilder<DrawEditorShipRange>& type);
};
