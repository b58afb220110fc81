/*
 * Finds the local box of what is drawn and keeps a shared list of enabled renderers. OnEnable adds
 * the renderer with its listIndex_, and OnDisable and the destructor remove it through that index.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/ActiveList.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/TextMesh.h"

std::optional<Bounds> MeshRenderer::localBounds() const {
    if (const TextMesh* text = GetComponent<TextMesh>()) return text->localBounds();
    // Reads sharedMesh() because mesh() would make the filter copy its mesh.
    if (const MeshFilter* filter = GetComponent<MeshFilter>())
        if (filter->sharedMesh()) return filter->sharedMesh()->bounds();
    return std::nullopt;
}

// The list holds raw pointers, so a destroyed renderer must not stay in it.
MeshRenderer::~MeshRenderer() { ActiveList<MeshRenderer>::Shared().Remove(listIndex_); }

void MeshRenderer::OnEnable() { ActiveList<MeshRenderer>::Shared().Add(this, listIndex_); }

void MeshRenderer::OnDisable() { ActiveList<MeshRenderer>::Shared().Remove(listIndex_); }

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return ActiveList<MeshRenderer>::Shared().Items(); }

REGISTER_COMPONENT(MeshRenderer, Renderer)
