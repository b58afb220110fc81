#pragma once
// Lays text out in lines under the one set of rules that measuring and drawing share: lines
// break only at "\n"; a tab advances tabSize times a space; other control characters, DEL
// included, take no room and break the kerning pair; kerning applies only between
// neighbours of one size. With rich text the tags of RichTextTag are not text, and
// <size=N> scales what follows. Positions are in pixels of the font at the base size.
#include <cstddef>
#include <string_view>
#include <vector>

class FontMetrics;

class TextLayout {
public:
    struct Options {
        float tabSize = 0;  // spaces per tab; 0: a tab takes no room
        bool richText = false;
    };
    // A character that takes room or is drawn, placed on its line.
    struct Glyph {
        char32_t code;
        float scale;    // its size relative to the base size
        float pen;      // where its origin lies from the line's start, its kerning applied
        float advance;  // the room it takes up to the next character's kerning
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0;  // the last glyph's pen plus its advance
    };
    // What measuring needs: the widest line and the number of lines (1 for empty text).
    struct Extent {
        float width = 0;
        int lines = 1;
    };

    // The metrics are those of the base size (the size tags are relative to it); they must
    // outlive the layout.
    TextLayout(const FontMetrics& metrics, Options options);

    // The lines with their glyphs, for drawing.
    std::vector<Line> Lay(std::u32string_view text) const;
    // The same walk keeping only the widths, for measuring.
    Extent Measure(std::u32string_view text) const;

    // The rich-text tag rule: when text[i] opens one of the tags <b>, </b>, <i>, </i>,
    // <color=...>, </color>, <size=N>, </size>, <material=N> or </material>, the index of
    // its ">", with a size tag pushed on (or </size> popping) `sizes`, the sizes of what
    // follows relative to baseSize; npos when what starts at i is text.
    static std::size_t RichTextTag(std::u32string_view text, std::size_t i, float baseSize,
                                   std::vector<float>& sizes);

private:
    template <class OnGlyph, class OnLineEnd>
    void Walk(std::u32string_view text, OnGlyph&& onGlyph, OnLineEnd&& onLineEnd) const;

    const FontMetrics& metrics_;
    Options options_;
};
