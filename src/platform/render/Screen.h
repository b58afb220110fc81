#pragma once
// The screen the game draws to: its size, density, safe area, display modes, sleep
// time-out and orientation. Static state of the headless renderer, owned by this class;
// the driver and tests set what a real display would report (SetSize, SetSafeArea,
// SetResolutions). Game thread only.
#include <vector>

#include "platform/math/Rect.h"
#include "platform/render/Resolution.h"

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The special values of Screen::sleepTimeout (otherwise a time-out in seconds).
// One display (monitor) the window can open on: its native size in pixels.
struct Display {
    int systemWidth = 0;
    int systemHeight = 0;

    constexpr bool operator==(const Display&) const = default;
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch.
    static float dpi();
    // The part of the screen free of notches and rounded corners, in pixels from the
    // bottom-left corner. The whole screen unless the driver set another.
    static Rect safeArea();

    static bool fullScreen();
    static void SetFullScreen(bool on);
    // The display's mode: headless, the screen size and its refresh rate.
    static Resolution currentResolution();
    // The display modes in ascending order. Headless, the list the driver set; when it set
    // none, the current resolution alone (as on platforms without a mode list).
    static std::vector<Resolution> resolutions();
    // Changes the size at once (a real display switches at the end of the frame); the safe
    // area becomes the whole screen. A size below 1 pixel is refused with an error.
    static void SetResolution(int width, int height, bool fullScreen);
    // The displays, the first the main one. Headless, the list the driver set; when it set
    // none, one display of the screen's size.
    static std::vector<Display> displays();

    // Seconds of inactivity before the display dims, or a SleepTimeout value.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
    // Recorded only: headless, setting an orientation does not swap width and height (the
    // driver sets the size a rotated display would have).
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // For the driver and tests: what the display reports. The safe area becomes the whole
    // screen. A size below 1 pixel or a density not above 0 is refused with an error.
    static void SetSize(int width, int height, float dpi = 96, int refreshRate = 60);
    static void SetSafeArea(const Rect& area);
    static void SetResolutions(std::vector<Resolution> modes);
    static void SetDisplays(std::vector<Display> displays);
    // Back to the headless defaults: 1280 x 720 at 96 dpi and 60 Hz, windowed, whole-screen
    // safe area, no mode or display list, system sleep time-out, landscape left.
    static void Reset();
};
