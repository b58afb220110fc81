/*
 * Keeps one process-wide text buffer and, once a pair of functions is installed, reads and writes
 * through them as well.
 */
#include "platform/input/Clipboard.h"

#include <utility>

namespace {
struct Backend {
    std::string buffer;
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
};
Backend& State() {
    static Backend* state = new Backend();
    return *state;
}
}  // namespace

const std::string& Clipboard::text() {
    Backend& s = State();
    // Refreshes the shared buffer, so a reference returned earlier shows the new text too.
    if (s.read) s.buffer = s.read();
    return s.buffer;
}

void Clipboard::SetText(std::string text) {
    Backend& s = State();
    // Must run before the move below, which gives the text away.
    if (s.write) s.write(text);
    s.buffer = std::move(text);
}

void Clipboard::UseSystemClipboard(std::function<std::string()> read, std::function<void(const std::string&)> write) {
    Backend& s = State();
    s.read = std::move(read);
    s.write = std::move(write);
}
