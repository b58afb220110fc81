#pragma once
// A label that shows the wind's speed in knots ("<caption> 20kn" in calm weather, 41 kn in
// a full storm), refreshed every 3.12 s. A component on a text label of the HUD.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class WindSpeed : public Component {
public:
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<WindSpeed>& type);

    // The knots the label shows for a wind strength: 20 × strength⁴, cut to a whole number.
    static int Knots(float windStrength);

    Ref<TextMesh> tm;
    std::string text;
    float time = 0;
};
