#pragma once
// Draws its object's mesh: the mesh of the MeshFilter on the same object or, on a text
// object, the box of its TextMesh. A component, owned by its game object.
#include "platform/render/Renderer.h"

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer&) = default;

    // The TextMesh's local box when the object has one, else the filter's shared mesh
    // bounds; none without either (or with a filter that holds no mesh).
    std::optional<Bounds> localBounds() const override;
};
