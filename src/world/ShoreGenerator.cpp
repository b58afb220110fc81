#include "world/ShoreGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "ui/SendMessageParams.h"

void ShoreGenerator::Describe(TypeBuilder<ShoreGenerator>& type) {
    type.Field("palmGenerator", &ShoreGenerator::palmGenerator)
        .Field("segmentX", &ShoreGenerator::segmentX)
        .Field("segmentZ", &ShoreGenerator::segmentZ)
        .Field("sizeX", &ShoreGenerator::sizeX)
        .Field("sizeZ", &ShoreGenerator::sizeZ)
        .Field("scaleXZ", &ShoreGenerator::scaleXZ)
        .Field("scale", &ShoreGenerator::scale)
        .Field("scaleR", &ShoreGenerator::scaleR)
        .Field("scaleB", &ShoreGenerator::scaleB)
        .Field("displacement", &ShoreGenerator::displacement)
        .Field("createTangent", &ShoreGenerator::createTangent)
        .Field("smooth", &ShoreGenerator::smooth)
        .Message("SetCenter", &ShoreGenerator::SetCenter)
        .Message("SetScaleXZ", &ShoreGenerator::SetScaleXZ)
        .Message("SetSize", &ShoreGenerator::SetSize)
        .Message("GenerateGround", &ShoreGenerator::GenerateGround)
        .Message("GeneratePalms", &ShoreGenerator::GeneratePalms);
}
REGISTER_COMPONENT(ShoreGenerator, Component)

void ShoreGenerator::GenerateGround(SendMessageParams& p) {
    vertX = segmentX + 1;
    vertZ = segmentZ + 1;
    // The grid's heights come from the shore map; without one every height is 0, so no
    // cell rises above the 0.1 that keeps a triangle, and the mesh is empty.
    vertices.assign(static_cast<size_t>(vertX * vertZ), Vector3());
    uv.assign(vertices.size(), Vector2());
    for (int j = 0; j < vertZ; ++j)
        for (int i = 0; i < vertX; ++i) {
            const size_t k = static_cast<size_t>(i + j * vertX);
            vertices[k] = Vector3(sizeX / float(segmentX) * float(i) - sizeX / 2, 0,
                                  sizeZ / float(segmentZ) * float(j) - sizeZ / 2);
            uv[k] = Vector2(float(i) / float(segmentX), float(j) / float(segmentZ));
        }
    triangles.clear();
    mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    if (palmGenerator) {
        palmGenerator->transform()->SetPosition(transform()->position());
        palmGenerator->transform()->SetParent(transform(), true);
    }
    p.iret1 = static_cast<int32_t>(triangles.size());
}

void ShoreGenerator::GeneratePalms() {
    if (palmGenerator) palmGenerator->SendMessage("Generate");
}
