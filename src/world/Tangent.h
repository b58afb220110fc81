#pragma once
// Per-vertex tangents of a mesh with normals and texture coordinates, for the terrain, palm
// and cloud meshes. As a component it answers "CreateTangent" and, with generateOnStart,
// gives its own object's mesh tangents when first started. Owned by its scene object.
#include "platform/core/Component.h"

class Mesh;
template <class T> class TypeBuilder;

class Tangent : public Component {
public:
    // Computes and assigns the tangents of the mesh; its normals are not changed. A
    // triangle whose texture coordinates span no area adds nothing, and a vertex left
    // without a direction gets a tangent across its normal, so every tangent is finite.
    static void CreateTangent(Mesh& mesh);
    void CreateTangentMessage(Mesh& mesh) { CreateTangent(mesh); }

    void Start() override;
    static void Describe(TypeBuilder<Tangent>& type);

    bool generateOnStart = false;
};
