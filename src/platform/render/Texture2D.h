#pragma once
// A CPU-side image asset: pixels the game sets and reads (row 0 at the bottom), handed to
// the renderer by Apply. Shared by std::shared_ptr. Headless nothing is uploaded; Apply
// only records that the pixels were handed over.
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

// How pixels are stored. The 8-bit formats keep each channel as a byte (values are
// clamped to 0..1 and rounded as Color32 does); RGB24 has no alpha (it reads as 1);
// RGBAFloat keeps the floats exactly.
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGBAFloat = 20 };

class Texture2D final : public Texture {
public:
    // A size below 0 is refused with an error and gives an empty (0 x 0) texture. The
    // pixels start as (0, 0, 0, 0) (opaque black in RGB24).
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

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
    // The bilinear sample at normalised coordinates (0, 0 the bottom-left corner of the
    // image, 1, 1 the top-right one): pixel centres lie at (i + 0.5) / width, neighbours
    // outside the image wrapped or clamped by the wrap mode, whatever the filter mode.
    Color GetPixelBilinear(float u, float v) const;

    // Hands the pixels to the renderer (headless: records it).
    void Apply();
    // True when pixels changed since the last Apply (or creation).
    bool hasUnappliedChanges() const { return unapplied_; }
    // Counts the Applies, so the window's renderer knows when to upload the pixels again.
    unsigned revision() const { return revision_; }

private:
    int WrapX(int x) const;
    int WrapY(int y) const;
    Color Stored(const Color& c) const;

    TextureFormat format_;
    bool mipChain_;
    bool unapplied_ = false;
    unsigned revision_ = 0;
    std::vector<Color> pixels_;
};
