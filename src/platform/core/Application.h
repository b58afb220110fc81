#pragma once
// The application as the engine exposes it to game code: the frame rate the game asks
// for, the request to quit, and opening a web address in the system's browser. The
// headless driver runs frames on its own clock, so the target frame rate is recorded, not
// enforced; it has no browser, so the addresses asked for are recorded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Application {
public:
    // -1 (the default) lets the platform choose.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Ends the run after the current frame.
    static void Quit();

    // Opens an http or https address with the system. Anything else (another scheme, no
    // host, spaces or control characters) is refused with a warning and false: the text
    // comes from content, configuration or servers, and must never become a command. The
    // address goes to the opener a driver installed (a windowed driver hands it to the
    // browser as one argument, never through a shell); it is also recorded.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would accept the address.
    static bool IsOpenableURL(std::string_view url);
    using UrlOpener = std::function<void(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    // For the driver: the window gained or lost the focus, or the application was paused
    // (minimised, hidden) or resumed. The message "OnApplicationFocus" or
    // "OnApplicationPause" with the flag goes to every active object of the loaded scenes,
    // as the engine sends it; none needs to answer.
    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);

    // The addresses opened since the last reset, in order.
    static const std::vector<std::string>& openedURLs() { return openedURLs_; }

private:
    friend class Engine;
    static inline int targetFrameRate_ = -1;
    static inline std::vector<std::string> openedURLs_;
    static inline UrlOpener opener_;
};
