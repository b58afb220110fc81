/*
 * Text drawing reaches the glyphs in two steps: Get rasterises a missing glyph into the CPU copy
 * of the atlas and marks it dirty, and texture uploads that copy before drawing. Ask for a batch's
 * glyphs first and for the texture afterwards, or new glyphs are absent from it. A reference from
 * Get holds only until a later Get resets the atlas. The texture's creation, upload and deletion
 * need a current GL context.
 */
#include "platform/window/GlyphAtlas.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "platform/render/Font.h"

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// Packing restarts at 1, not 0, so a blank pixel stays around the glyphs and linear filtering does
// not pull in a neighbour.
void GlyphAtlas::Reset() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirty_ = true;
    ++resets_;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, int pixels, char32_t c) {
    pixels = std::clamp(pixels, 4, 256);
    const auto key = std::make_tuple(&font, pixels, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    FT_Face face = font.face();
    if (face && FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) == 0 &&
        FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int w = int(bm.width), h = int(bm.rows);
        // Blank glyphs such as the space take no room. The size limit also ends the retry below:
        // after a reset x and y are 1, so any glyph that passes here fits.
        if (w > 0 && h > 0 && w + 2 < atlasSize && h + 2 < atlasSize) {
            // With x at 1000, a glyph 30 wide needs 1031 > 1024 and opens a new shelf below the
            // tallest glyph of this one.
            if (shelfX_ + w + 1 > atlasSize) {
                shelfX_ = 1;
                shelfY_ += shelfHeight_ + 1;
                shelfHeight_ = 0;
            }
            if (shelfY_ + h + 1 > atlasSize) {
                Reset();
                return Get(font, pixels, c);
            }
            for (int y = 0; y < h; ++y)
                std::memcpy(&pixels_[size_t(shelfY_ + y) * atlasSize + size_t(shelfX_)], bm.buffer + y * bm.pitch,
                            size_t(w));
            g.left = float(face->glyph->bitmap_left);
            g.top = float(face->glyph->bitmap_top);
            g.width = float(w);
            g.height = float(h);
            g.u0 = float(shelfX_) / atlasSize;
            g.v0 = float(shelfY_) / atlasSize;
            g.u1 = float(shelfX_ + w) / atlasSize;
            g.v1 = float(shelfY_ + h) / atlasSize;
            g.blank = false;
            shelfX_ += w + 1;
            shelfHeight_ = std::max(shelfHeight_, h);
            dirty_ = true;
        }
    }
    // Failed and blank glyphs are stored too, so FreeType is not asked for them again until a
    // reset.
    return glyphs_.emplace(key, g).first->second;
}

unsigned GlyphAtlas::texture() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (dirty_) {
        // The bitmap's rows go in top first, so v grows downwards, as the glyphs record it.
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize, atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        dirty_ = false;
    }
    return texture_;
}
