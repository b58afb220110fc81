#pragma once
// A mesh asset: vertex positions with optional per-vertex attributes (texture coordinates,
// colours, normals, tangents), triangle lists per sub-mesh (32-bit indices) and the local
// bounding box. Shared by std::shared_ptr; a MeshFilter copies it when a holder asks for
// its own instance. Front faces wind clockwise seen from the front (left-handed axes).
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Setting positions changes the vertex count; attributes already set are resized to
    // it (new entries zero). Fewer vertices than the triangles reference is refused with
    // an error (false) and changes nothing. Bounds are not recomputed (RecalculateBounds).
    const std::vector<Vector3>& vertices() const { return vertices_; }
    bool SetVertices(std::vector<Vector3> vertices);
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Each attribute holds one entry per vertex, or none at all: another count is refused
    // with an error (false) and changes nothing. colors and colors32 are the same channel.
    const std::vector<Vector2>& uv() const { return uv_; }
    bool SetUv(std::vector<Vector2> uv);
    const std::vector<Vector2>& uv2() const { return uv2_; }
    bool SetUv2(std::vector<Vector2> uv2);
    const std::vector<Color>& colors() const { return colors_; }
    bool SetColors(std::vector<Color> colors);
    std::vector<Color32> colors32() const;
    bool SetColors32(const std::vector<Color32>& colors);
    const std::vector<Vector3>& normals() const { return normals_; }
    bool SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return tangents_; }
    bool SetTangents(std::vector<Vector4> tangents);

    // Triangles: three indices each, every index below the vertex count. A list that
    // breaks either rule, or a sub-mesh outside 0..subMeshCount-1, is refused with an error
    // (false) and changes nothing. Setting triangles recomputes the bounds.
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<int> triangles() const;
    // One sub-mesh holding the list.
    bool SetTriangles(std::vector<int> triangles);
    bool SetTriangles(std::vector<int> triangles, int submesh);
    const std::vector<int>& GetTriangles(int submesh) const;
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    // Added sub-meshes start empty; dropped ones lose their triangles. Below 0 is refused.
    void SetSubMeshCount(int count);

    // Drops every vertex, attribute and triangle; one empty sub-mesh and empty bounds
    // remain. The name stays.
    void Clear();
    // Per vertex, the normalised sum of the face normals of the triangles using it, each
    // weighted by the triangle's area (a front face's normal points to its front). A vertex
    // used by no triangle gets (0, 0, 0).
    void RecalculateNormals();
    // The box of every vertex; empty (all zero) without vertices.
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Counts the changes of the vertices, attributes and triangles, so whoever keeps a copy
    // of the geometry (the window's renderer) knows when to take it again.
    unsigned revision() const { return revision_; }

private:
    template <class T> bool SetAttribute(std::vector<T>& slot, std::vector<T>&& values,
                                         const char* what);
    bool CheckTriangles(const std::vector<int>& triangles, const char* what) const;

    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Vector2> uv2_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<std::vector<int>> submeshes_{1};
    Bounds bounds_;
    unsigned revision_ = 0;
};
