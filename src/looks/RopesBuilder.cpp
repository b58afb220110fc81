/*
 * Collects ropes as pairs of hook transforms and turns each set into one mesh. RegisterStart
 * prepares the two objects and empties the sets, AddRope fills them, and Compute writes a set's
 * mesh; setting isReady then lets LateUpdate switch the renderers and rebuild the moving set. Rope
 * ends are world positions less this object's position, so Compute also resets the rope object's
 * rotation to match.
 */
#include "looks/RopesBuilder.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Materials.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CameraMovement.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {
// The same name that keeps moving rig pieces out of the mesh merging.
constexpr const char* ropeObjectName = "x";
constexpr const char* ropeMaterial = "Materials/Rope";
// The engine's vector equality and normalisation thresholds.
constexpr float zeroSquared = 1e-10f;
constexpr float normaliseBelow = 1e-5f;

// Gives zero for a vector too short to have a direction, which avoids dividing by zero; Compute
// relies on that zero to choose another axis.
Vector3 Normalised(const Vector3& v) {
    const float m = v.magnitude();
    return m > normaliseBelow ? v / m : Vector3::zero;
}
}  // namespace

void Rope::UpdatePos(const Vector3& pivot) {
    if (fromT) from = fromT->position() - pivot;
    if (toT) to = toT->position() - pivot;
}

void RopesBuilder::Describe(TypeBuilder<RopesBuilder>& type) { type.Field("ropeTemplate", &RopesBuilder::ropeTemplate); }
REGISTER_COMPONENT(RopesBuilder, Component)

GameObject* RopesBuilder::MakeRopeObject() {
    GameObject* go = nullptr;
    if (ropeTemplate) {
        go = Object::Instantiate(*ropeTemplate, transform()->position(), Quaternion::identity);
    } else {
        go = GameObject::Create("Ropes");
        go->transform()->SetPosition(transform()->position());
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Materials::Load(ropeMaterial));
    }
    go->SetName(ropeObjectName);
    go->transform()->SetParent(transform(), true);
    return go;
}

void RopesBuilder::RegisterStart() {
    isReady = false;
    // The objects are made once and used again by later builds; only the sets start afresh.
    if (!readyRopesDynamic) readyRopesDynamic = MakeRopeObject();
    if (!readyRopesStatic) readyRopesStatic = MakeRopeObject();
    ropesStatic.reset();
    ropesDynamic.reset();
    rDynamic = readyRopesDynamic->GetComponent<Renderer>();
    rStatic = readyRopesStatic->GetComponent<Renderer>();
}

void RopesBuilder::AddRope(Transform* from, Transform* to, float width, bool dynamic) {
    // Two equal ends would make a rope without length or direction.
    if (!from || !to || from == to) return;
    // A hook that has a renderer of its own stops being drawn once a rope is tied to it.
    for (Transform* end : {from, to})
        if (auto* r = end->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
    Rope rope;
    rope.fromT = from;
    rope.toT = to;
    rope.width = width;
    auto& set = dynamic ? ropesDynamic : ropesStatic;
    if (!set) set.emplace();
    set->push_back(rope);
}

void RopesBuilder::RegisterEnd() {
    isReady = true;
    Compute(ropesStatic, readyRopesStatic.get());
}

void RopesBuilder::Compute(const std::optional<std::vector<Rope>>& ropes, GameObject* go) {
    // A set stays unset until its first rope, so the object's mesh is then left untouched.
    if (!ropes || !go) return;
    auto* filter = go->GetComponent<MeshFilter>();
    if (!filter) filter = go->AddComponent<MeshFilter>();
    const Vector3 pivot = transform()->position();
    const size_t n = ropes->size();
    // Each rope takes 6 vertices and 12 triangle indices: 2 ropes need 12 and 24.
    std::vector<Vector3> vertices(n * 6);
    std::vector<Vector2> uv(n * 6);
    std::vector<int> triangles(n * 12);
    for (size_t i = 0; i < n; ++i) {
        // Works on a copy, so the stored rope keeps its hooks and width and the ends are read
        // afresh on each call.
        Rope rope = (*ropes)[i];
        rope.UpdatePos(pivot);
        const Vector3 d = rope.from - rope.to;
        const float length = d.magnitude();
        // The cross product of d with itself is zero, so this is d crossed with the x axis: for d
        // = (0, 4, 0) and width 0.06 the side is (0, 0, -0.06) and `up` below is (0.06, 0, 0). A
        // rope along x gives zero here and takes the z axis on the next line.
        Vector3 side = Normalised(Vector3::Cross(d, d + Vector3{1, 0, 0})) * rope.width;
        if (side.sqrMagnitude() < zeroSquared) side = Normalised(Vector3::Cross(d, d + Vector3{0, 0, -1})) * rope.width;
        const Vector3 up = Normalised(Vector3::Cross(side, d)) * rope.width;
        const size_t j = i * 6;
        vertices[j] = rope.from;
        vertices[j + 1] = rope.from + side;
        vertices[j + 2] = rope.from + up;
        vertices[j + 3] = rope.to;
        vertices[j + 4] = rope.to + side;
        vertices[j + 5] = rope.to + up;
        uv[j] = {0, 0}, uv[j + 1] = {0, 1}, uv[j + 2] = {0, 1};
        // u grows with the rope's length, so the texture keeps its scale: a rope 3 units long runs
        // from 0 to 3.
        uv[j + 3] = {length, 0}, uv[j + 4] = {length, 1}, uv[j + 5] = {length, 1};
        const int b = int(j);
        // Two ribbons share the edge from b to b + 3: the first six indices span the side, the
        // last six span `up`. For the second rope b is 6.
        const int tri[12] = {b, b + 1, b + 4, b, b + 4, b + 3, b, b + 3, b + 2, b + 2, b + 3, b + 5};
        for (int k = 0; k < 12; ++k) triangles[i * 12 + size_t(k)] = tri[k];
    }
    std::shared_ptr<Mesh> mesh = filter->mesh();
    // Cleared first, as the old triangles could point past the end of a shorter vertex list.
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUv(std::move(uv));
    mesh->RecalculateNormals();
    // The vertices lie along the world's axes, so any turn of the object would turn the ropes a
    // second time. The static object then follows the ship as its child.
    go->transform()->SetRotation(Quaternion::identity);
}

void RopesBuilder::LateUpdate() {
    if (!isReady) return;
    const float q = MUI_data::GetFloat(eSlider::graphicsQuality);
    // A true result means hidden; returning here also saves rebuilding the moving mesh.
    if (CameraMovement::LOD(transform()->position(), q)) {
        if (rStatic) rStatic->SetEnabled(false);
        if (rDynamic) rDynamic->SetEnabled(false);
        return;
    }
    if (rStatic) rStatic->SetEnabled(q > staticFromQuality);
    if (rDynamic) rDynamic->SetEnabled(q > dynamicFromQuality);
    // Moving ropes that are not shown are not computed: at quality 0.4 the static set is drawn and
    // this is skipped.
    if (q > dynamicFromQuality) Compute(ropesDynamic, readyRopesDynamic.get());
}
