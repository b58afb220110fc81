#pragma once
// The command line of the game executable.
#include <optional>
#include <string>
#include <utility>

#include "platform/text/DateTime.h"

struct Options {
    std::string dataDir;        // empty: the default data folder
    std::string assetsDir;      // empty: found beside the executable
    std::string scriptFile;     // a script of inputs and expectations, or empty
    std::string scene;          // a scene to go to once the main menu is up, or empty
    std::optional<long> frames; // stop after this many frames
    std::optional<double> seconds;  // stop after this much game time
    double speed = 0;           // 0: frames as fast as possible; X: X times real time
                                // (at least minSpeed)
    int fps = 60;               // frames per simulated second
    std::optional<int> seed;    // seeds the global random generator; none: real entropy
    std::optional<DateTime> clock;  // the local wall clock at the start, then moving with the frames
    bool help = false;
    bool headless = false;      // keep the headless driver even when a display is there
    // The window's size in pixels (--window WxH); none: the size the start-up display
    // settings hold, else 1280 x 720.
    std::optional<std::pair<int, int>> window;

    // The slowest pace accepted (a thousandth of real time: 16 s per frame at 60 fps).
    // Slower paces would sleep for ages between frames.
    static constexpr double minSpeed = 1e-3;

    // Parses argv; on an error returns none and fills `error`.
    static std::optional<Options> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
