#pragma once
// A CPU-side image asset: pixels the game sets and reads (row 0 at the bottom), handed to
// the renderer by Apply. Shared by std::shared_ptr. Headless nothing is uploaded; Apply
// only records that the pixels were handed over. The four-channel 8-bit formats keep four
// bytes a pixel, as they are read from disk and uploaded; RG16 keeps two (a map that only
// needs red and green); only RGBAFloat keeps float colours.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Rect.h"
#include "platform/render/PixelBytes.h"
#include "platform/render/Texture.h"

// How pixels are stored. The 8-bit formats keep each channel as a byte (values are
// clamped to 0..1 and rounded as Color32 does); RGB24 has no alpha (it reads as 1); RG16
// keeps red and green only (blue reads as 0, alpha as 1); RGBAFloat keeps the floats
// exactly.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGBAFloat = 20, RG16 = 62 };

class Texture2D final : public Texture {
public:
    // A size below 0 is refused with an error and gives an empty (0 x 0) texture. The
    // pixels start as (0, 0, 0, 0) (opaque black in RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);
    // An RGBA32 texture that takes these pixels (width x height of them, in the order of
    // GetPixels) as its own, with no blank picture made first; another count is refused
    // with an error and gives an empty texture.
    Texture2D(int width, int height, std::vector<Color32> pixels, bool mipChain);
    // An RG16 texture that takes these bytes (width x height (red, green) pairs, in the
    // order of GetPixels) as its own; another count is refused with an error and gives an
    // empty texture.
    Texture2D(int width, int height, PixelBytes redGreen, bool mipChain);

    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }

    // Coordinates outside the image are wrapped or clamped by the wrap mode. On an empty
    // texture GetPixel gives (0, 0, 0, 0) and SetPixel does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // Every pixel, row by row from the bottom row, left to right.
    std::vector<Color> GetPixels() const;
    // Needs exactly width x height colours; another count is refused with an error.
    bool SetPixels(const std::vector<Color>& colors);
    // The bytes of every pixel, in the order of GetPixels, for a four-channel 8-bit format
    // (RGB24 keeps alpha 255); empty for RGBAFloat and RG16. SetPixels32 takes exactly
    // width x height of them (RGB24 sets their alpha to 255, RG16 keeps red and green) and
    // is refused with an error for another count or for RGBAFloat.
    const std::vector<Color32>& pixels32() const { return bytes_; }
    bool SetPixels32(std::vector<Color32> pixels);
    // The bilinear sample at normalised coordinates (0, 0 the bottom-left corner of the
    // image, 1, 1 the top-right one): pixel centres lie at (i + 0.5) / width, neighbours
    // outside the image wrapped or clamped by the wrap mode, whatever the filter mode.
    Color GetPixelBilinear(float u, float v) const;

    // Copies the rectangle `source` of the active render target (none: the screen) into the
    // pixels from (x, y); false, with the pixels unchanged, when nothing could be read
    // (headless) or for a float texture.
    bool ReadPixels(const Rect& source, int x, int y);

    // Hands the pixels to the renderer (headless: records it).
    void Apply();
    // True when pixels changed since the last Apply (or creation).
    bool hasUnappliedChanges() const { return unapplied_; }
    // Counts the Applies, so the window's renderer knows when to upload the pixels again.
    unsigned revision() const { return revision_; }

private:
    int WrapX(int x) const;
    int WrapY(int y) const;
    Color32 StoredByte(const Color& c) const;
    // The pixel at an index of the byte formats, and storing one (as the format keeps it).
    Color32 ByteAt(size_t i) const;
    void PutByte(size_t i, Color32 c);
    size_t pixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
    size_t Index(int x, int y) const { return static_cast<size_t>(WrapY(y)) * width_ + WrapX(x); }
    bool floats() const { return format_ == TextureFormat::RGBAFloat; }
    bool twoChannels() const { return format_ == TextureFormat::RG16; }

    TextureFormat format_;
    bool mipChain_;
    bool unapplied_ = false;
    unsigned revision_ = 0;
    // One of the three holds the pixels: floats_ for RGBAFloat, redGreen_ for RG16 (two
    // bytes a pixel, made without writing them, so that a mostly blank map takes memory
    // only where it has texels), bytes_ for the others.
    std::vector<Color> floats_;
    PixelBytes redGreen_;
    std::vector<Color32> bytes_;
};
