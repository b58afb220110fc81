#include "platform/render/Textures.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/PngDecoder.h"
#include "platform/render/TexelRunsDecoder.h"
#include "platform/render/Texture2D.h"

namespace {
// A texture has at most this many pixels: twice the largest the content has (2048 x 2048),
// kept as bytes it takes 32 MB. A larger image is refused from its header.
constexpr std::uint64_t maxPixels = 2u * 2048 * 2048;
// A map that needs only red and green, kept as runs of texels (TexelRunsDecoder.h).
constexpr const char* runsExtension = ".texruns";

std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}

// The picture in `bytes` decoded by `Decoder` (PngDecoder, TexelRunsDecoder); its pixels
// are the texture's own: handed over, not copied.
template <class Decoder>
std::shared_ptr<Texture2D> Decoded(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) {
    typename Decoder::Image image;
    std::string problem;
    if (!Decoder::Decode(bytes.data(), bytes.size(), maxPixels, image, problem)) {
        Log::Error("Textures: " + file.string() + " " + problem);
        return nullptr;
    }
    return std::make_shared<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height),
                                       std::move(image.pixels), false);
}
}  // namespace

std::shared_ptr<Texture2D> Textures::Load(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    const auto file = Resources::Resolve(path, {".png", runsExtension});
    if (!file) return nullptr;
    const bool runs = file->extension() == runsExtension;
    const auto bytes = Resources::LoadBytes(std::string(path) + (runs ? runsExtension : ".png"));
    if (!bytes || bytes->empty() || bytes->size() > 0x7fffffff) {
        Log::Error("Textures: " + file->string() + " cannot be read");
        return nullptr;
    }
    std::shared_ptr<Texture2D> texture = runs ? Decoded<TexelRunsDecoder>(*bytes, *file) : Decoded<PngDecoder>(*bytes, *file);
    if (!texture) return nullptr;
    texture->Apply();
    texture->SetName(std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1)));
    Cache().emplace(std::string(path), texture);
    return texture;
}
