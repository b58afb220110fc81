#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/TextMesh.h"

std::optional<Bounds> MeshRenderer::localBounds() const {
    if (const TextMesh* text = GetComponent<TextMesh>()) return text->localBounds();
    if (const MeshFilter* filter = GetComponent<MeshFilter>())
        if (filter->sharedMesh()) return filter->sharedMesh()->bounds();
    return std::nullopt;
}

REGISTER_COMPONENT(MeshRenderer, Renderer)
