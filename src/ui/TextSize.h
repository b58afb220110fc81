#pragma once
// Measures a text mesh the way it is drawn and wraps its text to a width. Widths are those
// of the box the mesh's renderer occupies in world space, measured one character at a time
// and cached (kerning is ignored). Owned by the component that fits the text
// (MUI_setup_LineBreak, MUI_cut_TextArea). Characters are UTF-16 code units, as the
// wrapping rules count them; a half of a surrogate pair measures as the replacement glyph.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

class Renderer;
class TextMesh;

class TextSize {
public:
    // Takes the mesh's renderer and measures the space and "a".
    explicit TextSize(TextMesh* mesh);

    // Measures "a" and the space again (the width of "a a" minus twice that of "a"); the
    // mesh shows its text again afterwards.
    void getSpace();
    // The width of the mesh's text as one line; the height of its drawn box.
    float width();
    float height() const;
    // The sum of the widths of the text's characters, line feeds included; the mesh shows
    // its text again afterwards.
    float GetTextWidth(const std::string& text);
    // The width of one character from the cache, measured first when unknown. The mesh is
    // left showing what was measured: callers put their text back.
    float CharWidth(char16_t c);
    // The sum of the characters' widths, leaving the mesh as CharWidth does.
    float SumWidths(std::u16string_view text);

    // Wraps the mesh's text to wantedWidth (world units).
    void FitToWidth(float wantedWidth, bool removeLineBreaks, bool removeSingleLineBreaks,
                    int leaveFirstNbreaks, bool justifyLines, bool resetDictionary);
    // The first leaveFirstN line feeds stay; every later one becomes a space.
    static std::string RemoveLineBreaks(const std::string& text, int leaveFirstN);
    // Only single line feeds (not first or last, no line feed beside them): the first
    // leaveFirstN of them stay, the rest become spaces.
    static std::string RemoveSingleLineBreaks(const std::string& text, int leaveFirstN);
    std::u16string wrapLine(std::u16string_view line, float wantedWidth, bool justify);
    std::u16string JustifyLine(const std::vector<std::u16string>& words, float lineWidth,
                               float wantedWidth);

    TextMesh* textMesh() const { return textMesh_.get(); }
    const std::unordered_map<char16_t, float>& dict() const { return dict_; }

private:
    float DrawnWidth() const;

    std::unordered_map<char16_t, float> dict_;
    Ref<TextMesh> textMesh_;
    Ref<Renderer> renderer_;
};
