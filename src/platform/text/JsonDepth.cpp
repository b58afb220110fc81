/*
 * Tracks bracket depth in one loop that ignores string contents; both public functions run it, one
 * to the end and one only until its bound is passed.
 */
#include "platform/text/JsonDepth.h"

namespace {

// Scans `text`, stopping once the depth passes `stopAbove`; returns the deepest level seen.
std::size_t Scan(std::string_view text, std::size_t stopAbove) {
    std::size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                // With a bound of 2, `[[[1]]]` returns 3 at the third bracket, unread beyond it.
                if (deepest > stopAbove) return deepest;
                break;
            case ']':
            case '}':
                // A stray closing bracket must not wrap the unsigned depth to a huge value.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace

// Depth cannot exceed the largest size_t, so this scan reads all of the text.
std::size_t JsonDepth::Of(std::string_view text) { return Scan(text, static_cast<std::size_t>(-1)); }

bool JsonDepth::Within(std::string_view text, std::size_t maxDepth) { return Scan(text, maxDepth) <= maxDepth; }
