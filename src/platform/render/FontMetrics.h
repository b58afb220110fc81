#pragma once
// Measures text set in one font at one pixel size (the font's em size in pixels): glyph
// advances with kerning, line height, ascent and descent. A small value made where text
// is measured; it keeps its font alive.
#include <memory>
#include <string>
#include <string_view>

class Font;

class FontMetrics {
public:
    // Without a font every measure is 0.
    FontMetrics(std::shared_ptr<const Font> font, float pixelSize);

    float pixelSize() const { return pixelSize_; }
    float ascent() const;
    float descent() const;
    float lineHeight() const;

    float Advance(char32_t c) const;
    float Kerning(char32_t left, char32_t right) const;
    // The width of the widest line of UTF-8 text (lines end at "\n"): each line the sum of
    // its advances and of the kerning of each pair of neighbours. Other control
    // characters, carriage returns included, take no room and break the kerning pair.
    float TextWidth(std::string_view utf8) const;

private:
    std::shared_ptr<const Font> font_;
    float pixelSize_;
    float scale_;  // pixels per font unit
};

namespace detail {
// The code points of UTF-8 text; ill-formed bytes read as U+FFFD.
std::u32string CodePoints(std::string_view utf8);
}  // namespace detail
