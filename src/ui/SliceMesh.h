#pragma once
// Shared steps of the sliced-quad components (MUI_setup_SliceCorners, _SliceSides,
// _SliceTopDown): finding the mesh filter and handing it the finished mesh, and reading
// the proportions of the "_MainTex" texture. Stateless helpers.
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Component;
class Mesh;
class MeshFilter;

namespace SliceMesh {
// The object's mesh filter; none and the error "MeshFilter not found!" without one.
MeshFilter* Filter(const Component& owner);
// Normals and bounds recomputed, then the mesh becomes the filter's own.
void Install(MeshFilter& filter, std::shared_ptr<Mesh> mesh);
// The renderer's shared material's "_MainTex": its tiling (x, y) and its size in pixels;
// none (logged) without a material, a texture or a texture size.
struct TextureShape {
    Vector2 tiling;
    float width = 0;
    float height = 0;
};
std::optional<TextureShape> MainTexture(const Component& owner);
// The owner's three-slice mesh of eight vertices with their texture coordinates and the
// six triangles given, installed in its filter.
void InstallThreeSlice(MeshFilter& filter, std::vector<Vector3> vertices, std::vector<Vector2> uv,
                       std::vector<int> triangles);
}  // namespace SliceMesh
