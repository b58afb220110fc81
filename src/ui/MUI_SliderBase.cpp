#include "ui/MUI_SliderBase.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"

// The track is the object's local axis from -0.5 to 0.5; the knob's centre keeps half
// the margin away from each end: value v stands at m/2 - 0.5 + v (1 - m).

float MUI_SliderBase::Value() const { return isCustom ? customVal : MUI_data::GetFloat(val); }

void MUI_SliderBase::Store(float v) {
    if (isCustom) customVal = v;
    else MUI_data::SetFloat(val, v);
}

void MUI_SliderBase::SetCustomVal(float v) {
    customVal = v;
    isCustom = true;
    UpdateSquarePos();
}

void MUI_SliderBase::UpdateSquarePos() {
    Transform* knob = square.get();
    if (!knob) return;
    Vector3 p = knob->localPosition();
    p[axis_] = margin / 2 - 0.5f + Value() * (1 - margin);
    knob->SetLocalPosition(p);
}

void MUI_SliderBase::OnEnable() {
    if (Transform* knob = square.get()) knob->SetParent(transform(), true);
    UpdateSquarePos();
}

float MUI_SliderBase::TakeFromPointer() {
    Transform* knob = square.get();
    float v = Value();
    if (knob) {
        Vector3 world = knob->position();
        world[axis_] = MUI_Input::hitPointMUI[axis_];
        knob->SetPosition(world);
        const float lo = margin / 2 - 0.5f;
        const float p = std::clamp(knob->localPosition()[axis_], lo, -lo);
        v = (p - lo) / (1 - margin);
    }
    Store(v);
    UpdateSquarePos();
    return Value();
}
