// worldgen: writes the content the terrain generators sample, made from the world map's
// places (LandShape.h), or checks that the committed files are what it would write.
//
//     worldgen [--assets DIR] [--out DIR]   reads the places from the scenes under the
//                                           assets (by default the repository's) and
//                                           writes the files below into the out folder
//                                           (by default the assets folder)
//     worldgen [...] --check                exit status 1 and the stale files named when
//                                           any differs from what would be written
//
// Files: Map/ShoreMap.texruns (the world shore map: green the land level over the world
// square, red 0 but for the 15 x 15 location stamp in the bottom-left corner; in the
// texel-run form, red and green only, which the game reads without inflating a 2048 x 2048
// picture at the start of every voyage), Textures/ShoreNoise.png
// (tiling detail noise: red roughness, blue undulation of at most 0.1), Textures/
// IslandHeight_0..3.png (island heightmaps: one land form per channel), Textures/Chart.png
// (the world-map screen's background: the land over the world square), Textures/
// IslandWork.png (the islands' blank work texture) and Shoreline.bytes (the land mask over
// longitude and latitude, the world square at 262..288.1 E, 6..32.1 N).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratorArgs.h"
#include "LandShape.h"
#include "ShorelineWriter.h"
#include "TexelRunsWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;
// (x, y) with y = 0 the image's bottom row, as the game's textures count; channels 0..1.
using PixelFn = std::function<void(int x, int y, double rgba[4])>;

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

Bytes Png(int w, int h, const PixelFn& pixel) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double c[4] = {0, 0, 0, 1};
            pixel(x, y, c);
            // PNG rows run from the top.
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
            for (int k = 0; k < 4; ++k) p[k] = Byte(c[k]);
        }
    Bytes out;
    // Unfiltered rows: a somewhat larger file that decodes about three times as fast (these
    // pictures are decoded whenever a voyage starts).
    stbi_write_force_png_filter = 0;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* o = static_cast<Bytes*>(context);
            o->insert(o->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 4, rgba.data(), w * 4);
    stbi_write_force_png_filter = -1;
    return out;
}

// Smooth noise that tiles with the period: values on a lattice of `cells` a side,
// interpolated with a smooth step; in [0, 1].
double TileNoise(double u, double v, int cells, std::uint32_t seed) {
    const auto lattice = [&](int i, int j) {
        i = ((i % cells) + cells) % cells;
        j = ((j % cells) + cells) % cells;
        std::uint32_t z = seed ^ (static_cast<std::uint32_t>(i) * 73856093u) ^ (static_cast<std::uint32_t>(j) * 19349663u);
        z = (z ^ (z >> 16)) * 0x45d9f3bu;
        z = (z ^ (z >> 16)) * 0x45d9f3bu;
        z ^= z >> 16;
        return static_cast<double>(z & 0xffffff) / 16777215.0;
    };
    const double x = u * cells, y = v * cells;
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const double fx = x - i, fy = y - j;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * sx;
    const double b = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * sx;
    return a + (b - a) * sy;
}

double Octaves(double u, double v, std::uint32_t seed) {
    return 0.5 * TileNoise(u, v, 8, seed) + 0.3 * TileNoise(u, v, 16, seed + 1) + 0.2 * TileNoise(u, v, 32, seed + 2);
}

Bytes ShoreMap(const LandShape& land) {
    constexpr int mapSize = LandShape::shoreMapSize;
    Bytes rg(static_cast<std::size_t>(mapSize) * mapSize * 2);
    for (int y = 0; y < mapSize; ++y)
        for (int x = 0; x < mapSize; ++x) {
            const double mx = LandShape::leftEdge + (x + 0.5) / mapSize * LandShape::sideLength;
            const double my = LandShape::bottomEdge + (y + 0.5) / mapSize * LandShape::sideLength;
            std::uint8_t* p = &rg[(static_cast<std::size_t>(y) * mapSize + static_cast<std::size_t>(x)) * 2];
            p[1] = Byte(land.Level(mx, my));
            // The stamp that the streaming copies around each place: the shore flat within
            // a pixel (about 320 scene units) of it, fading out by 2.5 pixels, short of the
            // coast that passes 800 units away.
            if (x < 15 && y < 15) {
                const double d = std::hypot(x - 7.0, y - 7.0);
                p[0] = Byte(d <= 1 ? 1 : std::max(0.0, (2.5 - d) / 1.5));
            }
        }
    return WriteTexelRuns(mapSize, mapSize, rg);
}

Bytes ShoreNoise() {
    return Png(256, 256, [](int x, int y, double c[4]) {
        const double u = x / 256.0, v = y / 256.0;
        c[0] = Octaves(u, v, 11);
        c[2] = 0.1 * Octaves(u, v, 97);
    });
}

// Land forms of the island heightmaps, 0 at the border: a dome, a ridge, two hills and a
// ring of hills, each varied by its own noise.
Bytes IslandHeight(int variant) {
    constexpr int mapSize = 128;
    const auto seed = static_cast<std::uint32_t>(1000 + variant * 17);
    return Png(mapSize, mapSize, [&](int x, int y, double c[4]) {
        const double u = (x + 0.5) / mapSize - 0.5, v = (y + 0.5) / mapSize - 0.5;
        const double r = std::hypot(u, v) * 2;                 // 0 middle, 1 at the edge's middle
        const double edge = std::max(0.0, 1 - std::pow(std::max(std::fabs(u), std::fabs(v)) * 2, 6));
        const double n = Octaves(u + 0.5, v + 0.5, seed);
        const double angle = std::atan2(v, u) + variant;
        c[0] = edge * std::max(0.0, 1 - r * (1.1 + 0.3 * n));
        c[1] = edge * std::max(0.0, 1 - std::fabs(u * std::cos(angle) + v * std::sin(angle)) * 4) * (0.6 + 0.4 * n);
        c[2] = edge * std::max({0.0, 1 - std::hypot(u - 0.18, v - 0.1) * 4, 1 - std::hypot(u + 0.2, v + 0.15) * 4.5});
        c[3] = edge * std::max(0.0, 1 - std::fabs(r - 0.55) * 4) * n;
    });
}

// The chart's background: the world square's land as the shore map holds it, sea in the
// chart's blue-grey, a lighter band of shallows off each coast, the land from sand to green.
Bytes Chart(const LandShape& land) {
    constexpr int mapSize = LandShape::chartSize;
    constexpr double sea[3] = {0.42, 0.6, 0.68}, shallow[3] = {0.56, 0.74, 0.78};
    constexpr double sand[3] = {0.86, 0.8, 0.62}, green[3] = {0.45, 0.62, 0.36};
    return Png(mapSize, mapSize, [&](int x, int y, double c[4]) {
        const double mx = LandShape::leftEdge + (x + 0.5) / mapSize * LandShape::sideLength;
        const double my = LandShape::bottomEdge + (y + 0.5) / mapSize * LandShape::sideLength;
        const double level = land.Level(mx, my);
        for (int k = 0; k < 3; ++k) {
            if (level >= 0.48) {
                const double t = std::clamp((level - 0.48) / 0.3, 0.0, 1.0);
                c[k] = sand[k] + (green[k] - sand[k]) * t;
            } else {
                const double t = std::clamp((level - 0.3) / 0.18, 0.0, 1.0);
                c[k] = sea[k] + (shallow[k] - sea[k]) * t;
            }
        }
    });
}

Bytes IslandWork() {
    return Png(128, 128, [](int, int, double c[4]) { c[0] = c[1] = c[2] = c[3] = 0; });
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<GeneratorArgs> args = ParseGeneratorArgs(argc, argv, "worldgen", "", true);
    if (!args) return 2;
    const std::filesystem::path& assets = args->assets;
    const bool check = args->check;
    const std::vector<Place> places = ReadPlaces(assets);
    if (places.empty()) {
        std::cerr << "worldgen: no object tagged \"Location\" under " << assets.string() << "\n";
        return 1;
    }
    const LandShape land(places);
    std::vector<std::pair<std::string, Bytes>> files = {
        {"Map/ShoreMap.texruns", ShoreMap(land)},
        {"Textures/ShoreNoise.png", ShoreNoise()},
        {"Textures/IslandWork.png", IslandWork()},
        {"Textures/Chart.png", Chart(land)},
        {"Shoreline.bytes", WriteShoreline(land)},
    };
    for (int v = 0; v < 4; ++v) files.emplace_back("Textures/IslandHeight_" + std::to_string(v) + ".png", IslandHeight(v));

    int stale = 0;
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path file = args->out / name;
        if (check) {
            std::ifstream in(file, std::ios::binary);
            const Bytes have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (have != bytes) {
                std::cerr << "worldgen: " << file.string() << " is not current (run worldgen)\n";
                ++stale;
            }
            continue;
        }
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "worldgen: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    if (check && stale == 0) std::cout << "worldgen: " << files.size() << " files are current (" << places.size() << " places)\n";
    return stale ? 1 : 0;
}
