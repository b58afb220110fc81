/*
 * Hands out a mesh either shared or as the filter's own, with ownsMesh_ telling which of the two
 * mesh_ is. mesh() copies a shared mesh once and sets the flag; both setters replace the mesh and
 * decide the flag anew.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/Models.h"

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownsMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!ownsMesh_) {
        if (mesh_) {
            auto copy = std::make_shared<Mesh>(*mesh_);
            copy->SetName(mesh_->name() + " Instance");
            // From here on sharedMesh() returns the copy too.
            mesh_ = std::move(copy);
        } else {
            mesh_ = std::make_shared<Mesh>();
        }
        ownsMesh_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Null is not owned, so the next mesh() creates an empty mesh instead of returning null.
    ownsMesh_ = mesh_ != nullptr;
}

// Content names the mesh as "path#mesh" of a model (Models.h); it is shared, not owned.
void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) { type.Field("mesh", &MeshFilter::mesh_); }

REGISTER_COMPONENT(MeshFilter, Component)
