/*
 * Turns typed digits into positions of an amount slider. Show records the current setting and
 * empties the entry; each key then changes currVal and pushes the matching position to the slider.
 * Closing the pad keeps that position, or restores the recorded setting if nothing was typed.
 */
#include "ui/Window_HelperNumpad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"

void Window_HelperNumpad::Describe(TypeBuilder<Window_HelperNumpad>& type) {
    type.Field("maxValue", &Window_HelperNumpad::maxValue)
        .Field("slider", &Window_HelperNumpad::slider)
        .Message("EnterDigit", &Window_HelperNumpad::EnterDigit)
        .Message("EnterDel", &Window_HelperNumpad::EnterDel);
}
REGISTER_COMPONENT(Window_HelperNumpad, Component)

float Window_HelperNumpad::SliderValueFor(int amount, int max) {
    if (amount <= 0) return 0;
    if (max <= 1) return 1;
    // Half a step above the amount's own value: truncation after the float round trip
    // lands on the amount itself, however large the maximum (a fixed offset would pass
    // to the next amount once the maximum exceeds its inverse).
    const double v = (amount - 1 + 0.5) / static_cast<double>(max - 1);
    // With max 11, amount 4 gives 3.5 / 10 = 0.35, which AmountFor turns into 4.5 and cuts to 4.
    // Amount 11 would give 1.05, hence the cap at 1.
    return static_cast<float>(std::min(1.0, v));
}

int Window_HelperNumpad::AmountFor(float v, int max) {
    return static_cast<int>(static_cast<double>(v) * (max - 1) + 1);
}

void Window_HelperNumpad::Show(MUI_Slider* s, int max) {
    gameObject()->SetActive(true);
    open_ = true;
    maxVal = std::max(max, 1);
    slider = s;
    // Read before UpdateSlider below moves the slider, and with it the setting, to 0.
    tmpPrev = MUI_data::GetFloat(eSlider::tmp);
    currVal = 0;
    if (TextMesh* label = maxValue.get()) label->SetText("/" + std::to_string(maxVal));
    UpdateSlider();
}

void Window_HelperNumpad::EnterDigit(int d) {
    if (d < 0 || d > 9) return;
    // Widened so that ten times currVal cannot overflow. With maxVal 250, the keys 2 and 5 give
    // 25; a further 7 would make 257 and is ignored.
    const long long next = static_cast<long long>(currVal) * 10 + d;
    if (next <= maxVal) currVal = static_cast<int>(next);
    UpdateSlider();
}

void Window_HelperNumpad::EnterDel() {
    currVal /= 10;
    UpdateSlider();
}

void Window_HelperNumpad::UpdateSlider() {
    if (MUI_Slider* s = slider.get()) s->SetVal(SliderValueFor(currVal, maxVal), true);
}

void Window_HelperNumpad::OnDisable() {
    // Only a pad opened by Show has a setting to restore.
    if (!open_) return;
    open_ = false;
    if (currVal == 0)
        if (MUI_Slider* s = slider.get()) s->SetVal(tmpPrev, true);
}
