/*
 * Steps and pointer messages both store the value and place the knob before the callback reports
 * the new value.
 */
#include "ui/MUI_SliderVertical.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

void MUI_SliderVertical::Describe(TypeBuilder<MUI_SliderVertical>& type) {
    DescribeFields<MUI_SliderVertical>(type);
    type.Message("Down", &MUI_SliderVertical::OnPointer)
        .Message("MoveSlider", &MUI_SliderVertical::OnPointer)
        .Message("Click", &MUI_SliderVertical::OnPointer);
}
REGISTER_COMPONENT(MUI_SliderVertical, Component)

void MUI_SliderVertical::AddVal(float a) {
    // Store does not limit a slider's own value, so the limit is applied here: 0.9 plus 0.25 gives
    // 1.
    const float v = std::clamp(Value() + a, 0.0f, 1.0f);
    Store(v);
    UpdateSquarePos();
    if (valChangedCallback) valChangedCallback(this, v);
}

void MUI_SliderVertical::OnPointer() {
    const float v = TakeFromPointer();
    if (valChangedCallback) valChangedCallback(this, v);
}
