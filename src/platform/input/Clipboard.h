#pragma once
// The system copy buffer. The headless driver keeps it in memory for the life of the
// process; a windowed driver hands in the desktop's clipboard (UseSystemClipboard), which
// the same calls then read and write. Game thread only.
#include <functional>
#include <string>

class Clipboard {
public:
    static const std::string& text();
    static void SetText(std::string text);
    // The desktop's clipboard from now on; empty functions go back to the in-memory buffer.
    static void UseSystemClipboard(std::function<std::string()> read, std::function<void(const std::string&)> write);
};
