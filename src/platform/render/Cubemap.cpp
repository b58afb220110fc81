/*
 * Keeps all six faces in one byte array, face after face and row after row, three bytes a texel.
 * The Color accessors go through the byte ones, whose range checks cover them too. Writing a texel
 * leaves the version unchanged until Apply is called.
 */
#include "platform/render/Cubemap.h"

#include <algorithm>
#include <cmath>

Cubemap::Cubemap(int edge, bool mipmaps)
    : Texture(std::max(edge, 1), std::max(edge, 1)), mipmaps_(mipmaps),
      rgb_(size_t(faceCount) * size_t(width_) * size_t(width_) * 3) {}

std::array<uint8_t, 3> Cubemap::GetTexel(int face, int x, int y) const {
    if (face < 0 || face >= faceCount || x < 0 || y < 0 || x >= width_ || y >= width_) return {0, 0, 0};
    // With edge 4, face 1, x 2, y 3: ((1 * 4 + 3) * 4 + 2) * 3 = 90.
    const size_t i = ((size_t(face) * size_t(width_) + size_t(y)) * size_t(width_) + size_t(x)) * 3;
    const uint8_t* p = rgb_.data() + i;
    return {p[0], p[1], p[2]};
}

void Cubemap::SetTexel(int face, int x, int y, std::array<uint8_t, 3> rgb) {
    if (face < 0 || face >= faceCount || x < 0 || y < 0 || x >= width_ || y >= width_) return;
    const size_t i = ((size_t(face) * size_t(width_) + size_t(y)) * size_t(width_) + size_t(x)) * 3;
    uint8_t* p = rgb_.data() + i;
    p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
}

Color Cubemap::GetPixel(int face, int x, int y) const {
    const auto t = GetTexel(face, x, y);
    return Color{t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, 1};
}

void Cubemap::SetPixel(int face, int x, int y, const Color& c) {
    // Clamping first keeps the result within a byte: 1.5 gives 255.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SetTexel(face, x, y, {byte(c.r), byte(c.g), byte(c.b)});
}
