/*
 * Builds a height grid from a callback and gives the finished mesh to an object's filter and
 * collider. Build runs the stages in a fixed order: points, Smooth, Triangles, Apply. Smoothing
 * must precede the triangles, because both the land test and the choice of diagonal read the final
 * heights. Segment counts must be at least 1, since Build divides by them.
 */
#include "world/TerrainGrid.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

std::shared_ptr<Mesh> TerrainGrid::Build(GameObject& object, int segmentX, int segmentZ, float sizeX, float sizeZ,
                                         float smooth, bool createTangent, const PointFn& point,
                                         std::vector<Vector3>& vertices, std::vector<Vector2>& uv,
                                         std::vector<int>& triangles) {
    const int vertX = segmentX + 1, vertZ = segmentZ + 1;
    const auto count = static_cast<std::size_t>(vertX * vertZ);
    vertices.assign(count, Vector3());
    uv.assign(count, Vector2());
    const float sx = static_cast<float>(segmentX), sz = static_cast<float>(segmentZ);
    for (int i = 0; i <= segmentX; ++i) {
        for (int j = 0; j <= segmentZ; ++j) {
            // Zeroed for each point, so a callback may leave the jitter untouched.
            float dx = 0, dz = 0, h = 0;
            point(i, j, dx, dz, h);
            const float b = static_cast<float>(i) + dx, c = static_cast<float>(j) + dz;
            const auto k = static_cast<std::size_t>(i + j * vertX);
            vertices[k] = Vector3{(sizeX / sx) * b - sizeX / 2, h, (sizeZ / sz) * c - sizeZ / 2};
            // Uses the jittered position, so the texture is not stretched by the jitter. With 10
            // cells over size 10, i = 5 and dx = 0.2 give x = 0.2 and u = 0.52.
            uv[k] = Vector2{b / sx, c / sz};
        }
    }
    Smooth(vertices, segmentX, segmentZ, smooth);
    triangles = Triangles(vertices, segmentX, segmentZ);
    return Apply(object, vertices, uv, triangles, createTangent);
}

namespace {
// Runs during static initialization, for its effect of naming the layer; the constant itself is
// not read.
[[maybe_unused]] const bool islandLayerNamed = LayerMask::SetLayerName(TerrainGrid::islandLayer, "Island");
}  // namespace

void TerrainGrid::Smooth(std::vector<Vector3>& v, int segmentX, int segmentZ, float smooth) {
    if (!(smooth > 0) || segmentX <= 2) return;
    const int vertX = segmentX + 1;
    const auto h = [&](int i, int j) -> float& { return v[static_cast<std::size_t>(i + j * vertX)].y; };
    // The outer ring keeps its heights, so edges that matched a neighbouring grid still match. The
    // row and column just inside the far edges are left out too.
    for (int i = 1; i <= segmentX - 2; ++i) {
        for (int j = 1; j <= segmentZ - 2; ++j) {
            // With smooth 0.4, a height of 1 and neighbours summing to 8, the result is 0.6 * 1 +
            // 0.1 * 8 = 1.4. The left and lower neighbours were already changed in this pass, so
            // the loop order affects the result.
            h(i, j) = (1 - smooth) * h(i, j) +
                      (smooth * 0.25f) * (h(i + 1, j) + h(i - 1, j) + h(i, j + 1) + h(i, j - 1));
        }
    }
}

std::vector<int> TerrainGrid::Triangles(const std::vector<Vector3>& v, int segmentX, int segmentZ) {
    const int vertX = segmentX + 1;
    std::vector<int> out;
    // Upper bound: two triangles of three indices for each cell.
    out.reserve(static_cast<std::size_t>(std::max(0, segmentX * segmentZ * 6)));
    const auto h = [&](int k) { return v[static_cast<std::size_t>(k)].y; };
    const auto emit = [&](int p, int q, int r) {
        // One corner above 0.1 keeps the triangle, so the land's rim reaches down to its low
        // neighbours. Vertices are not removed, which keeps the index formula valid.
        if (h(p) > 0.1f || h(q) > 0.1f || h(r) > 0.1f) out.insert(out.end(), {p, q, r});
    };
    for (int i = 0; i < segmentX; ++i) {
        for (int j = 0; j < segmentZ; ++j) {
            const int a = i + j * vertX, b = a + 1, c = a + vertX, d = c + 1;
            // For heights a = 0, b = 1, c = 1, d = 2 the diagonal a-d spans 2 and b-c spans 0, so
            // the cell is split along b-c. A tie takes a-d. All four triangles wind the same way,
            // facing up.
            if (std::fabs(h(a) - h(d)) > std::fabs(h(b) - h(c))) {
                emit(a, c, b);
                emit(c, d, b);
            } else {
                emit(a, c, d);
                emit(a, d, b);
            }
        }
    }
    return out;
}

std::shared_ptr<Mesh> TerrainGrid::Apply(GameObject& object, const std::vector<Vector3>& vertices,
                                         const std::vector<Vector2>& uv, const std::vector<int>& triangles,
                                         bool createTangent) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUv(uv);
    mesh->SetTriangles(triangles);
    // Must come before the "CreateTangent" message, whose handler reads the normals.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    if (auto* filter = object.GetComponent<MeshFilter>()) {
        filter->SetMesh(mesh);
        if (createTangent) object.SendMessage("CreateTangent", MessageArg(*mesh));
    } else {
        // Not fatal: the collider is still served and the mesh is still returned.
        Log::Error("MeshFilter not found!");
    }
    if (auto* collider = object.GetComponent<MeshCollider>()) {
        collider->SetSharedMesh(mesh);
    } else {
        Log::Error("MeshCollider not found!");
    }
    return mesh;
}
