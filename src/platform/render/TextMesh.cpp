#include "platform/render/TextMesh.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Font.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Renderer.h"

namespace {

std::shared_ptr<Font> DefaultFont() {
    // Loaded once: a missing default is one error line, not one per measurement.
    static std::shared_ptr<Font> font = Font::Load("DejaVuSans");
    return font;
}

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
        if (!((c >= U'0' && c <= U'9') || c == U'.')) return false;
        ascii.push_back(static_cast<char>(c));
    }
    if (ascii.empty()) return false;
    auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), out);
    return ec == std::errc() && end == ascii.data() + ascii.size() && out > 0;
}

// The rich-text tag `tag` (the text between "<" and ">"): false when it is not one.
bool ApplyTag(std::u32string_view tag, float baseSize, std::vector<float>& sizes) {
    if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag == U"/color" ||
        tag == U"/material")
        return true;
    if (tag == U"/size") {
        if (sizes.size() > 1) sizes.pop_back();
        return true;
    }
    if (StartsWith(tag, U"color=")) return tag.size() > 6;
    if (StartsWith(tag, U"material=")) return IsDigits(tag.substr(9));
    if (StartsWith(tag, U"size=")) {
        float size = 0;
        if (!ParseSize(tag.substr(5), size)) return false;
        sizes.push_back(size / baseSize);
        return true;
    }
    return false;
}

}  // namespace

size_t TextMesh::RichTextTag(std::u32string_view text, size_t i, float baseSize, std::vector<float>& sizes) {
    if (i >= text.size() || text[i] != U'<') return std::u32string_view::npos;
    const size_t close = text.find_first_of(U">\n", i + 1);
    if (close == std::u32string_view::npos || text[close] != U'>') return std::u32string_view::npos;
    return ApplyTag(text.substr(i + 1, close - i - 1), baseSize, sizes) ? close : std::u32string_view::npos;
}

TextMesh::TextMesh(const TextMesh& other)
    : Component(other),
      text_(other.text_),
      font_(other.font_),
      fontName_(other.fontName_),
      fontSize_(other.fontSize_),
      characterSize_(other.characterSize_),
      lineSpacing_(other.lineSpacing_),
      anchor_(other.anchor_),
      alignment_(other.alignment_),
      tabSize_(other.tabSize_),
      richText_(other.richText_),
      color_(other.color_),
      offsetZ_(other.offsetZ_) {}  // measured again on first read: content may override

void TextMesh::SetText(std::string text) {
    text_ = std::move(text);
    Measure();
}

std::shared_ptr<Font> TextMesh::font() const {
    if (!fontName_.empty()) {
        if (!font_ || font_->name() != fontName_) font_ = Font::Load(fontName_);
        fontName_.clear();
    }
    return font_;
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    fontName_.clear();
    Measure();
}

void TextMesh::SetFontSize(int size) { fontSize_ = size; Measure(); }
void TextMesh::SetCharacterSize(float size) { characterSize_ = size; Measure(); }
void TextMesh::SetLineSpacing(float spacing) { lineSpacing_ = spacing; Measure(); }
void TextMesh::SetAnchor(TextAnchor anchor) { anchor_ = anchor; Measure(); }
void TextMesh::SetAlignment(TextAlignment alignment) { alignment_ = alignment; Measure(); }
void TextMesh::SetTabSize(float size) { tabSize_ = size; Measure(); }
void TextMesh::SetRichText(bool on) { richText_ = on; Measure(); }
void TextMesh::SetOffsetZ(float z) { offsetZ_ = z; Measure(); }

std::shared_ptr<Font> TextMesh::MeasuringFont() const {
    if (auto f = font()) return f;
    return DefaultFont();
}

void TextMesh::Measure() const {
    measured_ = true;
    std::shared_ptr<Font> f = MeasuringFont();
    std::u32string text = detail::CodePoints(text_);
    float width = 0, height = 0;
    if (f && !text.empty()) {
        float size = static_cast<float>(fontSize_ > 0 ? fontSize_ : f->fontSize());
        FontMetrics metrics(f, size);
        std::vector<float> sizes{1.0f};  // the size of what follows, relative to `size`
        float widest = 0, line = 0, previousScale = 0;
        char32_t previous = 0;
        int lines = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c == U'\n') {
                widest = std::max(widest, line);
                line = 0;
                previous = 0;
                ++lines;
                continue;
            }
            if (richText_ && c == U'<') {
                if (const size_t close = RichTextTag(text, i, size, sizes); close != std::u32string::npos) {
                    i = close;
                    continue;
                }
            }
            float scale = sizes.back();
            if (c == U'\t') {
                line += tabSize_ * metrics.Advance(U' ') * scale;
                previous = 0;
            } else if (c < 0x20 || c == 0x7F) {
                previous = 0;
            } else {
                // Kerning only between neighbours of one size.
                if (previous && previousScale == scale) line += metrics.Kerning(previous, c) * scale;
                line += metrics.Advance(c) * scale;
                previous = c;
                previousScale = scale;
            }
        }
        widest = std::max(widest, line);
        float unitsPerPixel = characterSize_ / 10.0f;
        width = widest * unitsPerPixel;
        height = lines * metrics.lineHeight() * lineSpacing_ * unitsPerPixel;
    }
    int column = static_cast<int>(anchor_) % 3, row = static_cast<int>(anchor_) / 3;
    // Column 0 (left) puts the box right of the origin, 2 (right) left of it; row 0
    // (upper) puts it below the origin, 2 (lower) above it.
    float x = column == 0 ? width / 2 : column == 1 ? 0.0f : -width / 2;
    float y = row == 0 ? -height / 2 : row == 1 ? 0.0f : height / 2;
    box_ = Bounds(Vector3{x, y, offsetZ_}, Vector3{width, height, 0});
}

Bounds TextMesh::localBounds() const {
    if (!measured_) Measure();
    return box_;
}

Bounds TextMesh::bounds() const {
    return detail::WorldAabb(localBounds(), transform()->localToWorldMatrix());
}

void TextMesh::Describe(TypeBuilder<TextMesh>& type) {
    type.Field("text", &TextMesh::text_)
        .Field("font", &TextMesh::fontName_)
        .Field("fontSize", &TextMesh::fontSize_)
        .Field("characterSize", &TextMesh::characterSize_)
        .Field("lineSpacing", &TextMesh::lineSpacing_)
        .Field("anchor", &TextMesh::anchor_)
        .Field("alignment", &TextMesh::alignment_)
        .Field("tabSize", &TextMesh::tabSize_)
        .Field("richText", &TextMesh::richText_)
        .Field("color", &TextMesh::color_)
        .Field("offsetZ", &TextMesh::offsetZ_);
}

REGISTER_COMPONENT(TextMesh, Component)
