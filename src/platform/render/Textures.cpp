#include "platform/render/Textures.h"

#include <map>
#include <vector>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Texture2D.h"

// The decoder is compiled into this file only, with its symbols kept local, and reads PNG
// and nothing else.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {
// Larger images are refused: the content has no texture near this size.
constexpr int kMaxSide = 8192;

std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Texture2D> Textures::Load(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    const auto file = Resources::Resolve(path, {".png"});
    if (!file) return nullptr;
    const auto bytes = Resources::LoadBytes(std::string(path) + ".png");
    if (!bytes || bytes->empty() || bytes->size() > 0x7fffffff) {
        Log::Error("Textures: " + std::string(path) + ".png cannot be read");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    const int size = static_cast<int>(bytes->size());
    if (!stbi_info_from_memory(bytes->data(), size, &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide) {
        Log::Error("Textures: " + std::string(path) + ".png is not a PNG image of at most " +
                   std::to_string(kMaxSide) + " pixels a side");
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), size, &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Textures: " + std::string(path) + ".png: " + stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    std::vector<Color> colors(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // PNG rows run from the top; ours from the bottom.
        const stbi_uc* row = pixels + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = row + static_cast<std::size_t>(x) * 4;
            colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    }
    stbi_image_free(pixels);
    texture->SetPixels(colors);
    texture->Apply();
    texture->SetName(std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    Cache().emplace(std::string(path), texture);
    return texture;
}
