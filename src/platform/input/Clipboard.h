#pragma once
// The system copy buffer. The headless driver keeps it in memory for the life of the
// process (a windowed driver would reach the desktop's clipboard behind the same calls).
// Game thread only.
#include <string>

class Clipboard {
public:
    static const std::string& text();
    static void SetText(std::string text);
};
