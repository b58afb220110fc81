/*
 * Reads the old value before storing the new one, since the callback reports both. Pointer
 * messages work on either kind of value and call back even when it stays the same; SetVal changes
 * only the stored setting.
 */
#include "ui/MUI_Slider.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "ui/MUI_data.h"

void MUI_Slider::Describe(TypeBuilder<MUI_Slider>& type) {
    DescribeFields<MUI_Slider>(type);
    type.Message("Down", &MUI_Slider::OnPointer)
        .Message("MoveSlider", &MUI_Slider::OnPointer)
        .Message("Click", &MUI_Slider::OnPointer);
}
REGISTER_COMPONENT(MUI_Slider, Component)

void MUI_Slider::SetVal(float v, bool callback) {
    if (isCustom) {
        Log::Error("isCustom");
        return;
    }
    const float old = MUI_data::GetFloat(val);
    // Clamped here so that the callback receives the limited value too.
    v = std::clamp(v, 0.0f, 1.0f);
    MUI_data::SetFloat(val, v);
    UpdateSquarePos();
    if (callback && valChangedCallback) valChangedCallback(this, old, v);
}

void MUI_Slider::OnPointer() {
    const float old = Value();
    const float v = TakeFromPointer();
    if (valChangedCallback) valChangedCallback(this, old, v);
}
