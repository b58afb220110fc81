#pragma once
// Keeps the glyphs of its text object undistorted when its ancestors are scaled unequally
// in x and y: its own x scale makes up for the difference. Calculates when first enabled
// and on "Calculate". A component on text objects.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_setup_TextScale : public Component {
public:
    void Start() override;
    void Calculate();
    // Layout helper: character size 1, font size 30, local y scale 0.2, then Calculate.
    void CalculateAuto();

    static void Describe(TypeBuilder<MUI_setup_TextScale>& type);
};
