/*
 * Answers every screen query from one state record that the setters change directly. Both size
 * setters validate before writing anything, so a refused call leaves the record as it was, and
 * both reset the safe area to the whole new size. Empty mode and display lists are filled in at
 * read time from the current size.
 */
#include "platform/render/Screen.h"

#include <string>

#include "platform/core/TestResets.h"
#include "platform/log/Log.h"

namespace {

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
    int refreshRate = 60;
    Rect safeArea{0, 0, 1280, 720};
    bool fullScreen = false;
    std::vector<Resolution> modes;
    std::vector<Display> displays;
    int sleepTimeout = SleepTimeout::SystemSetting;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// `what` names the calling method in the logged error.
bool ValidSize(const char* what, int width, int height) {
    if (width >= 1 && height >= 1) return true;
    Log::Error(std::string(what) + ": invalid screen size " + std::to_string(width) + " x " +
               std::to_string(height));
    return false;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }
Rect Screen::safeArea() { return State().safeArea; }
bool Screen::fullScreen() { return State().fullScreen; }
// Changes the flag alone; the size and safe area stay as they are.
void Screen::SetFullScreen(bool on) { State().fullScreen = on; }

Resolution Screen::currentResolution() {
    const ScreenState& s = State();
    return {s.width, s.height, s.refreshRate};
}

std::vector<Resolution> Screen::resolutions() {
    const ScreenState& s = State();
    // The fallback is built on each call and not stored, so it follows later size changes: after
    // SetResolution(800, 600, false) the list is 800 x 600 at the current refresh rate.
    if (s.modes.empty()) return {currentResolution()};
    return s.modes;
}

std::vector<Display> Screen::displays() {
    const ScreenState& s = State();
    if (s.displays.empty()) return {Display{s.width, s.height}};
    return s.displays;
}

// Density and refresh rate are kept, and the size need not be one of the listed modes.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (!ValidSize("Screen::SetResolution", width, height)) return;
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

int Screen::sleepTimeout() { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { State().sleepTimeout = timeout; }
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

void Screen::SetSize(int width, int height, float dpi, int refreshRate) {
    if (!ValidSize("Screen::SetSize", width, height)) return;
    // Written as a negated comparison so that NaN is refused too; `dpi <= 0` would let it through.
    if (!(dpi > 0)) {
        Log::Error("Screen::SetSize: invalid density " + std::to_string(dpi));
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
    s.dpi = dpi;
    // A negative rate is stored as 0, the value Resolution uses for a rate that is not reported.
    s.refreshRate = refreshRate < 0 ? 0 : refreshRate;
    s.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

// Stored unchecked, and overwritten by the next accepted SetSize or SetResolution, so a custom
// area has to be set after the size.
void Screen::SetSafeArea(const Rect& area) { State().safeArea = area; }
void Screen::SetResolutions(std::vector<Resolution> modes) { State().modes = std::move(modes); }
void Screen::SetDisplays(std::vector<Display> displays) { State().displays = std::move(displays); }
void Screen::Reset() { State() = ScreenState{}; }

REGISTER_TEST_RESET_AS(Screen, Screen::Reset)
