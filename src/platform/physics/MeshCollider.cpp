/*
 * Gives the world a mesh's triangles when the entry is created and again after the mesh is
 * replaced. SetSharedMesh raises changed_, and AddShape or SyncShape, whichever runs next, lowers
 * it.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Mesh.h"

void MeshCollider::Describe(TypeBuilder<MeshCollider>&) {}

REGISTER_COMPONENT(MeshCollider, Collider)

MeshCollider::MeshCollider(const MeshCollider& other) : Collider(other), mesh_(other.mesh_) {}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Raised even for the same pointer, so that setting an edited mesh again pushes its new
    // triangles.
    changed_ = true;
    PushSettings();
}

ColliderId MeshCollider::AddShape(PhysicsWorld& world, int layer) const {
    changed_ = false;
    if (mesh_) {
        if (const ColliderId id = world.AddMesh(mesh_->vertices(), mesh_->triangles(), layer, userData())) return id;
    }
    // No mesh, or one the world refused (logged): an empty mesh until another is set.
    return world.AddMesh({}, {}, layer, userData());
}

void MeshCollider::SyncShape(PhysicsWorld& world, ColliderId id) const {
    if (!changed_) return;
    changed_ = false;
    if (mesh_) world.SetMesh(id, mesh_->vertices(), mesh_->triangles());
    else world.SetMesh(id, {}, {});
}
