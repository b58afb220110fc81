/*
 * Keeps a set of pending display choices, with -1 for a value not yet read, and paints them onto
 * the panel. The full-screen, resolution and quality handlers change a pending value and call
 * FillResolutions, which reads in whatever is still -1 and redraws the labels and arrows. Those
 * changes wait for OnApplyResolutionChanges, whose coroutine saves them, switches the screen and
 * then forgets them so that the panel reads the real state again. A monitor change does not wait:
 * it saves and quits the application at once.
 */
#include "frame/WindowSettingsResolution.h"

#include <string>

#include "frame/Platform.h"
#include "frame/Trl.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/render/StartupDisplay.h"
#include "platform/render/TextMesh.h"

namespace {

// Set to 1 on the monitor path just before the quit, so the request has to outlive the process in
// the preferences.
constexpr const char* openSettingsOnStartKey = "OpenSettingsOnStart";

// An unassigned reference is skipped, so a layout may lack some of the widgets.
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The text is set before the message goes out, so a receiver that reacts to "TextChanged" already
// finds the new text on the mesh.
void ShowText(const Ref<TextMesh>& mesh, const std::string& text) {
    if (!mesh) return;
    mesh->SetText(text);
    mesh->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

// An arrow pair against a list of `count` entries: each arrow or its greyed copy.
void ShowArrows(const Ref<GameObject>& prev, const Ref<GameObject>& prevOff, const Ref<GameObject>& next,
                const Ref<GameObject>& nextOff, int index, int count) {
    // With three entries, index 0 shows the greyed previous and the live next arrow, and index 2
    // the reverse. With one entry or none, index 0 greys both.
    Show(prev, index > 0);
    Show(prevOff, index <= 0);
    Show(next, index < count - 1);
    Show(nextOff, index >= count - 1);
}

}  // namespace

void WindowSettingsResolution::Describe(TypeBuilder<WindowSettingsResolution>& type) {
    using W = WindowSettingsResolution;
    type.Field("checkboxFullScreen", &W::checkboxFullScreen)
        .Field("textCheckboxFullScreen", &W::textCheckboxFullScreen)
        .Field("resolutionLabel", &W::resolutionLabel)
        .Field("monitorLabel", &W::monitorLabel)
        .Field("qualityLabel", &W::qualityLabel)
        .Field("resolutionValue", &W::resolutionValue)
        .Field("monitorValue", &W::monitorValue)
        .Field("qualityValue", &W::qualityValue)
        .Field("resolutionPrev", &W::resolutionPrev)
        .Field("resolutionNext", &W::resolutionNext)
        .Field("monitorPrev", &W::monitorPrev)
        .Field("monitorNext", &W::monitorNext)
        .Field("qualityPrev", &W::qualityPrev)
        .Field("qualityNext", &W::qualityNext)
        .Field("resolutionPrev_off", &W::resolutionPrev_off)
        .Field("resolutionNext_off", &W::resolutionNext_off)
        .Field("monitorPrev_off", &W::monitorPrev_off)
        .Field("monitorNext_off", &W::monitorNext_off)
        .Field("qualityPrev_off", &W::qualityPrev_off)
        .Field("qualityNext_off", &W::qualityNext_off)
        .Field("buttonApplyResolution", &W::buttonApplyResolution)
        .Message("OnSwitchFullscreen", &W::OnSwitchFullscreen)
        .Message("OnPrevResolution", &W::OnPrevResolution)
        .Message("OnNextResolution", &W::OnNextResolution)
        .Message("OnPrevMonitor", &W::OnPrevMonitor)
        .Message("OnNextMonitor", &W::OnNextMonitor)
        .Message("OnPrevQuality", &W::OnPrevQuality)
        .Message("OnNextQuality", &W::OnNextQuality)
        .Message("OnApplyResolutionChanges", &W::OnApplyResolutionChanges);
}
REGISTER_COMPONENT(WindowSettingsResolution, Component)

void WindowSettingsResolution::Forget() {
    // -1 marks a value as unknown, and FillResolutions reads it in again. The resolutionChanged
    // flag is not touched here, so callers clear it themselves.
    currentFullScreen = currentResolutionIndex = currentResolutionWidth = currentResolutionHeight = -1;
    currentMonitorIndex = currentQualityIndex = -1;
}

// Choices left unapplied from an earlier showing are dropped. The flag is cleared before the
// refill because the refill decides from it whether the apply button shows.
void WindowSettingsResolution::OnEnable() {
    resolutionChanged = false;
    Forget();
    FillResolutions();
}

// Reads only the values that are still -1, so calling it after a change keeps the player's pending
// choices. Without resolutionValue nothing is drawn, the quality row included.
void WindowSettingsResolution::FillResolutions() {
    if (!resolutionValue) return;
    // On this platform the full-screen, resolution and monitor rows are hidden and their pending
    // values stay -1; only the quality row below stays in use.
    if (Platform::winStore) {
        Show(checkboxFullScreen ? checkboxFullScreen->gameObject() : nullptr, false);
        Show(textCheckboxFullScreen, false);
        for (const Ref<GameObject>* go : {&resolutionLabel, &resolutionPrev, &resolutionNext, &resolutionPrev_off,
                                          &resolutionNext_off, &monitorLabel, &monitorPrev, &monitorNext,
                                          &monitorPrev_off, &monitorNext_off})
            Show(*go, false);
        Show(resolutionValue->gameObject(), false);
        if (monitorValue) Show(monitorValue->gameObject(), false);
    } else {
        const std::vector<Resolution> platform = Screen::resolutions();
        // An empty list ends the whole refresh, so the quality row and the apply button keep their
        // last state.
        if (platform.empty()) return;
        if (currentFullScreen < 0) currentFullScreen = Screen::fullScreen() ? 1 : 0;
        if (checkboxFullScreen) checkboxFullScreen->SetIsChecked(currentFullScreen == 1);
        // Width and height are read as a pair, so they cannot come from two different sizes.
        if (currentResolutionWidth < 0 || currentResolutionHeight < 0) {
            currentResolutionWidth = Screen::width();
            currentResolutionHeight = Screen::height();
        }
        // Refresh-rate variants of one size count once.
        currentResolutions.clear();
        // Each mode is compared only with the last one kept, which relies on equal sizes standing
        // next to each other: 1920x1080 at 60 Hz, 1920x1080 at 144 Hz and 2560x1440 give two
        // entries.
        for (const Resolution& r : platform)
            if (currentResolutions.empty() || currentResolutions.back().width != r.width ||
                currentResolutions.back().height != r.height)
                currentResolutions.push_back(r);
        const int count = static_cast<int>(currentResolutions.size());
        currentResolutionIndex = -1;
        for (int i = 0; i < count; ++i)
            if (currentResolutions[i].width == currentResolutionWidth &&
                currentResolutions[i].height == currentResolutionHeight)
                currentResolutionIndex = i;
        // A size that is not in the list, such as that of a 1000x700 window, becomes the last
        // entry. The platform list was not empty, so back() exists. The flag stays as it was, so
        // this substitution alone does not bring up the apply button.
        if (currentResolutionIndex < 0) {
            currentResolutionIndex = count - 1;
            currentResolutionWidth = currentResolutions.back().width;
            currentResolutionHeight = currentResolutions.back().height;
        }
        ShowText(resolutionValue,
                 std::to_string(currentResolutionWidth) + " x " + std::to_string(currentResolutionHeight));
        ShowArrows(resolutionPrev, resolutionPrev_off, resolutionNext, resolutionNext_off, currentResolutionIndex,
                   count);

        const int displays = static_cast<int>(Screen::displays().size());
        // The monitor comes from the stored start-up settings, not from the screen. A stored index
        // beyond the connected displays, say 2 when there is one display, falls back to 0.
        if (currentMonitorIndex < 0) currentMonitorIndex = StartupDisplay::Read().monitor;
        if (currentMonitorIndex < 0 || currentMonitorIndex >= displays) currentMonitorIndex = 0;
        // Indexes count from 0 and the label from 1. The number is passed as text, and as it does
        // not begin with "t" GetFormat inserts it untranslated.
        ShowText(monitorValue, Trl::GetFormat("tSettingsMonitorNameFormat", std::to_string(currentMonitorIndex + 1)));
        ShowArrows(monitorPrev, monitorPrev_off, monitorNext, monitorNext_off, currentMonitorIndex, displays);
        // The monitor row is hidden only after it was filled, because SaveResolutionToPrefs writes
        // currentMonitorIndex on these systems too.
        if (Platform::macOsStandalone || Platform::linuxStandalone) {
            for (const Ref<GameObject>* go :
                 {&monitorLabel, &monitorPrev, &monitorNext, &monitorPrev_off, &monitorNext_off})
                Show(*go, false);
            if (monitorValue) Show(monitorValue->gameObject(), false);
        }
    }

    const std::vector<std::string> names = QualitySettings::names();
    const int levels = static_cast<int>(names.size());
    if (currentQualityIndex < 0) currentQualityIndex = QualitySettings::GetQualityLevel();
    // An out-of-range level becomes 0, which also keeps the index into names valid whenever levels
    // is above 0.
    if (currentQualityIndex < 0 || currentQualityIndex >= levels) currentQualityIndex = 0;
    if (levels > 0) {
        const std::string& name = names[static_cast<size_t>(currentQualityIndex)];
        const std::string key = "tSettingsQuality_" + name;
        // Get would return the key itself for a missing text, so Has is asked first and the plain
        // level name is shown instead. A level named "High" would look up "tSettingsQuality_High".
        ShowText(qualityValue, Trl::Has(key) ? Trl::Get(key) : name);
    }
    ShowArrows(qualityPrev, qualityPrev_off, qualityNext, qualityNext_off, currentQualityIndex, levels);
    Show(buttonApplyResolution, resolutionChanged);
}

// The argument is ignored: the pending value is flipped, 1 to 0 or 0 to 1, and FillResolutions
// then sets the checkbox from it. This relies on an earlier fill having replaced the -1.
void WindowSettingsResolution::OnSwitchFullscreen(bool) {
    currentFullScreen = 1 - currentFullScreen;
    resolutionChanged = true;
    FillResolutions();
}

// A step past either end is ignored, with no wrap-around: at index 2 of three entries, a step of 1
// gives 3 and returns. The width and height must change with the index, because FillResolutions
// searches for the index again by size.
void WindowSettingsResolution::MoveResolution(int step) {
    const int to = currentResolutionIndex + step;
    if (currentResolutionIndex < 0 || to < 0 || to >= static_cast<int>(currentResolutions.size())) return;
    currentResolutionIndex = to;
    currentResolutionWidth = currentResolutions[static_cast<size_t>(to)].width;
    currentResolutionHeight = currentResolutions[static_cast<size_t>(to)].height;
    resolutionChanged = true;
    FillResolutions();
}

void WindowSettingsResolution::OnPrevResolution() { MoveResolution(-1); }
void WindowSettingsResolution::OnNextResolution() { MoveResolution(1); }

void WindowSettingsResolution::OnPrevMonitor() {
    if (currentMonitorIndex > 0) SwitchMonitor(currentMonitorIndex - 1);
}

void WindowSettingsResolution::OnNextMonitor() {
    if (currentMonitorIndex >= 0 && currentMonitorIndex < static_cast<int>(Screen::displays().size()) - 1)
        SwitchMonitor(currentMonitorIndex + 1);
}

// The wanted index travels in restartNewMonitorIndex, and the result handler is called directly
// with true, so the switch goes ahead without a question.
void WindowSettingsResolution::SwitchMonitor(int newIndex) {
    restartNewMonitorIndex = newIndex;
    MonitorRestartMessageResult(true);
}

void WindowSettingsResolution::MonitorRestartMessageResult(bool ok) {
    const std::vector<Display> displays = Screen::displays();
    // The displays are read afresh, so an index that no longer exists is refused here. Either way
    // the request is cleared and cannot be carried out later.
    if (!ok || restartNewMonitorIndex < 0 || restartNewMonitorIndex >= static_cast<int>(displays.size())) {
        restartNewMonitorIndex = -1;
        return;
    }
    const Display& target = displays[static_cast<size_t>(restartNewMonitorIndex)];
    currentMonitorIndex = restartNewMonitorIndex;
    restartNewMonitorIndex = -1;
    if (currentResolutionWidth < 0 || currentResolutionHeight < 0) {
        currentResolutionWidth = Screen::width();
        currentResolutionHeight = Screen::height();
    }
    if (currentFullScreen < 0) currentFullScreen = Screen::fullScreen() ? 1 : 0;
    // Full screen may equal the target's size, but a window must be smaller in both directions. On
    // a 1920x1080 display, 1920x1080 fits as full screen and not as a window; what does not fit
    // becomes full screen at the target's own size.
    const bool fits = currentFullScreen > 0 ? currentResolutionWidth <= target.systemWidth &&
                                                  currentResolutionHeight <= target.systemHeight
                                            : currentResolutionWidth < target.systemWidth &&
                                                  currentResolutionHeight < target.systemHeight;
    if (!fits) {
        currentFullScreen = 1;
        currentResolutionWidth = target.systemWidth;
        currentResolutionHeight = target.systemHeight;
    }
    SaveResolutionToPrefs();
    Prefs::SetInt(openSettingsOnStartKey, 1);
    // SaveResolutionToPrefs has already saved the preferences, but before the key above was set,
    // so they are saved once more ahead of the quit.
    Prefs::Save();
    Application::Quit();
}

void WindowSettingsResolution::MoveQuality(int step) {
    const int to = currentQualityIndex + step;
    if (currentQualityIndex < 0 || to < 0 || to >= static_cast<int>(QualitySettings::levels().size())) return;
    currentQualityIndex = to;
    // With no apply step for the store build, the level is saved and set at once; elsewhere it
    // waits for the apply button.
    if (Platform::winStore) SaveResolutionToPrefs();
    else resolutionChanged = true;
    FillResolutions();
}

void WindowSettingsResolution::OnPrevQuality() { MoveQuality(-1); }
void WindowSettingsResolution::OnNextQuality() { MoveQuality(1); }

void WindowSettingsResolution::OnApplyResolutionChanges() {
    if (resolutionChanged) StartCoroutine(ChangeResolution());
}

void WindowSettingsResolution::SaveResolutionToPrefs() {
    // The stored settings are read first and written back whole, so fields not assigned here keep
    // their values. The store build changes only the quality, as its other pending values are
    // still -1.
    StartupDisplay d = StartupDisplay::Read();
    if (!Platform::winStore) {
        d.fullScreenMode = currentFullScreen <= 0 ? StartupDisplay::windowedMode : StartupDisplay::fullScreenWindow;
        d.width = currentResolutionWidth;
        d.height = currentResolutionHeight;
        d.monitor = currentMonitorIndex;
    }
    d.quality = currentQualityIndex;
    d.Write();
    QualitySettings::SetQualityLevel(currentQualityIndex);
    Prefs::Save();
}

Routine WindowSettingsResolution::ChangeResolution() {
    SaveResolutionToPrefs();
    if (currentResolutionWidth > 0 && currentResolutionHeight > 0)
        Screen::SetResolution(currentResolutionWidth, currentResolutionHeight, currentFullScreen > 0);
    // Forget makes the panel read the screen's size and mode again, so some frames pass first to
    // let the switch take effect; reading at once could bring back the old size.
    co_await NextFrame{};
    co_await NextFrame{};
    co_await WaitForEndOfFrame{};
    co_await WaitForEndOfFrame{};
    resolutionChanged = false;
    Forget();
    FillResolutions();
}
