#pragma once
// What the two sliders share: a knob moved along one local axis of the slider's object,
// from -0.5 to 0.5 less half the margin at each end, standing for a value from 0 to 1
// that is either a stored slider setting of MUI_data or the slider's own. MUI_Slider
// (x) and MUI_SliderVertical (y) are the components; this base holds their fields.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/eSlider.h"

class Transform;

class MUI_SliderBase : public Component {
public:
    // Gives the slider its own value (not clamped) and places the knob.
    void SetCustomVal(float v);
    float GetCustomVal() const { return customVal; }
    // Places the knob from the current value; also the message "UpdateSquarePos".
    void UpdateSquarePos();
    // The current value: the slider's own, or the setting's.
    float Value() const;

    void OnEnable() override;

    Ref<Transform> square;
    eSlider val = eSlider::volumeInterface;
    float margin = 0.2f;
    bool isCustom = false;
    float customVal = 0;

protected:
    explicit MUI_SliderBase(int axis) : axis_(axis) {}
    MUI_SliderBase(const MUI_SliderBase&) = default;
    // The value under the pointer (MUI_Input.hitPointMUI), stored; the knob placed.
    float TakeFromPointer();
    // Stores a value (the setting clamps it to 0..1).
    void Store(float v);

    // The fields and "UpdateSquarePos" of a slider type D deriving from this base.
    template <class D, class B> static void DescribeFields(B& type) {
        type.template Field<Ref<Transform>>("square", &D::square)
            .template Field<eSlider>("val", &D::val)
            .template Field<float>("margin", &D::margin)
            .template Field<bool>("isCustom", &D::isCustom)
            .template Field<float>("customVal", &D::customVal)
            .Message("UpdateSquarePos", &D::UpdateSquarePos);
    }

private:
    // 0: x, 1: y.
    int axis_;
};
