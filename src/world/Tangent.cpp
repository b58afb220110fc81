/*
 * Derives a tangent and a handedness sign for each vertex from the directions in which the texture
 * coordinates grow. CreateTangent first sums the two directions of each triangle into its corners,
 * then makes each sum perpendicular to the vertex normal. Normals must therefore be on the mesh
 * before the call.
 */
#include "world/Tangent.h"

#include <cmath>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

void Tangent::Describe(TypeBuilder<Tangent>& type) {
    type.Field("generateOnStart", &Tangent::generateOnStart)
        .Message("CreateTangent", &Tangent::CreateTangentMessage);
}
REGISTER_COMPONENT(Tangent, Component)

void Tangent::Start() {
    if (!generateOnStart) return;
    if (auto* filter = GetComponent<MeshFilter>()) CreateTangent(*filter->mesh());
}

void Tangent::CreateTangent(Mesh& mesh) {
    const std::vector<Vector3>& q = mesh.vertices();
    const std::vector<Vector2>& w = mesh.uv();
    const std::vector<Vector3>& normals = mesh.normals();
    const std::vector<int> triangles = mesh.triangles();
    const std::size_t n = q.size();
    std::vector<Vector3> tan1(n), tan2(n);
    // Without one texture coordinate per vertex the sums stay zero, and each vertex takes the
    // fallback tangent below.
    if (w.size() == n) {
        for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
            const auto i1 = static_cast<std::size_t>(triangles[k]);
            const auto i2 = static_cast<std::size_t>(triangles[k + 1]);
            const auto i3 = static_cast<std::size_t>(triangles[k + 2]);
            const Vector3 e1 = q[i2] - q[i1], e2 = q[i3] - q[i1];
            const float s1 = w[i2].x - w[i1].x, s2 = w[i3].x - w[i1].x;
            const float t1 = w[i2].y - w[i1].y, t2 = w[i3].y - w[i1].y;
            const float det = s1 * t2 - s2 * t1;
            // Texture coordinates without area give no direction: the triangle adds nothing.
            if (det == 0) continue;
            const float r = 1.0f / det;
            // A very small det can overflow to infinity here and would spoil the sums of all three
            // corners.
            if (!std::isfinite(r)) continue;
            // Solves the edges for the directions of growing u and v. Edges (1,0,0) and (0,0,1)
            // with texture steps (1,0) and (0,1) give det 1, sdir (1,0,0) and tdir (0,0,1).
            const Vector3 sdir = (e1 * t2 - e2 * t1) * r;
            const Vector3 tdir = (e2 * s1 - e1 * s2) * r;
            for (std::size_t i : {i1, i2, i3}) {
                tan1[i] = tan1[i] + sdir;
                tan2[i] = tan2[i] + tdir;
            }
        }
    }
    std::vector<Vector4> tangents(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 nrm = i < normals.size() ? normals[i] : Vector3{0, 1, 0};
        nrm = nrm.sqrMagnitude() > 0 ? nrm.normalized() : Vector3{0, 1, 0};
        // Removes the part along the normal, leaving the tangent in the surface.
        Vector3 t = tan1[i] - nrm * Vector3::Dot(nrm, tan1[i]);
        // The negated comparison also catches NaN. The fallback switches axis when the normal is
        // close to x, since a cross product with a nearly parallel axis would be almost zero.
        if (!(t.sqrMagnitude() > 1e-20f) || !std::isfinite(t.sqrMagnitude())) {
            // No direction of its own: any direction across the normal.
            t = Vector3::Cross(nrm, std::fabs(nrm.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 0, 1});
        }
        t = t.normalized();
        // With normal (0,1,0), t (1,0,0) and tan2 (0,0,1) the cross product is (0,0,-1), so the
        // sign is -1. A zero tan2 gives 1.
        const float hand = Vector3::Dot(Vector3::Cross(nrm, t), tan2[i]) < 0 ? -1.0f : 1.0f;
        tangents[i] = Vector4{t.x, t.y, t.z, hand};
    }
    mesh.SetTangents(std::move(tangents));
}
