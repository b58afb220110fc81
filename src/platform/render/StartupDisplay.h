#pragma once
// The platform's start-up display settings: values in the preferences store that the
// game writes from its settings window and the windowed driver reads when the game
// starts (the full-screen mode, the window's size, the monitor, the quality level). A
// plain value read and written whole; game thread.
#include <string_view>

struct StartupDisplay {
    // The keys in the preferences store.
    static constexpr std::string_view fullScreenModeKey = "StartupDisplay.FullScreenMode";
    static constexpr std::string_view widthKey = "StartupDisplay.Width";
    static constexpr std::string_view heightKey = "StartupDisplay.Height";
    static constexpr std::string_view monitorKey = "StartupDisplay.Monitor";
    static constexpr std::string_view qualityKey = "StartupDisplay.Quality";
    // The full-screen modes stored.
    static constexpr int fullScreenWindow = 1;
    static constexpr int windowedMode = 3;

    int fullScreenMode = windowedMode;
    int width = 0;   // 0: not stored (the driver's default size)
    int height = 0;
    int monitor = 0;
    int quality = -1;  // -1: not stored

    bool fullScreen() const { return fullScreenMode == fullScreenWindow; }

    // What the store holds; the defaults above for keys it lacks, and for sizes below one
    // pixel.
    static StartupDisplay Read();
    // Writes every value (Prefs::Save writes the store to disk).
    void Write() const;
};
