/*
 * Carries a sliced-quad component from lookup to finished mesh: it asks for the filter and the
 * texture's shape, then passes vertices, texture coordinates and triangles to InstallThreeSlice,
 * which fills a new mesh and hands it to Install.
 */
#include "ui/SliceMesh.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "ui/MUI_setup_Anchor.h"

namespace SliceMesh {

MeshFilter* Filter(const Component& owner) {
    MeshFilter* filter = owner.GetComponent<MeshFilter>();
    if (!filter) Log::Error("MeshFilter not found!");
    return filter;
}

void Install(MeshFilter& filter, std::shared_ptr<Mesh> mesh) {
    // Both are worked out from the vertices and triangles, so the mesh must be filled before it
    // gets here.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    filter.SetMesh(std::move(mesh));
}

std::optional<TextureShape> MainTexture(const Component& owner) {
    const Renderer* renderer = owner.GetComponent<Renderer>();
    // Each missing link passes null on, so the one check below covers a missing renderer, material
    // or texture.
    std::shared_ptr<Material> material = renderer ? renderer->sharedMaterial() : nullptr;
    std::shared_ptr<Texture> texture = material ? material->GetTexture("_MainTex") : nullptr;
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        // Without the texture's proportions the caps would have no width to keep.
        Log::Error("Slice: no \"_MainTex\" texture with a size on " +
                   MUI_setup_Anchor::FullObjectPath(owner.gameObject()));
        return std::nullopt;
    }
    Vector2 tiling = material->GetTextureScale("_MainTex");
    // Sizes as floats let callers divide them: 64 / 128 gives 0.5, where whole numbers would give
    // 0.
    return TextureShape{tiling, static_cast<float>(texture->width()),
                        static_cast<float>(texture->height())};
}

void InstallThreeSlice(MeshFilter& filter, std::vector<Vector3> vertices, std::vector<Vector2> uv,
                       std::vector<int> triangles) {
    auto mesh = std::make_shared<Mesh>();
    // Vertices go in first because the triangles index into them.
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    Install(filter, std::move(mesh));
}

}  // namespace SliceMesh
