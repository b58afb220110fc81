#pragma once
// Merges the static meshes below its object into one mesh with one sub-mesh per material
// (materials told apart by name), drawn by a renderer on its own object, so that a ship's
// rig, its crew, a cannon battery or a town costs a few draw calls. Objects named "x" are
// left out with everything below them (they move); objects named "-" are mirrored parts,
// merged with their triangles turned over. Asked for with the message "MergeMeshNow".
// A component; game thread only.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Material;
class Mesh;
class Renderer;
class Transform;
template <class T> class TypeBuilder;

class MergeMesh : public Component {
public:
    // The fixed sizes of the collection: a merge that would need more is refused whole.
    static constexpr int maxObjects = 2048;
    static constexpr int maxMaterials = 256;

    void Start() override;
    static void Describe(TypeBuilder<MergeMesh>& type);

    // Merges everything below the object. False (logged) when the collection is past its
    // limits: then nothing changes and every part keeps its renderer.
    bool MergeMeshNow();

    // The steps of the merge. AddTR collects a subtree (false once past the limits);
    // CountData adds an object's vertex and index counts per material; UpdateMesh hands
    // the buffers to the object's mesh and renderer.
    bool AddTR(Transform* t);
    void CountData(const Mesh& mesh, Renderer& renderer);
    bool AddMaterial(const std::shared_ptr<Material>& material);
    int GetMaterialIndex(const Material* material) const;
    void UpdateMesh();

    bool mergeOnStart = false;
    bool createTangent = false;  // kept for the content; the merge always writes tangents
    bool useUV2 = false;
    bool vertexColors = false;

    // The merged mesh, once made.
    std::shared_ptr<Mesh> mesh;

private:
    struct Part {
        Transform* tr = nullptr;
        std::shared_ptr<Mesh> mesh;
        Renderer* renderer = nullptr;
    };
    void BuildMesh(const Part& part);

    // The collection.
    std::vector<Part> parts_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool overflow_ = false;
    // Running vertex count, and per material its index count, later its fill position.
    int indexV_ = 0;
    std::vector<int> indexT_;
    // The merged buffers.
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_, uv2_;
    std::vector<Color> colors_;
    std::vector<std::vector<int>> triangles_;
};
