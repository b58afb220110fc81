/*
 * Draws an island's shape parameters from a seed, fills a work texture with mixed heights and
 * hands a per-point callback to TerrainGrid::Build, which returns the mesh. InitRandom fills the
 * parameters for one of three kinds (town, cannibals, other) and then calls Init; Init can also
 * run alone on the fields as they stand. The jitter in the callback continues the sequence that
 * InitRandom seeded, so the number and order of draws are part of an island's shape: one draw
 * added or moved changes the islands.
 */
#include "world/IslandGenerator.h"

#include <cmath>
#include <numbers>

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "world/TerrainGrid.h"

namespace {
// Channel weights of a town island by seed mod 9.
constexpr float townWeights[9][3] = {
    {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}, {-1, 1, 0.7f}, {0.7f, -1, 1}, {1, 0.7f, -1},
};

float Pow4(float x) { return x * x * x * x; }

// Weights all above 0 would raise the whole island: two of them change sign.
void FlipWhenAllPositive(float r, float g, float& b, float& a) {
    // Only r, g and b are tested, and a zero among them leaves the weights alone. a flips together
    // with b whatever its sign: (0.5, 0.2, 0.3, -0.4) becomes (0.5, 0.2, -0.3, 0.4).
    if (r > 0 && g > 0 && b > 0) {
        b = -b;
        a = -a;
    }
}
}  // namespace

void IslandGenerator::Describe(TypeBuilder<IslandGenerator>& type) {
    type.Field("segmentX", &IslandGenerator::segmentX)
        .Field("segmentZ", &IslandGenerator::segmentZ)
        .Field("sizeX", &IslandGenerator::sizeX)
        .Field("sizeZ", &IslandGenerator::sizeZ)
        .Field("scale", &IslandGenerator::scale)
        .Field("scaleR", &IslandGenerator::scaleR)
        .Field("scaleG", &IslandGenerator::scaleG)
        .Field("scaleB", &IslandGenerator::scaleB)
        .Field("scaleA", &IslandGenerator::scaleA)
        .Field("displacement", &IslandGenerator::displacement)
        .Field("createTangent", &IslandGenerator::createTangent)
        .Field("square", &IslandGenerator::square)
        .Field("town", &IslandGenerator::town)
        .Field("cannibals", &IslandGenerator::cannibals)
        .Field("smooth", &IslandGenerator::smooth)
        .Field("perlin", &IslandGenerator::perlin)
        .Field("waves", &IslandGenerator::waves)
        .Field("perlinScale", &IslandGenerator::perlinScale)
        .Field("tmpTex", &IslandGenerator::tmpTex)
        .Field("hmap", &IslandGenerator::hmap)
        .Field("seed", &IslandGenerator::seed)
        .Field("changeSeed", &IslandGenerator::changeSeed)
        .Field("flipX", &IslandGenerator::flipX)
        .Message("SetSeed", &IslandGenerator::SetSeed)
        .Message("SetGBAS", &IslandGenerator::SetGBAS)
        .Message("SetHMap", &IslandGenerator::SetHMap)
        .Message("InitRandom", &IslandGenerator::InitRandom);
}
REGISTER_COMPONENT(IslandGenerator, Component)

void IslandGenerator::SetGBAS(const Vector4& v) {
    // scaleR is not part of the vector and keeps its value. For a town, InitRandom draws no
    // `scale`, so the one set here stays in force.
    scaleG = v.x;
    scaleB = v.y;
    scaleA = v.z;
    scale = v.w;
}

void IslandGenerator::InitRandom() {
    const Random::State saved = Random::GetState();
    // The stepped seed stays in the field, so repeated calls walk through successive islands.
    if (changeSeed) seed += 1;
    Random::InitState(seed);
    if (town) {
        const int k = seed % 9;
        // The remainder keeps the sign of the seed: 15 gives row 6, while -4 gives -4, which is no
        // row, and the weights stay as they were.
        if (k >= 0) {
            scaleG = townWeights[k][0];
            scaleB = townWeights[k][1];
            scaleA = townWeights[k][2];
        }
        scaleR = 0.2f;
        flipX = Random::Range(0, 2) > 0;
        smooth = 0.7f;
    } else if (cannibals) {
        sizeX = sizeZ = 1200;
        // 84 cells a side, each about 14.3 units wide.
        segmentX = segmentZ = static_cast<int>(1200 * 0.07);
        scale = 200;
        scaleR = 0.175f;
        scaleG = Random::Range(-1.0f, 1.0f);
        scaleB = Random::Range(-1.0f, 1.0f);
        scaleA = Random::Range(-1.0f, 1.0f);
        FlipWhenAllPositive(scaleR, scaleG, scaleB, scaleA);
        smooth = 1;
    } else {
        sizeX = static_cast<float>(Random::Range(800, 2000));
        sizeZ = sizeX * Random::Range(0.8f, 1.3f);
        scale = (sizeX + sizeZ) * Random::Range(0.03f, 0.06f);
        // About one cell per 14 units, rounded down: a size of 810 gives 56.7 and so 56 cells. The
        // drawn sizes are far too large to give less than one cell.
        segmentX = static_cast<int>(static_cast<double>(sizeX) * 0.07);
        segmentZ = static_cast<int>(static_cast<double>(sizeZ) * 0.07);
        scaleR = Random::Range(-1.0f, 1.0f);
        scaleG = Random::Range(-1.0f, 1.0f);
        scaleB = Random::Range(-1.0f, 1.0f);
        scaleA = Random::Range(-1.0f, 1.0f);
        FlipWhenAllPositive(scaleR, scaleG, scaleB, scaleA);
        const float s = scaleR + scaleA + scaleG + scaleB;
        // A low sum would leave little land, so scaleR alone is drawn again, now clearly positive.
        // A sum above 2 is scaled down to 1: weights 0.9, 0.8, -0.1 and 0.9 add up to 2.5 and
        // become 0.36, 0.32, -0.04 and 0.36.
        if (s < 0.3f) {
            scaleR = Random::Range(0.5f, 1.0f);
        } else if (s > 2) {
            scaleR /= s;
            scaleG /= s;
            scaleB /= s;
            scaleA /= s;
        }
        smooth = 1;
    }
    Init();
    // Init reports its failures by returning, so the restore is reached when nothing was built
    // too.
    Random::SetState(saved);
}

void IslandGenerator::PrepareWorkTexture() {
    const int w = tmpTex->width(), h = tmpTex->height();
    constexpr float pi = std::numbers::pi_v<float>;
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const float u = static_cast<float>(i) / static_cast<float>(w);
            const float v = static_cast<float>(j) / static_cast<float>(h);
            float value;
            if (waves) {
                // Each term is the fourth power of a mean of two sines, so it lies between 0 and 1
                // and the sum between 0 and 0.9.
                value = 0.2f * Pow4((std::sin(8 * pi * u) + std::sin(3 * pi * v)) / 2) +
                        (0.4f * Pow4((std::sin(4 * pi * u) + std::sin(pi * v)) / 2) +
                         0.3f * Pow4((std::sin(6 * pi * u + 0.5f) + std::sin(2 * pi * v)) / 2));
            } else {
                Color c = hmap->GetPixelBilinear(u, v);
                // Squaring comes before the weights, so a negative weight still lowers the ground;
                // a channel of 0.5 counts as 0.25.
                if (square) {
                    c.r *= c.r;
                    c.g *= c.g;
                    c.b *= c.b;
                    c.a *= c.a;
                }
                value = c.r * scaleR + c.g * scaleG + c.b * scaleB + c.a * scaleA;
            }
            tmpTex->SetPixel(i, j, Color{value, 0, 0, 0});
        }
    }
    if (waves) tmpTex->Apply();
}

void IslandGenerator::Init() {
    // Perlin mode has to pass this check too: PrepareWorkTexture runs in every mode and uses the
    // textures.
    if (!tmpTex || (!waves && !hmap)) {
        Log::Error("IslandGenerator: no work texture or heightmap on " + gameObject()->name());
        return;
    }
    // The segment counts are divisors in the callback below.
    if (segmentX < 1 || segmentZ < 1) {
        Log::Error("IslandGenerator: no grid cells on " + gameObject()->name());
        return;
    }
    PrepareWorkTexture();
    vertX = segmentX + 1;
    vertZ = segmentZ + 1;
    const float sx = static_cast<float>(segmentX), sz = static_cast<float>(segmentZ);
    const auto point = [&](int i, int j, float& dx, float& dz, float& h) {
        // Both offsets are drawn before the modes part, so a point takes two draws in each of
        // them.
        dx = Random::Range(-displacement, displacement);
        dz = Random::Range(-displacement, displacement);
        const float b = static_cast<float>(i) + dx, c = static_cast<float>(j) + dz;
        // Noise heights use scaleR alone; `scale`, the other weights and flipX have no part in
        // them.
        if (perlin) {
            const float n = Mathf::PerlinNoise(perlinScale * b / sx, perlinScale * c / sz);
            h = square ? (n * scaleR) * (n * scaleR) : n * scaleR;
        } else {
            const float u = flipX ? (static_cast<float>(vertX) - b) / sx : b / sx;
            h = scale * tmpTex->GetPixelBilinear(u, c / sz).r;
        }
        // Pins the rim to 0 so that the land ends at base level. A wave surface is lifted by 1
        // instead, its edge included.
        if (waves) h += 1;
        else if (i == 0 || j == 0 || i == segmentX || j == segmentZ) h = 0;
    };
    mesh = TerrainGrid::Build(*gameObject(), segmentX, segmentZ, sizeX, sizeZ, smooth, createTangent, point,
                              vertices, uv, triangles);
}
