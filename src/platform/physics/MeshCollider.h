#pragma once
// A mesh collider: the triangles of a mesh in its object's local space, scaled with the
// object, met from either side. The mesh is taken when it is set (SetSharedMesh); changing
// the mesh afterwards needs it set again. Owned by its game object.
#include <memory>

#include "platform/physics/Collider.h"

class Mesh;

class MeshCollider final : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other);

    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    static void Describe(TypeBuilder<MeshCollider>& type);

protected:
    ColliderId AddShape(PhysicsWorld& world, int layer) const override;
    void SyncShape(PhysicsWorld& world, ColliderId id) const override;

private:
    std::shared_ptr<Mesh> mesh_;
    // Set when the mesh was replaced and the world has not been given it yet.
    mutable bool changed_ = false;
};
