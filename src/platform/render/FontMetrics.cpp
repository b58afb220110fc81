/*
 * Turns a font's measures from font units into pixels with one factor fixed at construction. Text
 * width is left to TextLayout, which gets this object and the decoded code points.
 */
#include "platform/render/FontMetrics.h"

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/text/Utf16.h"

std::u32string detail::CodePoints(std::string_view utf8) {
    std::u16string units = Utf16::ToUtf16(utf8);
    std::u32string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char16_t u = units[i];
        // ToUtf16 writes only whole pairs, so a high surrogate always has its low half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size()) {
            // For U+1F600 the units are D83D and DE00: 0x10000 + (0x3D << 10) + 0x200.
            out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                          (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

// Asking for unitsPerEm opens the font's face if nothing has yet; an unreadable face gives 0, and
// the scale stays 0 instead of dividing by it. At 2048 units and 16 pixels, an advance of 1024
// becomes 8.
FontMetrics::FontMetrics(std::shared_ptr<const Font> font, float pixelSize)
    : font_(std::move(font)),
      pixelSize_(pixelSize),
      scale_(font_ && font_->unitsPerEm() > 0 ? pixelSize / font_->unitsPerEm() : 0.0f) {}

float FontMetrics::ascent() const { return font_ ? font_->ascent() * scale_ : 0.0f; }
float FontMetrics::descent() const { return font_ ? font_->descent() * scale_ : 0.0f; }
float FontMetrics::lineHeight() const { return font_ ? font_->lineHeight() * scale_ : 0.0f; }

float FontMetrics::Advance(char32_t c) const {
    return font_ ? font_->Advance(c) * scale_ : 0.0f;
}

float FontMetrics::Kerning(char32_t left, char32_t right) const {
    return font_ ? font_->Kerning(left, right) * scale_ : 0.0f;
}

float FontMetrics::TextWidth(std::string_view utf8) const {
    if (!font_) return 0;
    return TextLayout(*this, {}).Measure(detail::CodePoints(utf8)).width;
}
