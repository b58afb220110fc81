#pragma once
// A cube texture kept on the processor: six square faces (+X, -X, +Y, -Y, +Z, -Z) of
// 24-bit RGB texels, read and written per texel, with the faces a render has written
// (bit n for face n). Shared by std::shared_ptr.
#include <array>
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/render/PixelBytes.h"
#include "platform/render/Texture.h"

class Cubemap final : public Texture {
public:
    static constexpr int faceCount = 6;

    explicit Cubemap(int edge, bool mipmaps = false);

    int edge() const { return width_; }
    bool mipmaps() const { return mipmaps_; }
    // The texel at (x, y) of a face, its channels 0..255; out of range reads black.
    std::array<uint8_t, 3> GetTexel(int face, int x, int y) const;
    void SetTexel(int face, int x, int y, std::array<uint8_t, 3> rgb);
    Color GetPixel(int face, int x, int y) const;
    void SetPixel(int face, int x, int y, const Color& color);
    // The faces written by renders so far (bit n = face n).
    int writtenFaces() const { return writtenFaces_; }
    void MarkWritten(int faceMask) { writtenFaces_ |= faceMask; }
    // Counts changes, so that a renderer knows when to upload again.
    void Apply() { ++version_; }
    int version() const { return version_; }

private:
    bool mipmaps_ = false;
    int writtenFaces_ = 0;
    int version_ = 0;
    // Starts zeroed without being written: a headless run never renders into it.
    PixelBytes rgb_;
};
