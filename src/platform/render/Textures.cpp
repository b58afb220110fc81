#include "platform/render/Textures.h"

#include <stb/stb_image.h>

#include <string>
#include <unordered_map>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Texture2D.h"

std::shared_ptr<Texture2D> Textures::Load(std::string_view resourcePath) {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<Texture2D>>();
    auto file = Resources::Resolve(resourcePath, {".png"});
    if (!file) {
        Log::Error("Textures: there is no picture " + std::string(resourcePath) + ".png");
        return nullptr;
    }
    if (auto it = cache->find(file->string()); it != cache->end()) return it->second;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file->c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("Textures: " + std::string(resourcePath) + ".png is not a picture we can read: " +
                   stbi_failure_reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, true);
    texture->SetName(std::string(resourcePath.substr(resourcePath.rfind('/') + 1)));
    std::vector<Color> pixels(size_t(w) * size_t(h));
    // The file's rows run from the top, the texture's from the bottom.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = data + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
            pixels[size_t(y) * size_t(w) + size_t(x)] = Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    stbi_image_free(data);
    texture->SetPixels(pixels);
    texture->Apply();
    cache->emplace(file->string(), texture);
    return texture;
}
