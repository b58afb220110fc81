#pragma once
// Draws its object's mesh: the mesh of the MeshFilter on the same object or, on a text
// object, the box of its TextMesh. A component, owned by its game object. The renderers
// that draw (enabled, on an active object of a loaded scene) are kept in one list as they
// are enabled and disabled, so that the window's renderer never walks the scene for them.
#include <vector>

#include "platform/render/Renderer.h"

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) : Renderer(other) {}
    ~MeshRenderer() override;

    // The TextMesh's local box when the object has one, else the filter's shared mesh
    // bounds; none without either (or with a filter that holds no mesh).
    std::optional<Bounds> localBounds() const override;

    void OnEnable() override;
    void OnDisable() override;

    // The renderers that draw, in the order in which they were last enabled.
    static const std::vector<MeshRenderer*>& enabledRenderers();

private:
    int listIndex_ = -1;  // place in the list, -1 while not in it
};
