#pragma once
// The grey levels of a screenshot, for tests that compare whole pictures taken by the game.
#include <stb/stb_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

// The grey levels of a screenshot, sampled every 8 pixels; empty when it cannot be read.
inline std::vector<float> Grey(const std::filesystem::path& png, int& width) {
    int height = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &width, &height, &channels, 3);
    std::vector<float> grey;
    if (!data) return grey;
    for (int y = 0; y < height; y += 8)
        for (int x = 0; x < width; x += 8) {
            const unsigned char* p = data + (std::size_t(y) * width + x) * 3;
            grey.push_back((p[0] + p[1] + p[2]) / (3 * 255.0f));
        }
    stbi_image_free(data);
    return grey;
}
