#pragma once
// Shrinks its text object so that the drawn text fits a box of W by H given in its
// parent's space (it never grows past its authored scale). Calculates on the third frame
// after a start or "TextChanged", at once on "Calculate". A component on text objects.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class MUI_setup_TextArea : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void TextChanged();
    void Calculate();

    float W = 0.9f;
    float H = 1;
    // The authored local scale.
    Vector3 scaleOrg{1, 1, 1};
    // Frames to wait before calculating; below 0 once done.
    int delay = 2;

    static void Describe(TypeBuilder<MUI_setup_TextArea>& type);
};
