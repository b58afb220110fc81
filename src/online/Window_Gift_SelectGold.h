#pragma once
// The window that picks the gold of a gift: a slider over the player's gold (bound to the
// scratch slider setting) and an input that follow each other; the amount never exceeds
// what the player has. Going on hands the amount to the gift window.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MUI_InputText;
class MUI_Slider;
class Window_GiftGiver;
template <class T> class TypeBuilder;

class Window_Gift_SelectGold : public Component {
public:
    // The button that goes on: the amount from the slider to the gift window, shown.
    void OnShowGiftGiverWindow();
    void OnSliderChangedVal(MUI_Slider* slider, float oldValue, float value);
    // The amount the slider stands for (a typed amount exactly), at most the player's gold.
    int32_t AmountFromSlider() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<MUI_InputText> inputValue;
    Ref<MUI_Slider> sliderValue;
    Ref<GameObject> buttonClose;
    Ref<Window_GiftGiver> windowGiftGiver;
    std::string prevInputValue;
    float tmpPrev = 0;

    static void Describe(TypeBuilder<Window_Gift_SelectGold>& type);

private:
    void FromSlider();
    void FromInput();
    void ShowInInput(int32_t amount);
    // The last typed amount and the slider value it gave, so that a typed amount goes on
    // exactly, whatever the float rounding of value × gold.
    int32_t typedAmount = -1;
    float typedSlider = -1;
};
