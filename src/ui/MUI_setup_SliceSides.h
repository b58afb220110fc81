#pragma once
// Rebuilds the quad of a bar as a three-slice mesh stretchable in width: its end caps keep
// the texture's proportions however wide the bar is. Runs when first enabled and on
// "Calculate". A component on bar objects with a mesh filter and a textured material.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_setup_SliceSides : public Component {
public:
    void Start() override;
    void Calculate();

    // Texture fraction of each cap.
    float margin = 0.2f;

    static void Describe(TypeBuilder<MUI_setup_SliceSides>& type);
};
