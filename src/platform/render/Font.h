#pragma once
// A font asset: one TrueType/OpenType face read with FreeType, giving glyph advances,
// kerning and vertical metrics in font units, and the material text drawn with it uses.
// Fonts are loaded by name once and shared (std::shared_ptr); game thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct FT_FaceRec_;
class Material;

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font "Fonts/<name>.ttf" (or .otf) of the assets; else one of Debian's fonts:
    // for a name of the DejaVu family ("DejaVuSans", "DejaVuSans-Bold", ...) the copy in
    // /usr/share/fonts/truetype/dejavu, for the PostScript name of a Noto CJK face
    // ("NotoSansCJKsc-Regular", "NotoSansCJKjp-Bold", ...) that face of the collection in
    // /usr/share/fonts/opentype/noto. Loaded once per face (the font keeps the name it
    // was first loaded by); none (logged) when there is no such font or the file is not a
    // font (its file does not begin as TrueType, OpenType or a collection of them). Failures
    // are not cached. The face is read at the font's first use; a file FreeType cannot read
    // after all is logged then, and the font has no glyphs and zero metrics.
    static std::shared_ptr<Font> Load(std::string_view name);

    const std::string& name() const { return name_; }
    // The size text is drawn at when the text asks for size 0 (the engine's default).
    int fontSize() const { return 13; }

    // Vertical metrics in font units: ascent above the baseline and descent below it (both
    // positive), and the distance from one baseline to the next.
    int unitsPerEm() const;
    int ascent() const;
    int descent() const;
    int lineHeight() const;

    // Whether the face has a glyph for the code point.
    bool HasCharacter(char32_t c) const;
    // Horizontal advance in font units; a character without a glyph advances by the
    // face's missing-glyph box.
    int Advance(char32_t c) const;
    // The kerning adjustment between two characters in font units (negative: closer),
    // from the face's kerning table; 0 when it has none for the pair.
    int Kerning(char32_t left, char32_t right) const;

    // The material of text drawn with this font (shader "GUI/Text Shader", named
    // "Font Material"), one per font.
    const std::shared_ptr<Material>& material() const { return material_; }

    // The FreeType face, for whoever draws the glyphs (the window's glyph atlas); it lives
    // as long as the font. Read at the first call; none when FreeType cannot read the file.
    FT_FaceRec_* face() const;

private:
    struct Glyph {
        unsigned index = 0;
        int advance = 0;
    };
    Font(std::string name, std::filesystem::path file, long faceIndex, std::shared_ptr<void> library);
    const Glyph& GlyphOf(char32_t c) const;

    std::string name_;
    std::filesystem::path file_;
    long faceIndex_;
    mutable FT_FaceRec_* face_ = nullptr;
    mutable bool faceRead_ = false;
    std::shared_ptr<void> library_;  // the FreeType library, released after the face
    std::shared_ptr<Material> material_;
    mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

// Content names fonts by the names Font::Load takes (see TypeBuilder.h).
template <class T> struct ContentLoader;
template <> struct ContentLoader<Font> {
    static std::shared_ptr<Font> Load(const std::string& name) { return Font::Load(name); }
};
