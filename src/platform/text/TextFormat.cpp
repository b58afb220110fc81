/*
 * Fills the numbered items of a pattern in one pass from left to right. ParseItem checks an item
 * completely before any of it is written, so after a failure FormatList can still copy the brace
 * as plain text and carry on behind it. Argument text is appended without being scanned, so braces
 * inside it have no effect.
 */
#include "platform/text/TextFormat.h"

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/text/Utf16.h"

namespace {

// Index and alignment stay below this bound; larger values make the item malformed.
constexpr long limit = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Item {
    std::size_t end = 0;  // index of the closing '}'
    long index = 0;
    // Negative pads on the right; 0 means no padding.
    long width = 0;
    // A view into the pattern, empty when the item has no ':'.
    std::string_view format;
};

// Reads the item whose '{' is at `start`; false when it is malformed.
bool ParseItem(std::string_view p, std::size_t start, Item& item) {
    std::size_t j = start + 1;
    // Reads '\0' past the end, so the tests below simply fail there and need no bounds check.
    const auto at = [&](std::size_t i) { return i < p.size() ? p[i] : '\0'; };
    const auto number = [&](long& value) {
        if (!IsDigit(at(j))) return false;
        value = 0;
        while (IsDigit(at(j))) {
            value = value * 10 + (at(j++) - '0');
            // Tested after each digit: value was below the limit before it, so it is at most
            // 9999999 here and cannot overflow.
            if (value >= limit) return false;
        }
        return true;
    };
    const auto spaces = [&] {
        while (at(j) == ' ') ++j;
    };
    if (!number(item.index)) return false;
    spaces();
    if (at(j) == ',') {
        ++j;
        spaces();
        const bool left = at(j) == '-';
        if (left) ++j;
        if (!number(item.width)) return false;
        if (left) item.width = -item.width;
        spaces();
    }
    if (at(j) == ':') {
        const std::size_t begin = ++j;
        while (j < p.size() && p[j] != '}' && p[j] != '{') ++j;
        // A '{' ends the format as well and makes the item malformed: in "{0:a{1}" the start is
        // copied as text and "{1}" is still filled.
        item.format = p.substr(begin, j - begin);
    }
    if (at(j) != '}') return false;
    item.end = j;
    return true;
}

}  // namespace

std::string TextFormat::FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    bool warned = false;
    const auto warn = [&](const std::string& why) {
        if (warned) return;
        warned = true;
        Log::Warning("TextFormat: " + why + " in \"" + std::string(pattern) + "\"");
    };

    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubling is looked at before any item is parsed, so "{{0}}" gives "{0}" and takes no
        // argument.
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}') {
            if (!doubled) warn("a lone '}'");
            out.push_back('}');
            i += doubled ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (doubled) {
            out.push_back('{');
            i += 2;
            continue;
        }
        Item item;
        if (!ParseItem(pattern, i, item)) {
            warn("a malformed item");
            out.push_back('{');
            ++i;
            continue;
        }
        if (item.index >= static_cast<long>(args.size())) {
            warn("no argument for index " + std::to_string(item.index));
            out.append(pattern.substr(i, item.end + 1 - i));
        } else {
            const std::string text = args[static_cast<std::size_t>(item.index)].toString(item.format);
            // For "{0,-5}" and "abc" pad is 2, added behind the text. A text longer than the width
            // gives a negative pad and is written uncut.
            const long pad = std::labs(item.width) - Utf16::Length(text);
            if (item.width > 0 && pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
            out.append(text);
            if (item.width < 0 && pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
        }
        i = item.end + 1;
    }
    return out;
}
