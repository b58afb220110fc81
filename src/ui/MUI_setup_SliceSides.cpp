/*
 * Builds a strip of two end caps and a stretching middle from 8 vertices, with caps that keep the
 * texture's proportions. The result depends on the total scale, so a later change of it needs
 * another Calculate. Without a mesh filter or main texture the mesh stays as it is.
 */
#include "ui/MUI_setup_SliceSides.h"

#include "platform/core/TypeBuilder.h"
#include "ui/LayoutMath.h"
#include "ui/SliceMesh.h"

void MUI_setup_SliceSides::Start() { Calculate(); }

void MUI_setup_SliceSides::Calculate() {
    MeshFilter* filter = SliceMesh::Filter(*this);
    if (!filter) return;
    auto texture = SliceMesh::MainTexture(*this);
    if (!texture) return;
    const Vector3 total = LayoutMath::TotalScale(transform());
    // For a 2:1 texture with equal tiling on an object scaled 8 x 1, e is 2 / 8 = 0.25. A margin
    // of 0.2 then gives a cap of 0.05, which is 0.4 wide at height 1, just as in the texture.
    const float e = (texture->tiling.x / texture->tiling.y) * (texture->width / texture->height) /
                    total.x * total.y;
    const float cap = e * margin;
    const float xs[4] = {-0.5f, cap - 0.5f, 0.5f - cap, 0.5f};
    const float us[4] = {0, margin, 1 - margin, 1};
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (float y : {0.5f, -0.5f})
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({xs[i], y, 0});
            uv.push_back({us[i], y > 0 ? 1.0f : 0.0f});
        }
    // Vertices 0 to 3 are the top row and 4 to 7 the bottom one; each group of six indices is one
    // part, from left to right.
    SliceMesh::InstallThreeSlice(*filter, std::move(vertices), std::move(uv),
                                 {0, 1, 4, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6});
}

void MUI_setup_SliceSides::Describe(TypeBuilder<MUI_setup_SliceSides>& type) {
    type.Field("margin", &MUI_setup_SliceSides::margin)
        .Message("Calculate", &MUI_setup_SliceSides::Calculate);
}

REGISTER_COMPONENT(MUI_setup_SliceSides, Component)
