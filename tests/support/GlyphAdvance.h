#pragma once
// Test helper: a character's advance read straight from a font file with FreeType, as a
// fraction of the em, so that expected widths do not come from the game's own measuring.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// The advance of c in ems in face `index` of the file; 0 when the file or glyph is missing.
inline double GlyphAdvanceEm(const std::string& file, char32_t c, long index = 0) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 0;
    double em = 0;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
        if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            em = static_cast<double>(face->glyph->advance.x) / face->units_per_EM;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return em;
}

inline const std::string dejaVuMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// Debian's Noto Sans CJK collection; face 7 is the monospaced simplified-Chinese one.
inline const std::string notoCjkFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
