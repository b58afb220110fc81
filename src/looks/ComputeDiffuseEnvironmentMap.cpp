/*
 * Turns a sky cube into a small cube of diffuse light and gives it to the listed materials.
 * Convolve averages the source into weighted cells, then lists the cells' directions, and last
 * sums for every output texel the cells above its horizon. TexelDirection serves both the cells
 * and the output texels, so the two cubes agree on which way a texel faces.
 */
#include "looks/ComputeDiffuseEnvironmentMap.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"

namespace {
constexpr uint8_t sunChannel = 253;
constexpr const char* diffuseName = "_CubeL";

Vector3 Unit(const Vector3& v) {
    const float m = v.magnitude();
    // A vector too short to have a direction becomes zero instead of being divided by almost
    // nothing.
    return m <= 0.00001f ? Vector3{} : v / m;
}

// A source face averaged down to n texels per edge: each cell's weighted colour and its
// mean weight factor.
struct Cell {
    Vector3 rgb;
    float weight = 0;
};
}  // namespace

void ComputeDiffuseEnvironmentMap::Describe(TypeBuilder<ComputeDiffuseEnvironmentMap>& type) {
    type.Field("mat", &ComputeDiffuseEnvironmentMap::mat);
}
REGISTER_COMPONENT(ComputeDiffuseEnvironmentMap, Component)

Vector3 ComputeDiffuseEnvironmentMap::TexelDirection(int f, int i, int j, int n) {
    // Texel centres are taken: with n = 2 the values are -0.25 and 0.25. The direction returned is
    // not of unit length; Convolve needs its length for the falloff.
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n) - 0.5f;
    const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(n) - 0.5f;
    switch (f) {
        case 0: return {0.5f, -v, -u};
        case 1: return {-0.5f, -v, u};
        case 2: return {u, 0.5f, v};
        case 3: return {u, -0.5f, -v};
        case 4: return {u, -v, 0.5f};
        default: return {-u, -v, -0.5f};
    }
}

float ComputeDiffuseEnvironmentMap::TexelWeight(std::array<uint8_t, 3> rgb) {
    return rgb[0] >= sunChannel && rgb[1] >= sunChannel && rgb[2] >= sunChannel ? sunWeight : 1;
}

std::shared_ptr<Cubemap> ComputeDiffuseEnvironmentMap::Convolve(const Cubemap& source) {
    const int s = source.edge();
    const int n = std::min(s, diffuseEdge);
    // Average the source down to n per edge (n divides s for the power-of-two sizes;
    // otherwise the cells take the texels that fall in them).
    std::vector<Cell> cells(size_t(Cubemap::faceCount) * size_t(n) * size_t(n));
    for (int g = 0; g < Cubemap::faceCount; ++g)
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) {
                const auto t = source.GetTexel(g, x, y);
                const float w = TexelWeight(t);
                // Integer division sorts the texels into cells: from 128 down to 16, x = 7 goes to
                // cell 0 and x = 8 to cell 1.
                Cell& c = cells[(size_t(g) * size_t(n) + size_t(y * n / s)) * size_t(n) + size_t(x * n / s)];
                c.rgb = c.rgb + Vector3{float(t[0]), float(t[1]), float(t[2])} * w;
                c.weight += w;
            }
    const float perCell = static_cast<float>(s) * static_cast<float>(s) / (static_cast<float>(n) * static_cast<float>(n));
    std::vector<Vector3> dirs(cells.size()), units(cells.size());
    std::vector<float> factor(cells.size());
    std::array<Vector3, Cubemap::faceCount> axis;
    for (int g = 0; g < Cubemap::faceCount; ++g) {
        // The middle texel of three is the centre of the face, so this is the face's axis.
        axis[size_t(g)] = Unit(TexelDirection(g, 1, 1, 3));
        for (int l = 0; l < n; ++l)
            for (int k = 0; k < n; ++k) {
                const size_t c = (size_t(g) * size_t(n) + size_t(l)) * size_t(n) + size_t(k);
                dirs[c] = TexelDirection(g, k, l, n);
                units[c] = Unit(dirs[c]);
                // The cell's colour is its weighted mean; its weight the mean factor.
                if (cells[c].weight > 0) cells[c].rgb = cells[c].rgb / cells[c].weight;
                // A cell of 64 texels with one sun texel weighs 63 + 20 = 83, a factor of about
                // 1.30. Multiplied by the mean colour it gives back the weighted sum, so averaging
                // down does not weaken the sun.
                factor[c] = cells[c].weight / perCell;
            }
    }
    auto out = std::make_shared<Cubemap>(n, true);
    for (int f = 0; f < Cubemap::faceCount; ++f)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const Vector3 N = Unit(TexelDirection(f, i, j, n));
                Vector3 sum;
                float total = 0;
                for (size_t c = 0; c < cells.size(); ++c) {
                    const Vector3& L = units[c];
                    const float ndl = Vector3::Dot(N, L);
                    if (ndl <= 0) continue;
                    const size_t g = c / (size_t(n) * size_t(n));
                    // The first two factors follow the solid angle of a cell, which shrinks away
                    // from the face's centre: about 4 there, near 0.77 toward a corner. ndl is the
                    // cosine falloff of diffuse light. The cell's area is left out because
                    // dividing by the total cancels it.
                    const float w = 1 / dirs[c].sqrMagnitude() * Vector3::Dot(axis[g], L) * ndl * factor[c];
                    sum = sum + cells[c].rgb * w;
                    total += w;
                }
                const Vector3 rgb = total > 0 ? sum / total : Vector3{};
                // Adding 0.5 before the cut rounds to the nearest value, 127.6 to 128, and the
                // clamp keeps it within a byte.
                auto byte = [](float v) { return uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
                out->SetTexel(f, i, j, {byte(rgb.x), byte(rgb.y), byte(rgb.z)});
            }
    out->Apply();
    return out;
}

void ComputeDiffuseEnvironmentMap::ComputeConvolution(const std::shared_ptr<Cubemap>& source) {
    // Without a source the former cube and the materials stay as they are.
    if (!source) {
        Log::Error(std::string("_Cube == null on material: ") + (mat.empty() || !mat[0] ? "none" : mat[0]->name()));
        return;
    }
    filteredCubeMap = Convolve(*source);
    for (const std::shared_ptr<Material>& m : mat)
        if (m) m->SetTexture(diffuseName, filteredCubeMap);
}
