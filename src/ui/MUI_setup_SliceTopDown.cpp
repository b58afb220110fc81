/*
 * Rebuilds the object's quad as three stacked rows whose end caps keep the texture's proportions
 * while the middle stretches with the height, and leaves the present mesh alone when there is no
 * mesh filter or sized texture.
 */
#include "ui/MUI_setup_SliceTopDown.h"

#include "platform/core/TypeBuilder.h"
#include "ui/LayoutMath.h"
#include "ui/SliceMesh.h"

void MUI_setup_SliceTopDown::Start() { Calculate(); }

void MUI_setup_SliceTopDown::Calculate() {
    MeshFilter* filter = SliceMesh::Filter(*this);
    if (!filter) return;
    auto texture = SliceMesh::MainTexture(*this);
    if (!texture) return;
    const Vector3 total = LayoutMath::TotalScale(transform());
    // At a total scale of 4 by 2, with a square texture and even tiling, e is 2, so a margin of
    // 0.2 gives caps of 0.4.
    const float e = total.x * (texture->tiling.y / texture->tiling.x) *
                    (texture->height / texture->width) / total.y;
    const float cap = e * margin;
    const float ys[4] = {0.5f, 0.5f - cap, cap - 0.5f, -0.5f};
    const float vs[4] = {1, 1 - margin, margin, 0};
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    // Vertices 0 to 3 run down the left side, 4 to 7 down the right; the triangle indices count on
    // this order.
    for (float x : {-0.5f, 0.5f})
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({x, ys[i], 0});
            uv.push_back({x < 0 ? 0.0f : 1.0f, vs[i]});
        }
    SliceMesh::InstallThreeSlice(*filter, std::move(vertices), std::move(uv),
                                 {0, 4, 1, 4, 5, 1, 1, 5, 2, 2, 5, 6, 2, 6, 3, 3, 6, 7});
}

void MUI_setup_SliceTopDown::Describe(TypeBuilder<MUI_setup_SliceTopDown>& type) {
    type.Field("margin", &MUI_setup_SliceTopDown::margin)
        .Message("Calculate", &MUI_setup_SliceTopDown::Calculate);
}

REGISTER_COMPONENT(MUI_setup_SliceTopDown, Component)
