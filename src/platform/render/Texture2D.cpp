#include "platform/render/Texture2D.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Color32.h"

namespace {

int Wrap(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return i < 0 ? 0 : i >= size ? size - 1 : i;
    int r = i % size;
    return r < 0 ? r + size : r;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipChain_(mipChain) {
    if (width < 0 || height < 0) {
        Log::Error("Texture2D: invalid size " + std::to_string(width) + " x " +
                   std::to_string(height));
        width_ = height_ = 0;
    }
    pixels_.assign(static_cast<size_t>(width_) * height_, Stored(Color{0, 0, 0, 0}));
}

int Texture2D::WrapX(int x) const { return Wrap(x, width_, wrapMode_); }
int Texture2D::WrapY(int y) const { return Wrap(y, height_, wrapMode_); }

Color Texture2D::Stored(const Color& c) const {
    switch (format_) {
        case TextureFormat::RGBAFloat:
            return c;
        case TextureFormat::RGB24: {
            Color q = Color32(c);
            q.a = 1;
            return q;
        }
        default:
            return Color32(c);
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    if (pixels_.empty()) return Color{0, 0, 0, 0};
    return pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (pixels_.empty()) return;
    pixels_[static_cast<size_t>(WrapY(y)) * width_ + WrapX(x)] = Stored(color);
    unapplied_ = true;
}

std::vector<Color> Texture2D::GetPixels() const { return pixels_; }

bool Texture2D::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture2D::SetPixels: " + std::to_string(colors.size()) +
                   " colours given for a texture of " + std::to_string(pixels_.size()) +
                   " pixels");
        return false;
    }
    for (size_t i = 0; i < colors.size(); ++i) pixels_[i] = Stored(colors[i]);
    unapplied_ = true;
    return true;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (pixels_.empty()) return Color{0, 0, 0, 0};
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float tx = fx - x0, ty = fy - y0;
    int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    // Each of the two columns and rows is wrapped once (terrain builds sample thousands of
    // points per rebuild).
    const int left = WrapX(ix), right = WrapX(ix + 1);
    const Color* bottomRow = &pixels_[static_cast<size_t>(WrapY(iy)) * width_];
    const Color* topRow = &pixels_[static_cast<size_t>(WrapY(iy + 1)) * width_];
    const Color bottom = Color::LerpUnclamped(bottomRow[left], bottomRow[right], tx);
    const Color top = Color::LerpUnclamped(topRow[left], topRow[right], tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::Apply() {
    unapplied_ = false;
    ++revision_;
}
