#pragma once
// Glyphs of the fonts rasterised with FreeType into one texture of coverage (one channel),
// packed in shelves as text asks for them: each glyph once per font and pixel size. When
// the texture is full it starts afresh (the next frames ask again for what they draw).
// Owned by the renderer; game thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class Font;

class GlyphAtlas {
public:
    static constexpr int atlasSize = 1024;

    struct Glyph {
        // The glyph's box in pixels relative to the pen on the baseline (y up), and its
        // place in the atlas (texture coordinates, v from the top row of the bitmap).
        float left = 0, top = 0, width = 0, height = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool blank = true;
    };

    ~GlyphAtlas();
    // The glyph of `c` in `font` at `pixels` (whole pixels, 4..256).
    const Glyph& Get(const Font& font, int pixels, char32_t c);
    // The texture, its new glyphs uploaded.
    unsigned texture();
    // Times the atlas was full and started again (for tests and tools).
    int resets() const { return resets_; }

private:
    void Reset();
    std::map<std::tuple<const Font*, int, char32_t>, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(size_t(atlasSize) * atlasSize);
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool dirty_ = true;
    unsigned texture_ = 0;
    int resets_ = 0;
};
