#pragma once
// Saves what the screen shows as a PNG file. The windowed driver installs the capturer (its
// window's last image); headless there is none and a capture is refused with an error.
// Game thread only.
#include <functional>
#include <string>

class ScreenCapture {
public:
    // Writes the file; false with the reason in `error` when it cannot.
    using Capturer = std::function<bool(const std::string& path, std::string& error)>;

    static void SetCapturer(Capturer capturer);
    // True when the file was written; an error is logged otherwise.
    static bool CaptureScreenshot(const std::string& path);
    static void ResetForTests();
};
