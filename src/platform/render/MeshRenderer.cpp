#include "platform/render/MeshRenderer.h"

#include "platform/core/ActiveList.h"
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

namespace {
// Never destroyed: components may still be torn down after the statics at exit.
ActiveList<MeshRenderer>& Listed() {
    static auto* listed = new ActiveList<MeshRenderer>();
    return *listed;
}
}  // namespace

MeshRenderer::~MeshRenderer() { Listed().Remove(listIndex_); }

void MeshRenderer::OnEnable() { Listed().Add(this, listIndex_); }

void MeshRenderer::OnDisable() { Listed().Remove(listIndex_); }

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Listed().Items(); }

REGISTER_COMPONENT(MeshRenderer, Renderer)
