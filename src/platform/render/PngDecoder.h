#pragma once
// Decodes PNG images held in memory into 8-bit RGBA pixels through libpng, row by row
// straight into the one buffer the texture keeps (no second copy of the picture), with a
// bound on the pixels an image may have that is checked from its header, before anything
// is allocated for them. Stateless; used by Textures and by its fuzz target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color32.h"

class PngDecoder {
public:
    struct Image {
        std::uint32_t width = 0, height = 0;
        // width * height pixels, rows from the bottom of the picture (as textures keep them).
        std::vector<Color32> pixels;
    };

    // The image in `bytes`; false, with the reason in `problem`, when the bytes are no PNG
    // image libpng reads whole, or when it has more than `maxPixels` pixels.
    static bool Decode(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels, Image& out,
                       std::string& problem);
};
