/*
 * Builds a grid of 4 x 4 vertices whose outer rows and columns form the frame's borders, and
 * installs it in the mesh filter. Border sizes are divided by the object's own local scale, so
 * Calculate has to run again after that scale changes. Without a mesh filter nothing is done.
 */
#include "ui/MUI_setup_SliceCorners.h"

#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "ui/SliceMesh.h"

void MUI_setup_SliceCorners::Start() { Calculate(); }

void MUI_setup_SliceCorners::Calculate() {
    MeshFilter* filter = SliceMesh::Filter(*this);
    if (!filter) return;
    // The two margins frames are authored with stand for borders of almost half.
    if ((marginU == 0.2f && marginV == 0.2f) || (marginU == 0.3f && marginV == 0.3f))
        marginU = marginV = 0.49f;
    const Vector3 scale = transform()->localScale();
    // The object's scale multiplies the border back: with borderScale 1, marginU 0.1 and scale.x
    // 4, bu is 0.025 and the border is 0.1 wide in the parent's space. borderScale changes this
    // size but not the part of the texture shown.
    const float bu = borderScale * marginU / scale.x;
    const float bv = borderScale * marginV / scale.y;
    const float ys[4] = {0.5f, 0.5f - bv, bv - 0.5f, -0.5f};
    const float xs[4] = {-0.5f, bu - 0.5f, 0.5f - bu, 0.5f};
    const float vs[4] = {1, 1 - marginV, marginV, 0};
    const float us[4] = {0, marginU, 1 - marginU, 1};
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv, uv2;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            vertices.push_back({xs[column], ys[row], 0});
            uv.push_back({us[column], vs[row]});
            // The second texture coordinates follow the object's size, one unit per 5 of the
            // parent's space, so what is mapped with them does not stretch with the frame.
            uv2.push_back({scale.x * xs[column] / 5, scale.y * ys[row] / 5});
        }
    std::vector<int> triangles;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The cell's top left vertex; the row below starts 4 further on. Row 1, column 2 gives
            // t = 6 and the triangles 6, 7, 10 and 7, 11, 10.
            const int t = 4 * r + c;
            triangles.insert(triangles.end(), {t, t + 1, t + 4, t + 1, t + 5, t + 4});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetUv2(std::move(uv2));
    mesh->SetTriangles(std::move(triangles));
    SliceMesh::Install(*filter, std::move(mesh));
}

void MUI_setup_SliceCorners::Describe(TypeBuilder<MUI_setup_SliceCorners>& type) {
    type.Field("marginU", &MUI_setup_SliceCorners::marginU)
        .Field("marginV", &MUI_setup_SliceCorners::marginV)
        .Field("borderScale", &MUI_setup_SliceCorners::borderScale)
        .Message("Calculate", &MUI_setup_SliceCorners::Calculate);
}

REGISTER_COMPONENT(MUI_setup_SliceCorners, Component)
