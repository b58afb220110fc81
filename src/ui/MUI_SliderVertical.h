#pragma once
// The vertical slider: a knob along the object's local y that sets a stored slider
// setting or the slider's own value from the pointer ("Down", "MoveSlider", "Click") or
// in steps from code (AddVal, the sail lever's keys). A component of the slider's object.
#include <functional>

#include "ui/MUI_SliderBase.h"

template <class T> class TypeBuilder;

class MUI_SliderVertical : public MUI_SliderBase {
public:
    // Called with (slider, new value).
    using Callback = std::function<void(MUI_SliderVertical*, float)>;

    MUI_SliderVertical() : MUI_SliderBase(1) {}
    MUI_SliderVertical(const MUI_SliderVertical&) = default;

    void SetValChangedCallback(Callback callback) { valChangedCallback = std::move(callback); }
    // Adds `a` to the value, clamped to 0..1; places the knob and calls back.
    void AddVal(float a);
    // "Down", "MoveSlider" and "Click": the value under the pointer.
    void OnPointer();

    Callback valChangedCallback;

    static void Describe(TypeBuilder<MUI_SliderVertical>& type);
};
