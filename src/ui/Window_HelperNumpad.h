#pragma once
// The small digit pad that sets an amount slider (bound to the scratch setting) to a
// typed number of at most its maximum. The slider value it sets lies half a step above
// the typed amount's, so that amount = truncate(v × (max − 1) + 1) is exactly the typed
// number for every maximum. A component of the pad's window.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MUI_Slider;
class TextMesh;
template <class T> class TypeBuilder;

class Window_HelperNumpad : public Component {
public:
    // Opens the pad for a slider; maxVal is the largest amount plus 1 (below 2: 1).
    void Show(MUI_Slider* slider, int maxVal);
    void EnterDigit(int d);
    void EnterDel();
    // Nothing typed: callers show no amount.
    bool IsEmpty() const { return currVal == 0; }
    // The slider value for an amount typed against a maximum (the mapping above).
    static float SliderValueFor(int amount, int maxVal);
    // The amount a slider value stands for: truncate(v × (maxVal − 1) + 1).
    static int AmountFor(float v, int maxVal);

    void OnDisable() override;

    Ref<TextMesh> maxValue;
    Ref<MUI_Slider> slider;
    int currVal = 0;
    int maxVal = 1;
    float tmpPrev = 0;

    static void Describe(TypeBuilder<Window_HelperNumpad>& type);

private:
    void UpdateSlider();
    bool open_ = false;
};
