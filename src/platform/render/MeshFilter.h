#pragma once
// Holds the mesh that the object's renderer draws. The mesh is shared with whoever else
// uses it until `mesh()` is asked for: then the filter makes its own copy ("<name>
// Instance") and keeps it, as the engine does. A component, owned by its game object.
#include <memory>

#include "platform/core/Component.h"

class Mesh;
template <class T> class TypeBuilder;

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    // The copy shares the mesh but does not own it, so its first mesh() copies again.
    MeshFilter(const MeshFilter& other);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own mesh: the shared one copied on first access (a new empty mesh when
    // there is none).
    std::shared_ptr<Mesh> mesh();
    // The mesh becomes this filter's own (it is not copied by mesh()).
    void SetMesh(std::shared_ptr<Mesh> mesh);

    static void Describe(TypeBuilder<MeshFilter>& type);

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownsMesh_ = false;
};
