/*
 * Merging runs in two passes over a collected list of parts. AddTR walks the children and fills
 * parts_ and materials_; CountData then sums the sizes so that the buffers can be allocated once,
 * and BuildMesh writes each part into its range. UpdateMesh finally moves the buffers into this
 * object's mesh. indexV_ and indexT_ serve both passes, first as totals and then as write
 * positions, so they must be reset in between, and both passes must visit the same parts with the
 * same materials.
 */
#include "looks/MergeMesh.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {
// Subtrees with this name move on their own and are not merged.
constexpr const char* leftOutName = "x";
// Objects with this name are mirrored copies: their triangles are turned over.
constexpr const char* mirroredName = "-";
}  // namespace

void MergeMesh::Describe(TypeBuilder<MergeMesh>& type) {
    type.Field("mergeOnStart", &MergeMesh::mergeOnStart)
        .Field("createTangent", &MergeMesh::createTangent)
        .Field("useUV2", &MergeMesh::useUV2)
        .Field("vertexColors", &MergeMesh::vertexColors)
        .Message("MergeMeshNow", &MergeMesh::MergeMeshNow);
}
REGISTER_COMPONENT(MergeMesh, Component)

void MergeMesh::Start() {
    if (mergeOnStart) MergeMeshNow();
}

// Collects first and touches no renderer until the collection is known to fit, which is what makes
// a refusal free of side effects. With nothing to merge it still succeeds and leaves this object
// with an empty mesh.
bool MergeMesh::MergeMeshNow() {
    parts_.clear();
    materials_.clear();
    overflow_ = false;
    Transform* root = transform();
    // The walk starts at the children, so a mesh on the root itself is not collected; the root's
    // filter is where the result goes.
    for (int i = 0; i < root->childCount() && !overflow_; ++i) AddTR(root->GetChild(i));
    if (overflow_) {
        Log::Error("MergeMesh " + gameObject()->name() + ": more than " + std::to_string(maxObjects) +
                   " objects or " + std::to_string(maxMaterials) + " materials below it; nothing merged");
        parts_.clear();
        materials_.clear();
        return false;
    }

    indexV_ = 0;
    indexT_.assign(materials_.size(), 0);
    for (const Part& part : parts_) CountData(*part.mesh, *part.renderer);

    // The vertex total is kept before indexV_ goes back to 0. Each buffer is filled with a
    // default, so a part without UVs, colours or tangents still has valid entries at its
    // positions.
    const size_t n = size_t(indexV_);
    vertices_.assign(n, Vector3::zero);
    normals_.assign(n, Vector3::zero);
    tangents_.assign(n, Vector4{1, 0, 0, 0});
    uv_.assign(n, Vector2::zero);
    uv2_.assign(useUV2 ? n : 0, Vector2::zero);
    colors_.assign(vertexColors ? n : 0, Color::white);
    triangles_.assign(materials_.size(), {});
    // Each material's index list gets its full size here, because BuildMesh writes by position and
    // does not append.
    for (size_t m = 0; m < materials_.size(); ++m) triangles_[m].assign(size_t(indexT_[m]), 0);
    // From here on indexT_ holds the next free position in each material's list, no longer its
    // total.
    indexT_.assign(materials_.size(), 0);
    indexV_ = 0;

    for (const Part& part : parts_) BuildMesh(part);
    UpdateMesh();
    parts_.clear();
    return true;
}

// The result says whether the walk may go on, not whether this object was taken. An inactive or
// left out object returns true and its children are not visited, while an object without a mesh,
// or with unusable materials, still has its children collected.
bool MergeMesh::AddTR(Transform* t) {
    if (overflow_) return false;
    GameObject* go = t->gameObject();
    const bool included = go->activeSelf() && go->name() != leftOutName;
    if (!included) return true;
    auto* filter = go->GetComponent<MeshFilter>();
    auto* renderer = go->GetComponent<Renderer>();
    if (filter && filter->sharedMesh() && renderer) {
        const std::shared_ptr<Mesh>& m = filter->sharedMesh();
        const std::vector<std::shared_ptr<Material>> mats = renderer->sharedMaterials();
        // A renderer may have more materials than the mesh has sub-meshes, but not fewer, and the
        // slots in use must not be null. CountData and BuildMesh index the material list by
        // sub-mesh and rely on this.
        bool usable = m->subMeshCount() <= int(mats.size());
        for (int s = 0; usable && s < m->subMeshCount(); ++s) usable = mats[size_t(s)] != nullptr;
        if (!usable) {
            // Each sub-mesh goes to its renderer's material of the same slot; without one the
            // part cannot be placed and stays as it is.
            Log::Error("MergeMesh " + gameObject()->name() + ": " + go->name() + " has " +
                       std::to_string(m->subMeshCount()) + " sub-meshes but " + std::to_string(mats.size()) +
                       " materials; left out of the merge");
        } else if (int(parts_.size()) >= maxObjects) {
            // The limit itself is allowed: part 2048 is stored, and the next usable one sets the
            // flag that ends the whole walk.
            overflow_ = true;
            return false;
        } else {
            // Materials in slots past the last sub-mesh are registered too. One that no sub-mesh
            // uses takes a place towards the limit and ends up as an empty sub-mesh.
            for (const auto& mat : mats)
                if (!AddMaterial(mat)) return false;
            parts_.push_back({t, m, renderer});
        }
    }
    for (int i = 0; i < t->childCount(); ++i)
        if (!AddTR(t->GetChild(i))) return false;
    return true;
}

// Null and already known materials count as success; false means the list is full, and the merge
// is then refused.
bool MergeMesh::AddMaterial(const std::shared_ptr<Material>& material) {
    if (!material) return true;
    if (GetMaterialIndex(material.get()) >= 0) return true;
    if (int(materials_.size()) >= maxMaterials) {
        overflow_ = true;
        return false;
    }
    materials_.push_back(material);
    return true;
}

// Names are compared, not pointers, so two different materials with the same name share one
// sub-mesh, drawn with whichever was collected first. Returns -1 for null or an unknown name.
int MergeMesh::GetMaterialIndex(const Material* material) const {
    if (material)
        for (size_t i = 0; i < materials_.size(); ++i)
            if (materials_[i]->name() == material->name()) return int(i);
    return -1;
}

// Must count exactly what BuildMesh writes. A sub-mesh skipped here for want of a material index
// is skipped there by the same test, so the sizes still agree.
void MergeMesh::CountData(const Mesh& m, Renderer& renderer) {
    indexV_ += m.vertexCount();
    const std::vector<std::shared_ptr<Material>> mats = renderer.sharedMaterials();
    for (int s = 0; s < m.subMeshCount(); ++s) {
        const int k = GetMaterialIndex(mats[size_t(s)].get());
        if (k < 0) {
            Log::Error("Material index not found");
            continue;
        }
        indexT_[size_t(k)] += int(m.GetTriangles(s).size());
    }
}

void MergeMesh::BuildMesh(const Part& part) {
    const Mesh& src = *part.mesh;
    // Takes a point from the part's local space to the world and from there into this object's
    // local space, so the merged mesh follows this object when it moves.
    const Matrix4x4 M = transform()->worldToLocalMatrix() * part.tr->localToWorldMatrix();
    // Normals turn with the part's rotation in the merger's frame: the rotation that looks
    // along the matrix's z axis with its y axis up.
    const Quaternion R = Quaternion::LookRotation({M.m[8], M.m[9], M.m[10]}, {M.m[4], M.m[5], M.m[6]});
    std::vector<Vector3> recomputed;
    const std::vector<Vector3>* normals = &src.normals();
    if (normals->empty()) {
        // Missing normals are computed on a copy, since the source mesh may be shared with other
        // objects.
        Mesh copy = src;
        copy.RecalculateNormals();
        recomputed = copy.normals();
        normals = &recomputed;
    }
    // Index values in the source count from its own first vertex; adding base moves them to where
    // this part's vertices start in the merged buffer.
    const int base = indexV_;
    for (int i = 0; i < src.vertexCount(); ++i) {
        const size_t o = size_t(base + i), k = size_t(i);
        vertices_[o] = M.MultiplyPoint3x4(src.vertices()[k]);
        if (k < src.uv().size()) uv_[o] = src.uv()[k];
        if (useUV2 && k < src.uv2().size()) uv2_[o] = src.uv2()[k];
        if (vertexColors && k < src.colors().size()) colors_[o] = src.colors()[k];
        normals_[o] = R * (*normals)[k];
        if (k < src.tangents().size()) tangents_[o] = src.tangents()[k];
    }
    // Only the part's own name is tested, so objects deeper below a mirrored one are not turned
    // over unless they carry the name themselves.
    const bool mirrored = part.tr->gameObject()->name() == mirroredName;
    const std::vector<std::shared_ptr<Material>> mats = part.renderer->sharedMaterials();
    for (int s = 0; s < src.subMeshCount(); ++s) {
        const int k = GetMaterialIndex(mats[size_t(s)].get());
        if (k < 0) continue;
        const std::vector<int>& list = src.GetTriangles(s);
        std::vector<int>& out = triangles_[size_t(k)];
        int& fill = indexT_[size_t(k)];
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            out[size_t(fill) + t] = list[t] + base;
            // Swapping the last two corners reverses the winding, which a negative scale had
            // flipped. With base 100 the triangle 0, 1, 2 becomes 100, 102, 101 when mirrored and
            // 100, 101, 102 otherwise.
            out[size_t(fill) + t + 1] = list[mirrored ? t + 2 : t + 1] + base;
            out[size_t(fill) + t + 2] = list[mirrored ? t + 1 : t + 2] + base;
        }
        // Moves the position on for the next part or sub-mesh with this material; fill is a
        // reference into indexT_, so the change outlives this call.
        fill += int(list.size());
    }
    indexV_ += src.vertexCount();
    // The part is now drawn by the merged mesh and would otherwise appear twice. AddTR does not
    // look at the enabled state, so a second merge collects this part again.
    part.renderer->SetEnabled(false);
}

void MergeMesh::UpdateMesh() {
    GameObject* go = gameObject();
    auto* renderer = go->GetComponent<MeshRenderer>();
    if (!renderer) renderer = go->AddComponent<MeshRenderer>();
    auto* filter = go->GetComponent<MeshFilter>();
    if (!filter) filter = go->AddComponent<MeshFilter>();
    // The material order must match the sub-mesh order below: list s of triangles_ is drawn with
    // materials_[s].
    renderer->SetSharedMaterials(materials_);
    renderer->SetEnabled(true);
    // The filter's own mesh: a shared model mesh is copied first, never written over.
    mesh = filter->mesh();
    // The old contents go first, so that no triangle list from an earlier merge refers to the new
    // vertices.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices_));
    mesh->SetNormals(std::move(normals_));
    mesh->SetUv(std::move(uv_));
    if (useUV2) mesh->SetUv2(std::move(uv2_));
    if (vertexColors) mesh->SetColors(std::move(colors_));
    // The sub-meshes have to exist before their triangle lists are set.
    mesh->SetSubMeshCount(int(materials_.size()));
    for (size_t s = 0; s < triangles_.size(); ++s) mesh->SetTriangles(std::move(triangles_[s]), int(s));
    mesh->SetTangents(std::move(tangents_));
    mesh->RecalculateBounds();
    // A moved-from vector is valid but its contents are unspecified; clearing makes the buffers
    // definitely empty.
    vertices_.clear(), normals_.clear(), uv_.clear(), uv2_.clear(), colors_.clear();
    tangents_.clear(), triangles_.clear();
}
