#pragma once
// An off-screen render target: a size, a depth buffer and whether its storage exists.
// Shared by std::shared_ptr; cameras render into it when it is their target texture.
// Headless nothing is drawn, so it holds no pixels.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color32.h"

#include "platform/render/Texture.h"

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };

class RenderTexture final : public Texture {
public:
    // depth: bits of the depth buffer (0, 16, 24 or 32). The storage is made by Create
    // or on first use.
    RenderTexture(int width, int height, int depth,
                  RenderTextureFormat format = RenderTextureFormat::Default);

    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }

    // Makes the storage; a size below 1 pixel is refused with an error (false).
    bool Create();
    void Release() { created_ = false; }
    bool IsCreated() const { return created_; }

    // The target that pixel reads and immediate drawing use; none means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

    // Reads the pixels of a rectangle of a target (none: the screen), rows from the bottom;
    // false when nothing can be read (headless, or no reader installed). The windowed
    // driver installs the reader.
    using PixelReader = std::function<bool(RenderTexture* target, int x, int y, int w, int h, std::vector<Color32>& out)>;
    static void SetPixelReader(PixelReader reader);
    static bool ReadPixels(RenderTexture* target, int x, int y, int w, int h, std::vector<Color32>& out);

private:
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
};
