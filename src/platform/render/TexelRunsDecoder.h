#pragma once
// Decodes the two-channel run form of a mostly blank picture (a map that is open sea but
// for its coasts): texels (red, green) in runs along rows over a background of (0, 0), read
// as they are stored, with nothing to inflate. Stateless; used by Textures.
//
// The form, little-endian: the 8 bytes "TEXRUNS1"; width and height (16 bits each, at
// least 1); then runs to the end of the file, each a row (from the bottom, 16 bits), its
// first column (16 bits), a count of texels (16 bits, at least 1) and that many (red,
// green) byte pairs. Runs lie inside the picture; a later run over the same texels wins.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/PixelBytes.h"

class TexelRunsDecoder {
public:
    struct Image {
        std::uint32_t width = 0, height = 0;
        // Two bytes (red, green) a texel, rows from the bottom of the picture.
        PixelBytes pixels;
    };

    static constexpr char magic[9] = "TEXRUNS1";

    // The picture in `bytes`; false, with the reason in `problem`, when they do not start
    // with the form's mark, when a run leaves the picture or is cut short, or when the
    // picture has more than `maxPixels` texels.
    static bool Decode(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels, Image& out,
                       std::string& problem);
};
