#pragma once
// Text drawn in the scene, placed around its object's origin by an anchor, drawn through
// the object's MeshRenderer. Its box is measured from real glyph metrics at once on every
// change of the text or a layout setting. A component, owned by its game object.
//
// Measuring, in the object's own units (pixels of the font at the text's size, 10 pixels
// per unit at character size 1):
//   size   = fontSize, or the font's default (13) when fontSize is 0
//   k      = characterSize / 10                     (units per pixel)
//   width  = k x the widest line's advances and kernings at that size
//   height = k x lines x the font's line height at that size x lineSpacing
// Lines break only at "\n"; an empty text has an empty box. A tab advances tabSize times
// a space; other control characters take no room. With richText, the tags <b>, </b>,
// <i>, </i>, <color=...>, </color>, <size=N>, </size>, <material=N> and </material> are
// not text: <size=N> sets the size of what follows (widths only: the line height stays
// that of the text's size), and bold and italic are measured with the regular face.
// Anything else between "<" and ">" is text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"

class Font;
template <class T> class TypeBuilder;

// Which point of the text's box lies at the object's origin.
enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// How lines are aligned within the box (the box itself does not change).
enum class TextAlignment { Left = 0, Center, Right };

class TextMesh final : public Component {
public:
    TextMesh() = default;
    TextMesh(const TextMesh& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The font set, or none: text without a font is measured with DejaVuSans, the
    // built-in default.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    float tabSize() const { return tabSize_; }
    void SetTabSize(float size);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // The box's z in the object's space.
    float offsetZ() const { return offsetZ_; }
    void SetOffsetZ(float z);

    // The drawn box in the object's space (zero depth), and the world box holding it.
    Bounds localBounds() const;
    Bounds bounds() const;

    // The rich-text rule of the text layout (TextLayout::RichTextTag), which measuring and
    // drawing share: when text[i] opens one of the tags above, the index of its ">", with
    // a size tag pushed on (or </size> popping) `sizes`, the sizes of what follows relative
    // to baseSize; npos when what starts at i is text.
    static std::size_t RichTextTag(std::u32string_view text, std::size_t i, float baseSize,
                                   std::vector<float>& sizes);

    // Content fields: "text", "font" (a font name for Font::Load), "fontSize",
    // "characterSize", "lineSpacing", "anchor" (0..8), "alignment" (0..2), "tabSize",
    // "richText", "color", "offsetZ".
    static void Describe(TypeBuilder<TextMesh>& type);

    // The font the text is drawn with: its own, else the default face.
    std::shared_ptr<Font> MeasuringFont() const;

private:
    void Measure() const;

    std::string text_;
    mutable std::shared_ptr<Font> font_;
    // The font name content gives; loaded into font_ on first use.
    mutable std::string fontName_;
    int fontSize_ = 0;
    float characterSize_ = 1;
    float lineSpacing_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    float tabSize_ = 4;
    bool richText_ = true;
    Color color_ = Color::white;
    float offsetZ_ = 0;

    // Content writes fields directly, so a box not yet measured is measured on first read.
    mutable Bounds box_;
    mutable bool measured_ = false;
};
