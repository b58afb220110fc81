#pragma once
// The vertices and triangles of one generated mesh while a model generator gathers them
// (boxes, prisms, quads), shared by the ship, sea monster and house piece generators. A plain
// value owned by whoever builds the mesh.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

// Vertices and triangles being gathered for one mesh. Quads are given corner by corner
// in the order bottom-left, top-left, top-right, bottom-right as seen from their front,
// which makes the clockwise front faces of our axes.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    // Texture coordinates, kept only when every vertex was given one (the sails' symbols).
    std::vector<Vector2> uv;
    // Vertex colours, kept likewise (the hull's paint zones).
    std::vector<Color> colors;
    int Add(const Vector3& v) {
        vertices.push_back(v);
        return int(vertices.size()) - 1;
    }
    int Add(const Vector3& v, const Vector2& texture) {
        uv.push_back(texture);
        return Add(v);
    }
    int Add(const Vector3& v, const Color& color) {
        colors.push_back(color);
        return Add(v);
    }
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
    void Quad(int bl, int tl, int tr, int br) {
        Triangle(bl, tl, tr);
        Triangle(bl, tr, br);
    }
    // A prism of `sides` faces around the segment from a to b.
    void Prism(const Vector3& a, const Vector3& b, float radius, int sides) {
        const Vector3 axis = (b - a).normalized();
        const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up : Vector3::right;
        const Vector3 u = Vector3::Cross(axis, helper).normalized();
        const Vector3 w = Vector3::Cross(axis, u);
        const int first = int(vertices.size());
        for (int i = 0; i < sides; ++i) {
            const float t = 2 * Mathf::PI * float(i) / float(sides);
            const Vector3 r = (u * std::cos(t) + w * std::sin(t)) * radius;
            Add(a + r);
            Add(b + r);
        }
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            Quad(first + 2 * j, first + 2 * j + 1, first + 2 * i + 1, first + 2 * i);
        }
    }
    // A box around centre with half sizes h, faces outwards.
    void Box(const Vector3& c, const Vector3& h) {
        const int f = int(vertices.size());
        for (int i = 0; i < 8; ++i) {
            Add({c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)});
        }
        // Corner bits: 1 x, 2 y, 4 z.
        Quad(f + 4, f + 6, f + 7, f + 5);  // front (+z)
        Quad(f + 1, f + 3, f + 2, f + 0);  // back (-z)
        Quad(f + 5, f + 7, f + 3, f + 1);  // right (+x)
        Quad(f + 0, f + 2, f + 6, f + 4);  // left (-x)
        Quad(f + 2, f + 3, f + 7, f + 6);  // top
        Quad(f + 4, f + 5, f + 1, f + 0);  // bottom
    }
    std::shared_ptr<Mesh> Finish(const std::string& name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        const bool withUv = !uv.empty() && uv.size() == vertices.size();
        const bool withColors = !colors.empty() && colors.size() == vertices.size();
        mesh->SetVertices(std::move(vertices));
        if (withUv) mesh->SetUv(std::move(uv));
        if (withColors) mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }
};
