/*
 * Edits mesh geometry under two rules: an attribute list is empty or as long as the vertex list,
 * and every triangle index is below the vertex count. Setters that can refuse check their input
 * before storing it, so a refused call changes nothing. On a new mesh the vertices must therefore
 * go in before attributes and triangles. Since indices are checked on entry, RecalculateNormals
 * uses them unchecked. Geometry changes raise revision_; recomputing the bounds alone does not.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace {

// An empty list means that the attribute is not set, so it stays empty; resizing it would switch
// the attribute on with zeros.
template <class T> void ResizeIfSet(std::vector<T>& values, size_t count, const T& zero) {
    if (!values.empty()) values.resize(count, zero);
}

// Gives -1 when there are no indices, which lets SetVertices accept any count, even none.
int HighestIndex(const std::vector<std::vector<int>>& submeshes) {
    int highest = -1;
    for (auto& list : submeshes)
        for (int i : list) highest = std::max(highest, i);
    return highest;
}

}  // namespace

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    int highest = HighestIndex(submeshes_);
    // Indices start at 0, so a highest index of 5 needs at least 6 vertices; 5 are refused.
    if (highest >= static_cast<int>(vertices.size())) {
        Log::Error("Mesh " + name_ + ": " + std::to_string(vertices.size()) +
                   " vertices given but the triangles reference vertex " +
                   std::to_string(highest));
        return false;
    }
    // The count is taken before the move, which leaves the parameter without its contents.
    size_t n = vertices.size();
    vertices_ = std::move(vertices);
    ResizeIfSet(uv_, n, Vector2::zero);
    ResizeIfSet(uv2_, n, Vector2::zero);
    ResizeIfSet(colors_, n, Color{0, 0, 0, 0});
    ResizeIfSet(normals_, n, Vector3::zero);
    ResizeIfSet(tangents_, n, Vector4::zero);
    ++revision_;
    return true;
}

// The common path of the attribute setters. An empty list passes whatever the vertex count and
// removes the attribute; what only names the attribute in the error.
template <class T>
bool Mesh::SetAttribute(std::vector<T>& slot, std::vector<T>&& values, const char* what) {
    if (!values.empty() && values.size() != vertices_.size()) {
        Log::Error("Mesh " + name_ + ": " + what + " needs one entry per vertex (" +
                   std::to_string(vertices_.size()) + "), " + std::to_string(values.size()) +
                   " given");
        return false;
    }
    slot = std::move(values);
    ++revision_;
    return true;
}

bool Mesh::SetUv(std::vector<Vector2> uv) { return SetAttribute(uv_, std::move(uv), "uv"); }
bool Mesh::SetUv2(std::vector<Vector2> uv2) {
    return SetAttribute(uv2_, std::move(uv2), "uv2");
}
bool Mesh::SetColors(std::vector<Color> colors) {
    return SetAttribute(colors_, std::move(colors), "colors");
}
// Colours are stored as Color, so each call converts every entry into a new list. Keep the result
// rather than calling this in a loop.
std::vector<Color32> Mesh::colors32() const { return {colors_.begin(), colors_.end()}; }
bool Mesh::SetColors32(const std::vector<Color32>& colors) {
    return SetAttribute(colors_, std::vector<Color>(colors.begin(), colors.end()), "colors32");
}
bool Mesh::SetNormals(std::vector<Vector3> normals) {
    return SetAttribute(normals_, std::move(normals), "normals");
}
bool Mesh::SetTangents(std::vector<Vector4> tangents) {
    return SetAttribute(tangents_, std::move(tangents), "tangents");
}

bool Mesh::CheckTriangles(const std::vector<int>& triangles, const char* what) const {
    // Seven indices are refused here. An empty list passes both checks, which is how a sub-mesh is
    // emptied.
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh " + name_ + ": " + what + ": " + std::to_string(triangles.size()) +
                   " indices is not a whole number of triangles");
        return false;
    }
    for (int i : triangles)
        if (i < 0 || i >= vertexCount()) {
            Log::Error("Mesh " + name_ + ": " + what + ": index " + std::to_string(i) +
                       " out of range for " + std::to_string(vertexCount()) + " vertices");
            return false;
        }
    return true;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (auto& list : submeshes_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (!CheckTriangles(triangles, "SetTriangles")) return false;
    // Replaces the whole list of sub-meshes, so the count drops to 1 whatever it was; the overload
    // below leaves the other sub-meshes alone.
    submeshes_.assign(1, std::move(triangles));
    RecalculateBounds();
    ++revision_;
    return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
    // The sub-mesh must already exist: for indices 0 and 1, SetSubMeshCount(2) has to come first.
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh " + name_ + ": SetTriangles: sub-mesh " + std::to_string(submesh) +
                   " out of range (" + std::to_string(subMeshCount()) + " sub-meshes)");
        return false;
    }
    if (!CheckTriangles(triangles, "SetTriangles")) return false;
    submeshes_[submesh] = std::move(triangles);
    RecalculateBounds();
    ++revision_;
    return true;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    // Static, so that the reference returned for a bad sub-mesh still refers to a living, empty
    // list after the call.
    static const std::vector<int> none;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Log::Error("Mesh " + name_ + ": GetTriangles: sub-mesh " + std::to_string(submesh) +
                   " out of range (" + std::to_string(subMeshCount()) + " sub-meshes)");
        return none;
    }
    // The reference points into submeshes_, so a later change of the sub-mesh count or of this
    // list can invalidate it.
    return submeshes_[submesh];
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) {
        Log::Error("Mesh " + name_ + ": invalid sub-mesh count " + std::to_string(count));
        return;
    }
    submeshes_.resize(count);
    ++revision_;
}

void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    normals_.clear();
    tangents_.clear();
    // One empty sub-mesh is kept so that SetTriangles with sub-mesh 0 works once new vertices are
    // in.
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    // The count goes on rising instead of restarting at 0, so a holder of an older revision
    // notices the change.
    ++revision_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero);
    for (auto& list : submeshes_)
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            int a = list[t], b = list[t + 1], c = list[t + 2];
            // Clockwise seen from the front in left-handed axes: this cross product points
            // to the front, and its length is twice the triangle's area.
            Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // Adding the normal unnormalised is what weights it by area. Corners (0, 0, 0), (0, 1,
            // 0), (1, 0, 0) add (0, 0, -1) to each corner: length 1 for an area of 0.5.
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
    // Divided by the length however small (a tiny triangle still has a direction).
    for (auto& n : sums) {
        float length = n.magnitude();
        // The length is 0 for a vertex in no triangle, or where opposite faces cancel out; the
        // test avoids dividing by it.
        n = length > 0 ? n / length : Vector3::zero;
    }
    normals_ = std::move(sums);
    ++revision_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from the first vertex, not from zero, which would stretch the box to the origin:
    // vertices at x = 5 and x = 7 must give 5 to 7, not 0 to 7.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}
