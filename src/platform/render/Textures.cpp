#include "platform/render/Textures.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/Texture2D.h"

namespace {
// A texture has at most this many pixels: twice the largest the content has (2048 x 2048),
// kept as bytes it takes 32 MB. A larger image is refused from its header.
constexpr std::uint64_t kMaxPixels = 2u * 2048 * 2048;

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
    PngDecoder::Image image;
    std::string problem;
    if (!PngDecoder::Decode(bytes->data(), bytes->size(), kMaxPixels, image, problem)) {
        Log::Error("Textures: " + file->string() + " " + problem);
        return nullptr;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // The decoded pixels are the texture's own: handed over, not copied.
    auto texture = std::make_shared<Texture2D>(w, h, std::move(image.pixels), false);
    texture->Apply();
    texture->SetName(std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    Cache().emplace(std::string(path), texture);
    return texture;
}
