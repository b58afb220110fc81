/*
 * Keeps an image in one of three buffers chosen by the format. Single-pixel access and sampling
 * turn coordinates into an index through the wrap mode, and ByteAt and PutByte then hide whether a
 * pixel has two bytes or four; float pixels go round both. Successful writes mark the texture as
 * changed, and Apply clears the mark and raises the revision.
 */
#include "platform/render/Texture2D.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/RenderTexture.h"

namespace {

// The size must be above 0, or the remainder divides by zero; callers return early on an empty
// texture. With size 4, index -1 becomes 3 under Repeat and 0 under Clamp, and index 5 becomes 1
// or 3.
int Wrap(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return i < 0 ? 0 : i >= size ? size - 1 : i;
    // The remainder takes the sign of `i`, so a negative one is moved up by one size.
    int r = i % size;
    return r < 0 ? r + size : r;
}

// A stored byte back as the colour channel it stands for: the same value Color32 gives.
Color ToColor(const Color32& p) { return static_cast<Color>(p); }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipChain_(mipChain) {
    if (width < 0 || height < 0) {
        Log::Error("Texture2D: invalid size " + std::to_string(width) + " x " +
                   std::to_string(height));
        // Must come before the buffers are made: pixelCount() casts to an unsigned type, where a
        // negative side turns into a huge count.
        width_ = height_ = 0;
    }
    if (floats()) {
        floats_.assign(pixelCount(), Color{0, 0, 0, 0});
    } else if (twoChannels()) {
        redGreen_ = PixelBytes(pixelCount() * 2);
    } else {
        // Goes through StoredByte so that RGB24 starts with alpha 255 and not 0.
        bytes_.assign(pixelCount(), StoredByte(Color{0, 0, 0, 0}));
    }
}

Texture2D::Texture2D(int width, int height, std::vector<Color32> pixels, bool mipChain)
    : Texture(width, height), format_(TextureFormat::RGBA32), mipChain_(mipChain) {
    // The signs are tested first because the unsigned product can mislead: -1 x -1 wraps round to
    // a count of 1.
    if (width < 0 || height < 0 || pixels.size() != pixelCount()) {
        Log::Error("Texture2D: " + std::to_string(pixels.size()) + " pixels given for a size of " +
                   std::to_string(width) + " x " + std::to_string(height));
        // Zero sides keep pixelCount() in step with the buffer, which stays empty.
        width_ = height_ = 0;
        return;
    }
    bytes_ = std::move(pixels);
}

Texture2D::Texture2D(int width, int height, PixelBytes redGreen, bool mipChain)
    : Texture(width, height), format_(TextureFormat::RG16), mipChain_(mipChain) {
    if (width < 0 || height < 0 || redGreen.size() != pixelCount() * 2) {
        Log::Error("Texture2D: " + std::to_string(redGreen.size()) + " bytes given for a red-green texture of " +
                   std::to_string(width) + " x " + std::to_string(height));
        width_ = height_ = 0;
        return;
    }
    redGreen_ = std::move(redGreen);
}

int Texture2D::WrapX(int x) const { return Wrap(x, width_, wrapMode_); }
int Texture2D::WrapY(int y) const { return Wrap(y, height_, wrapMode_); }

Color32 Texture2D::StoredByte(const Color& c) const {
    Color32 q(c);
    if (format_ == TextureFormat::RGB24) q.a = 255;
    return q;
}

Color32 Texture2D::ByteAt(size_t i) const {
    if (twoChannels()) return Color32(redGreen_.data()[2 * i], redGreen_.data()[2 * i + 1], 0, 255);
    return bytes_[i];
}

// Does not mark the texture as changed; the callers do that once, after their writes.
void Texture2D::PutByte(size_t i, Color32 c) {
    if (twoChannels()) {
        // A texel that does not change is not written: the untouched pages of a large map
        // stay shared.
        std::uint8_t* p = redGreen_.data() + 2 * i;
        if (p[0] != c.r) p[0] = c.r;
        if (p[1] != c.g) p[1] = c.g;
        return;
    }
    if (format_ == TextureFormat::RGB24) c.a = 255;
    bytes_[i] = c;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Index would divide by zero under Repeat and give -1 under Clamp.
    if (pixelCount() == 0) return Color{0, 0, 0, 0};
    return floats() ? floats_[Index(x, y)] : ToColor(ByteAt(Index(x, y)));
}

bool Texture2D::ReadPixels(const Rect& source, int x, int y) {
    if (floats() || pixelCount() == 0) return false;
    // The corner is rounded down and the size to the nearest whole number: x = -0.5 starts at -1,
    // and a width of 2.5 reads 3 columns.
    const int sx = int(std::floor(source.x)), sy = int(std::floor(source.y));
    const int w = int(std::lround(source.width)), h = int(std::lround(source.height));
    std::vector<Color32> read;
    if (!RenderTexture::ReadPixels(RenderTexture::active().get(), sx, sy, w, h, read) ||
        read.size() != size_t(w) * size_t(h))
        return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int tx = x + i, ty = y + j;
            // Pixels that fall outside are dropped, whatever the wrap mode: 4 columns placed at x
            // = 6 in a width of 8 keep the first 2.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            PutByte(size_t(ty) * size_t(width_) + size_t(tx), read[size_t(j) * size_t(w) + size_t(i)]);
        }
    unapplied_ = true;
    return true;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (pixelCount() == 0) return;
    if (floats()) {
        floats_[Index(x, y)] = color;
    } else {
        PutByte(Index(x, y), StoredByte(color));
    }
    unapplied_ = true;
}

std::vector<Color> Texture2D::GetPixels() const {
    if (floats()) return floats_;
    std::vector<Color> colors;
    colors.reserve(pixelCount());
    for (size_t i = 0; i < pixelCount(); ++i) colors.push_back(ToColor(ByteAt(i)));
    return colors;
}

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Checked before any write, so a refusal leaves the pixels as they were. The float buffer is
    // replaced whole below, and another count there would break indexing.
    if (colors.size() != pixelCount()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(colors.size()) +
                   " colours given for a texture of " + std::to_string(pixelCount()) +
                   " pixels");
        return false;
    }
    if (floats()) {
        floats_ = colors;
    } else {
        for (size_t i = 0; i < colors.size(); ++i) PutByte(i, StoredByte(colors[i]));
    }
    unapplied_ = true;
    return true;
}

bool Texture2D::SetPixels32(std::vector<Color32> pixels) {
    if (floats() || pixels.size() != pixelCount()) {
        Log::Error("Texture2D::SetPixels32: " + std::to_string(pixels.size()) +
                   " pixels given for a texture of " + std::to_string(pixelCount()) +
                   (floats() ? " float pixels" : " pixels"));
        return false;
    }
    if (twoChannels()) {
        // Cannot take the vector over as the other formats do, since only two of its four channels
        // are kept.
        for (size_t i = 0; i < pixels.size(); ++i) PutByte(i, pixels[i]);
    } else {
        if (format_ == TextureFormat::RGB24) {
            // The move below bypasses PutByte, so its alpha rule is applied here.
            for (Color32& p : pixels) p.a = 255;
        }
        bytes_ = std::move(pixels);
    }
    unapplied_ = true;
    return true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixelCount() == 0) return Color{0, 0, 0, 0};
    // The half pixel puts whole numbers at pixel centres: with width 4, u = 0.5 gives 1.5, halfway
    // between columns 1 and 2.
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    // Floor, unlike a plain cast, keeps the weights within 0 to 1 left of the first centre: u = 0
    // gives -0.5, so column -1 with weight 0.5. Repeat then blends the last column with the first,
    // and Clamp reads column 0 twice.
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float tx = fx - x0, ty = fy - y0;
    int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    // Each of the two columns and rows is wrapped once (terrain builds sample thousands of
    // points per rebuild).
    const int left = WrapX(ix), right = WrapX(ix + 1);
    const size_t bottomRow = static_cast<size_t>(WrapY(iy)) * width_;
    const size_t topRow = static_cast<size_t>(WrapY(iy + 1)) * width_;
    auto at = [this](size_t i) { return floats() ? floats_[i] : ToColor(ByteAt(i)); };
    const Color bottom = Color::LerpUnclamped(at(bottomRow + left), at(bottomRow + right), tx);
    const Color top = Color::LerpUnclamped(at(topRow + left), at(topRow + right), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Apply() {
    unapplied_ = false;
    // Rises even when no pixel has changed, so every Apply counts as a new picture.
    ++revision_;
}
