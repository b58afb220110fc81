/*
 * Turns the text and its layout settings into a box around the object's origin. The layout setters
 * measure at once, while a component filled through its described fields or by copying is measured
 * when its box is first read. The font and the box are resolved inside const methods, which is why
 * those members are mutable. The world box is derived from the local one on request.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Font.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace {

std::shared_ptr<Font> DefaultFont() {
    // Loaded once: a missing default is one error line, not one per measurement.
    static std::shared_ptr<Font> font = Font::Load("DejaVuSans");
    return font;
}

}  // namespace

size_t TextMesh::RichTextTag(std::u32string_view text, size_t i, float baseSize, std::vector<float>& sizes) {
    return TextLayout::RichTextTag(text, i, baseSize, sizes);
}

// The cached box and its flag are left out, so the copy starts unmeasured. A font name not yet
// loaded is copied too, and the copy resolves it for itself.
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
        // Cleared whatever Load returned, so a name is tried once and not again on each call.
        fontName_.clear();
    }
    return font_;
}

void TextMesh::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    // A name still pending from content would otherwise replace this font in the font() call that
    // Measure makes.
    fontName_.clear();
    Measure();
}

// Each setter stores its value before measuring, and each call walks the whole text again.
void TextMesh::SetFontSize(int size) { fontSize_ = size; Measure(); }
void TextMesh::SetCharacterSize(float size) { characterSize_ = size; Measure(); }
void TextMesh::SetLineSpacing(float spacing) { lineSpacing_ = spacing; Measure(); }
void TextMesh::SetAnchor(TextAnchor anchor) { anchor_ = anchor; Measure(); }
void TextMesh::SetAlignment(TextAlignment alignment) { alignment_ = alignment; Measure(); }
void TextMesh::SetTabSize(float size) { tabSize_ = size; Measure(); }
void TextMesh::SetRichText(bool on) { richText_ = on; Measure(); }
// The offset is part of the stored box, so it needs a new box although the size stays the same.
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
    // With no font or no text the size stays zero, and the box is a point at the origin, moved by
    // offsetZ_.
    if (f && !text.empty()) {
        float size = static_cast<float>(fontSize_ > 0 ? fontSize_ : f->fontSize());
        FontMetrics metrics(f, size);
        const TextLayout::Extent extent = TextLayout(metrics, {tabSize_, richText_}).Measure(text);
        float unitsPerPixel = characterSize_ / 10.0f;
        // At character size 1 a widest line of 50 pixels gives 5 units.
        width = extent.width * unitsPerPixel;
        height = extent.lines * metrics.lineHeight() * lineSpacing_ * unitsPerPixel;
    }
    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so column 2 and row
    // 1, and the box's centre lies at (-width / 2, 0).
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
    // Worked out on each call and not cached, because the transform can change without the text
    // being measured again.
    return detail::WorldAabb(localBounds(), transform()->localToWorldMatrix());
}

void TextMesh::Describe(TypeBuilder<TextMesh>& type) {
    // These strings are the keys content uses, so they must stay as they are even if a member is
    // renamed.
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
