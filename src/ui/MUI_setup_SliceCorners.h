#pragma once
// Rebuilds the quad of a frame as a nine-slice mesh, so that its corners keep their size
// however the object is stretched. Runs when first enabled and on "Calculate". A
// component on frame objects with a mesh filter.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_setup_SliceCorners : public Component {
public:
    void Start() override;
    void Calculate();

    // Texture fractions of the borders.
    float marginU = 0.2f;
    float marginV = 0.2f;
    float borderScale = 1;

    static void Describe(TypeBuilder<MUI_setup_SliceCorners>& type);
};
