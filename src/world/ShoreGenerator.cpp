/*
 * Turns the part of the shore map inside a square window into a land mesh: HeightAt mixes map and
 * noise into a height, and GenerateGround feeds those heights to TerrainGrid::Build. The messages
 * SetCenter, SetScaleXZ and SetSize only store the window, so they must arrive before
 * GenerateGround to take effect. GeneratePalms is a separate step for afterwards, because the
 * rebuild is what moves the palm object to the shore.
 */
#include "world/ShoreGenerator.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "ui/SendMessageParams.h"
#include "world/TerrainGrid.h"

void ShoreGenerator::Describe(TypeBuilder<ShoreGenerator>& type) {
    type.Field("palmGenerator", &ShoreGenerator::palmGenerator)
        .Field("segmentX", &ShoreGenerator::segmentX)
        .Field("segmentZ", &ShoreGenerator::segmentZ)
        .Field("sizeX", &ShoreGenerator::sizeX)
        .Field("sizeZ", &ShoreGenerator::sizeZ)
        .Field("center", &ShoreGenerator::center)
        .Field("scaleXZ", &ShoreGenerator::scaleXZ)
        .Field("scale", &ShoreGenerator::scale)
        .Field("scaleR", &ShoreGenerator::scaleR)
        .Field("scaleB", &ShoreGenerator::scaleB)
        .Field("displacement", &ShoreGenerator::displacement)
        .Field("createTangent", &ShoreGenerator::createTangent)
        .Field("smooth", &ShoreGenerator::smooth)
        .Field("hmap", &ShoreGenerator::hmap)
        .Field("hmapNoise", &ShoreGenerator::hmapNoise)
        .Message("SetCenter", &ShoreGenerator::SetCenter)
        .Message("SetScaleXZ", &ShoreGenerator::SetScaleXZ)
        .Message("SetSize", &ShoreGenerator::SetSize)
        .Message("GenerateGround", &ShoreGenerator::GenerateGroundMessage)
        .Message("GeneratePalms", &ShoreGenerator::GeneratePalms);
}
REGISTER_COMPONENT(ShoreGenerator, Component)

float ShoreGenerator::HeightAt(float u, float v) const {
    // Without a map every height is 0, below the 0.1 that TerrainGrid::Triangles asks for, so the
    // mesh has no triangles.
    if (!hmap) return 0;
    const Color m = hmap->GetPixelBilinear(u, v);
    // A map without its noise texture has no detail: rough land and undulation are 0.
    const Color n = hmapNoise ? hmapNoise->GetPixelBilinear(60 * u, 60 * v) : Color{0, 0, 0, 0};
    // Green up to 0.48 gives no land height; above it t grows twice as fast. With g = 0.73, t is
    // 0.5; for r = 0, n.b = 0, n.r = 0.4 and both scales 1 the height is 0.5 + 0.25 * 0.4 = 0.6.
    const float t = std::max(0.0f, 2 * (m.g - 0.48f));
    return (1 - m.r) * (n.b * scaleB + scale * (t + scaleR * t * t * n.r));
}

void ShoreGenerator::GenerateGround(SendMessageParams* p) {
    // The segment counts are divisors below. On this exit the previous mesh and arrays stay as
    // they were.
    if (segmentX < 1 || segmentZ < 1) {
        Log::Error("ShoreGenerator: no grid cells on " + gameObject()->name());
        if (p) p->iret1 = 0;
        return;
    }
    if (hmap && !hmapNoise && !reportedNoNoise_) {
        reportedNoNoise_ = true;
        Log::Error("ShoreGenerator: the shore map has no noise texture; the shore has no detail");
    }
    // The window's side in texture coordinates, while sizeX and sizeZ are the mesh's own size.
    // With center.x 0.5 and scaleXZ 0.1 the samples run from 0.45 to 0.55.
    const float s = scaleXZ;
    vertX = segmentX + 1;
    vertZ = segmentZ + 1;
    const float sx = static_cast<float>(segmentX), sz = static_cast<float>(segmentZ);
    const auto point = [&](int i, int j, float& dx, float& dz, float& h) {
        // Only inner points are jittered, from the unseeded generator: the outer ring
        // stays on the grid so neighbouring windows meet.
        if (i > 0 && i < segmentX && j > 0 && j < segmentZ) {
            // Offsets are in cells, so 0.2 shifts a point by up to a fifth of a cell.
            dx = Random::Range(-displacement, displacement);
            dz = Random::Range(-displacement, displacement);
        }
        // The sample point is the unjittered grid point.
        h = HeightAt(center.x - s / 2 + s * static_cast<float>(i) / sx, center.y - s / 2 + s * static_cast<float>(j) / sz);
    };
    mesh = TerrainGrid::Build(*gameObject(), segmentX, segmentZ, sizeX, sizeZ, smooth, createTangent, point,
                              vertices, uv, triangles);
    if (GameObject* palms = palmGenerator.get()) {
        palms->transform()->SetPosition(transform()->position());
        palms->transform()->SetParent(transform(), true);
    }
    // Counts indices, three for each triangle.
    if (p) p->iret1 = static_cast<int>(triangles.size());
}

void ShoreGenerator::GeneratePalms() {
    if (GameObject* palms = palmGenerator.get()) palms->SendMessage("Generate");
}
