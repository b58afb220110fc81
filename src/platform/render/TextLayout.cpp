/*
 * Walks the text once with a pen and a stack of relative sizes, and reports glyphs and line ends
 * through callbacks. Lay keeps both and Measure keeps only the widths, so a measured box agrees
 * with the lines that are drawn. A tag gives no glyph: the walk jumps past it, and it may change
 * the stack.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/render/FontMetrics.h"

namespace {

bool StartsWith(std::u32string_view s, std::u32string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool IsDigits(std::u32string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char32_t c) {
        return c >= U'0' && c <= U'9';
    });
}

// A positive number written in ASCII digits with an optional fraction.
bool ParseSize(std::u32string_view value, float& out) {
    std::string ascii;
    for (char32_t c : value) {
        // Signs, exponents and spaces are refused here, and what is left fits a char without loss.
        if (!((c >= U'0' && c <= U'9') || c == U'.')) return false;
        ascii.push_back(static_cast<char>(c));
    }
    if (ascii.empty()) return false;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), out);
    // The whole value must be consumed: "1.2.3" stops at the second dot and is refused, as is "0".
    return ec == std::errc() && end == ascii.data() + ascii.size() && out > 0;
}

// The rich-text tag `tag` (the text between "<" and ">"): false when it is not one.
bool ApplyTag(std::u32string_view tag, float baseSize, std::vector<float>& sizes) {
    if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag == U"/color" ||
        tag == U"/material")
        return true;
    if (tag == U"/size") {
        // The bottom entry is the base size and stays, so sizes.back() is valid after a stray
        // </size>, which still counts as a tag.
        if (sizes.size() > 1) sizes.pop_back();
        return true;
    }
    // The value itself is not checked, only that something follows the 6 characters of "color=".
    if (StartsWith(tag, U"color=")) return tag.size() > 6;
    if (StartsWith(tag, U"material=")) return IsDigits(tag.substr(9));
    if (StartsWith(tag, U"size=")) {
        float size = 0;
        if (!ParseSize(tag.substr(5), size)) return false;
        // Relative to the base size and not to an enclosing tag: at base 13, <size=26> pushes 2
        // wherever it stands.
        sizes.push_back(size / baseSize);
        return true;
    }
    return false;
}

}  // namespace

size_t TextLayout::RichTextTag(std::u32string_view text, size_t i, float baseSize, std::vector<float>& sizes) {
    if (i >= text.size() || text[i] != U'<') return std::u32string_view::npos;
    // Stopping at a line break as well keeps a tag within one line, so a lone "<" cannot swallow
    // the lines below it.
    const size_t close = text.find_first_of(U">\n", i + 1);
    if (close == std::u32string_view::npos || text[close] != U'>') return std::u32string_view::npos;
    return ApplyTag(text.substr(i + 1, close - i - 1), baseSize, sizes) ? close : std::u32string_view::npos;
}

TextLayout::TextLayout(const FontMetrics& metrics, Options options) : metrics_(metrics), options_(options) {}

// Calls onGlyph(const Glyph&) for each character that takes room or is drawn, and
// onLineEnd(float width) at the end of each line, the last one included.
template <class OnGlyph, class OnLineEnd>
void TextLayout::Walk(std::u32string_view text, OnGlyph&& onGlyph, OnLineEnd&& onLineEnd) const {
    const float size = metrics_.pixelSize();
    // Line ends do not reset the stack, so a size left open carries on into the next line.
    std::vector<float> sizes{1.0f};  // the size of what follows, relative to `size`
    float pen = 0, previousScale = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            onLineEnd(pen);
            pen = 0;
            previous = 0;
            continue;
        }
        if (options_.richText && c == U'<') {
            if (const size_t close = RichTextTag(text, i, size, sizes); close != std::u32string_view::npos) {
                // The loop's own step then passes the ">". The kerning pair is kept, so the
                // letters on either side of a <b> are still kerned.
                i = close;
                continue;
            }
        }
        const float scale = sizes.back();
        if (c == U'\t') {
            // A fixed advance, not a jump to a tab stop: 4 spaces of 5 pixels at scale 2 give 40
            // wherever the pen is.
            const float advance = options_.tabSize * metrics_.Advance(U' ') * scale;
            onGlyph(Glyph{c, scale, pen, advance});
            pen += advance;
            previous = 0;
        } else if (c < 0x20 || c == 0x7F) {
            previous = 0;
        } else {
            // A `previous` of 0 means there is no left neighbour: at a line's start, or after a
            // tab or control character.
            if (previous && previousScale == scale) pen += metrics_.Kerning(previous, c) * scale;
            const float advance = metrics_.Advance(c) * scale;
            onGlyph(Glyph{c, scale, pen, advance});
            pen += advance;
            previous = c;
            previousScale = scale;
        }
    }
    onLineEnd(pen);
}

std::vector<TextLayout::Line> TextLayout::Lay(std::u32string_view text) const {
    // One line is open at all times, so the glyph callback has a back() to add to.
    std::vector<Line> lines(1);
    Walk(
        text, [&](const Glyph& g) { lines.back().glyphs.push_back(g); },
        [&](float width) {
            lines.back().width = width;
            lines.emplace_back();
        });
    lines.pop_back();  // the one opened after the last line's end
    return lines;
}

TextLayout::Extent TextLayout::Measure(std::u32string_view text) const {
    // Starts at 0 lines, not the default 1, because Walk reports the last line too: "a\n" counts
    // 2.
    Extent extent{0, 0};
    Walk(text, [](const Glyph&) {}, [&](float width) {
        extent.width = std::max(extent.width, width);
        ++extent.lines;
    });
    return extent;
}
