#pragma once
// The horizontal slider: a knob along the object's local x that sets a stored slider
// setting or the slider's own value from the pointer ("Down", "MoveSlider", "Click") or
// from code (SetVal). A component of the slider's object.
#include <functional>

#include "ui/MUI_SliderBase.h"

template <class T> class TypeBuilder;

class MUI_Slider : public MUI_SliderBase {
public:
    // Called with (slider, old value, new value) on every pointer message.
    using Callback = std::function<void(MUI_Slider*, float, float)>;

    MUI_Slider() : MUI_SliderBase(0) {}
    MUI_Slider(const MUI_Slider&) = default;

    void SetValChangedCallback(Callback callback) { valChangedCallback = std::move(callback); }
    // Sets the stored setting (clamped to 0..1) and places the knob; calls back when
    // `callback` is set. A slider with its own value refuses it ("isCustom" logged).
    void SetVal(float v, bool callback);
    // "Down", "MoveSlider" and "Click": the value under the pointer.
    void OnPointer();

    Callback valChangedCallback;

    static void Describe(TypeBuilder<MUI_Slider>& type);
};
