#pragma once
// The grid mesh that the island and shore generators share: the smoothing pass, the
// triangles of the cells that hold land, and handing the mesh to the object's mesh
// holder, tangent builder and mesh collider. Statics only; the generators own the data.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class GameObject;
class Mesh;

class TerrainGrid {
public:
    // The physics layer of island and shore ground, named "Island" (the ships' island probe
    // and the terrain content use it).
    static constexpr int islandLayer = 9;

    // The jitter (dx, dz, in cells) and the height of grid point (i, j), asked for every
    // point with i outer, 0..segmentX, and j inner, 0..segmentZ.
    using PointFn = std::function<void(int i, int j, float& dx, float& dz, float& h)>;
    // The whole build: the grid of segmentX x segmentZ cells over sizeX x sizeZ centred on
    // the object (vertex (i, j) at index i + j x (segmentX + 1)), then Smooth, Triangles and
    // Apply. The outputs replace what the vectors held.
    static std::shared_ptr<Mesh> Build(GameObject& object, int segmentX, int segmentZ, float sizeX, float sizeZ,
                                       float smooth, bool createTangent, const PointFn& point,
                                       std::vector<Vector3>& vertices, std::vector<Vector2>& uv,
                                       std::vector<int>& triangles);
    // Vertex (i, j) of a grid vertX wide has index i + j x vertX. Smooths the heights of
    // the inner vertices 1..segmentX-2 by 1..segmentZ-2 in place (already smoothed
    // neighbours count), when smooth > 0 and segmentX > 2.
    static void Smooth(std::vector<Vector3>& vertices, int segmentX, int segmentZ, float smooth);
    // Two triangles per cell, split across the flatter diagonal; a triangle only when one
    // of its corners lies above 0.1.
    static std::vector<int> Triangles(const std::vector<Vector3>& vertices, int segmentX, int segmentZ);
    // A new mesh of the build for the object's mesh holder (tangents through "CreateTangent"
    // when asked) and its mesh collider. A missing holder or collider is logged.
    static std::shared_ptr<Mesh> Apply(GameObject& object, const std::vector<Vector3>& vertices,
                                       const std::vector<Vector2>& uv, const std::vector<int>& triangles,
                                       bool createTangent);
};
