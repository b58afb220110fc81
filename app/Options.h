#pragma once
// The command line of the game executable.
#include <optional>
#include <string>

struct Options {
    std::string dataDir;        // empty: the default data folder
    std::string assetsDir;      // empty: found beside the executable
    std::string scriptFile;     // a script of inputs and expectations, or empty
    std::string scene;          // a scene to go to once the main menu is up, or empty
    std::optional<long> frames; // stop after this many frames
    std::optional<double> seconds;  // stop after this much game time
    double speed = 0;           // 0: frames as fast as possible; X: X times real time
    int fps = 60;               // frames per simulated second
    bool help = false;

    // Parses argv; on an error returns none and fills `error`.
    static std::optional<Options> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
