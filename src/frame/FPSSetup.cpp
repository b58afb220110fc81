/*
 * Init derives the two static rates, and UpdateFramerate applies the one chosen by highFPS. The
 * panel reads the same statics and setting: OnEnable fills the labels and boxes, and a click
 * aligns the other box, stores and saves the choice, then applies it. Init has to run before the
 * panel is shown, because both rates are 0 until then.
 */
#include "frame/FPSSetup.h"

#include "platform/core/Application.h"

#include <string>

#include "frame/DevConsole.h"
#include "frame/Platform.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_data.h"

void FPSSetup::Describe(TypeBuilder<FPSSetup>& type) {
    type.Field("checkboxLimited", &FPSSetup::checkboxLimited)
        .Field("checkboxHigh", &FPSSetup::checkboxHigh)
        .Field("textLimited", &FPSSetup::textLimited)
        .Field("textHigh", &FPSSetup::textHigh)
        .Message("OnClickLimited", &FPSSetup::OnClickLimited)
        .Message("OnClickHigh", &FPSSetup::OnClickHigh);
}
REGISTER_COMPONENT(FPSSetup, Component)

void FPSSetup::Init() {
    const int r = Screen::currentResolution().refreshRate;
    const bool desktop = !Platform::android && !Platform::iOS;
    if (desktop || (Platform::android && (Platform::google_4_PC() || Platform::google_ChromeOS()))) {
        // A rate below 1 tells nothing about the display, so fixed values are used.
        if (r < 1) {
            valLimited = 60;
            valHigh = 120;
        } else if (r <= 60) {
            valLimited = 30;
            valHigh = r;
        } else if (r % 60 == 0) {
            // Multiples of 60 offer 60 as the limited rate: 120 gives 60 and 120. Others are
            // halved in whole numbers: 144 gives 72 and 144, 165 gives 82 and 165.
            valLimited = 60;
            valHigh = r;
        } else {
            valLimited = r / 2;
            valHigh = r;
        }
    } else {
        valLimited = 30;
        // On other mobile devices a multiple of 60 still means 60: a 120 Hz display gives 30 and
        // 60, while 90 Hz gives 30 and 90.
        valHigh = r >= 1 && r % 60 != 0 ? r : 60;
    }
    DevConsole::Log("FPSSetup Init currentResolution.refreshRate=" + std::to_string(r) +
                    " valLimited=" + std::to_string(valLimited) + " valHigh=" + std::to_string(valHigh));
    UpdateFramerate();
}

void FPSSetup::UpdateFramerate() {
    // Init may come before the settings are loaded, and the choice is read from them just below.
    if (!MUI_data::ready) MUI_data::Load();
    Application::SetTargetFrameRate(MUI_data::Get(eCheck::highFPS) ? valHigh : valLimited);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    DevConsole::Log("FPSSetup UpdateFramerate " + std::to_string(Application::targetFrameRate()));
}

void FPSSetup::OnEnable() {
    if (textLimited) textLimited->SetText(std::to_string(valLimited));
    if (textHigh) textHigh->SetText(std::to_string(valHigh));
    bool high = MUI_data::Get(eCheck::highFPS);
    if (checkboxLimited) checkboxLimited->SetIsChecked(!high);
    if (checkboxHigh) checkboxHigh->SetIsChecked(high);
}

void FPSSetup::OnClickLimited(bool) {
    // The other box takes the opposite state, so unticking one ticks the other and one rate stays
    // chosen.
    if (checkboxHigh && checkboxLimited) checkboxHigh->SetIsChecked(!checkboxLimited->isChecked());
    ChoiceChanged();
}

void FPSSetup::OnClickHigh(bool) {
    if (checkboxHigh && checkboxLimited) checkboxLimited->SetIsChecked(!checkboxHigh->isChecked());
    ChoiceChanged();
}

void FPSSetup::ChoiceChanged() {
    // Read after the handlers have aligned the boxes, and stored before UpdateFramerate, which
    // takes the choice from the settings.
    if (checkboxHigh) MUI_data::Set(eCheck::highFPS, checkboxHigh->isChecked());
    MUI_data::Save();
    UpdateFramerate();
}

void FPSSetup::ResetForTests() {
    valLimited = 0;
    valHigh = 0;
}

REGISTER_TEST_RESET(FPSSetup)
