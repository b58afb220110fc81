/*
 * Keeps a slider and a text input in step while the player picks how much gold to give, then hands
 * the amount to the gift window. Both sides meet in the eSlider::tmp setting: a slider move is
 * turned into text, and typed text, noticed by polling in Update, is turned into a slider value.
 * The setting is borrowed, so OnEnable saves its value and OnDisable puts it back.
 */
#include "online/Window_Gift_SelectGold.h"

#include <algorithm>
#include <cmath>

#include "online/CloudSave_Utils.h"
#include "online/Window_GiftGiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/StringUtil.h"
#include "state/Player.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"

void Window_Gift_SelectGold::Describe(TypeBuilder<Window_Gift_SelectGold>& type) {
    type.Field("inputValue", &Window_Gift_SelectGold::inputValue)
        .Field("sliderValue", &Window_Gift_SelectGold::sliderValue)
        .Field("buttonClose", &Window_Gift_SelectGold::buttonClose)
        .Field("windowGiftGiver", &Window_Gift_SelectGold::windowGiftGiver)
        .Message("OnShowGiftGiverWindow", &Window_Gift_SelectGold::OnShowGiftGiverWindow);
}
REGISTER_COMPONENT(Window_Gift_SelectGold, Component)

void Window_Gift_SelectGold::OnEnable() {
    // Must be read before the setting is overwritten below, or OnDisable would restore this
    // window's own value.
    tmpPrev = MUI_data::GetFloat(eSlider::tmp);
    typedAmount = -1;
    if (sliderValue) {
        const Ref<Window_Gift_SelectGold> self(this);
        sliderValue->SetValChangedCallback([self](MUI_Slider* s, float oldValue, float value) {
            // The Ref is tested because the slider keeps the callback and may call it after this
            // window is gone.
            if (self) self->OnSliderChangedVal(s, oldValue, value);
        });
    }
    // Starts at half the gold: with 101 gold the slider's 0.5 gives 50.5, cut to 50.
    MUI_data::SetFloat(eSlider::tmp, Player::GetGold() > 0 ? 0.5f : 0.0f);
    if (sliderValue) sliderValue->UpdateSquarePos();
    FromSlider();
}

void Window_Gift_SelectGold::OnDisable() { MUI_data::SetFloat(eSlider::tmp, tmpPrev); }

void Window_Gift_SelectGold::OnSliderChangedVal(MUI_Slider*, float, float) { FromSlider(); }

int32_t Window_Gift_SelectGold::AmountFromSlider() const {
    const float v = MUI_data::GetFloat(eSlider::tmp);
    const int32_t gold = std::max(0, Player::GetGold());
    // While the slider still has the value that typing gave it, the typed number is used, as the
    // float can lose a unit: 7 of 10 is stored as 0.69999999, which would truncate to 6. The
    // minimum covers gold that has shrunk since.
    if (typedAmount >= 0 && v == typedSlider) return std::min(typedAmount, gold);
    const double amount = std::trunc(static_cast<double>(v) * gold);
    return static_cast<int32_t>(std::clamp(amount, 0.0, static_cast<double>(gold)));
}

void Window_Gift_SelectGold::ShowInInput(int32_t amount) {
    const std::string text = std::to_string(amount);
    if (inputValue) inputValue->SetText(text);
    // Remembering the text written here keeps Update from taking it for typing.
    prevInputValue = text;
}

void Window_Gift_SelectGold::FromSlider() { ShowInInput(AmountFromSlider()); }

void Window_Gift_SelectGold::Update() {
    if (!inputValue || inputValue->GetText() == prevInputValue) return;
    prevInputValue = inputValue->GetText();
    FromInput();
}

void Window_Gift_SelectGold::FromInput() {
    const std::string text = StringUtil::Trim(prevInputValue);
    // An emptied input leaves slider and amount alone, so the player can clear it and type anew.
    if (text.empty()) return;
    int n = 0;
    if (!CloudSave_Utils::ParseInt(text, n)) {
        // Text that is no number drops the typed amount and is replaced by the slider's own.
        typedAmount = -1;
        FromSlider();
        return;
    }
    const int32_t gold = std::max(0, Player::GetGold());
    const int32_t amount = std::clamp<int32_t>(n, 0, gold);
    // Typing 500 with 200 gold rewrites the input as 200; text already in range is left as typed.
    if (amount != n) ShowInInput(amount);
    // Without gold there is no ratio to compute, and the division would be by zero.
    if (gold > 0) {
        typedSlider = static_cast<float>(static_cast<double>(amount) / gold);
        typedAmount = amount;
        MUI_data::SetFloat(eSlider::tmp, typedSlider);
        if (sliderValue) sliderValue->UpdateSquarePos();
    }
}

void Window_Gift_SelectGold::OnShowGiftGiverWindow() {
    if (!windowGiftGiver) return;
    // Read before this window is deactivated, because OnDisable restores the old slider setting.
    const int32_t amount = AmountFromSlider();
    windowGiftGiver->SetGivingGold(amount);
    windowGiftGiver->gameObject()->SetActive(true);
    gameObject()->SetActive(false);
}
