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

namespace {
std::vector<MeshRenderer*>& Listed() {
    static std::vector<MeshRenderer*> listed;
    return listed;
}
}  // namespace

MeshRenderer::~MeshRenderer() { Unlist(); }

void MeshRenderer::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(Listed().size());
    Listed().push_back(this);
}

void MeshRenderer::OnDisable() { Unlist(); }

// The later entries move up one place, so that the list keeps the order of enabling.
void MeshRenderer::Unlist() {
    if (listIndex_ < 0) return;
    std::vector<MeshRenderer*>& listed = Listed();
    listed.erase(listed.begin() + listIndex_);
    for (size_t i = static_cast<size_t>(listIndex_); i < listed.size(); ++i) listed[i]->listIndex_ = static_cast<int>(i);
    listIndex_ = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Listed(); }

REGISTER_COMPONENT(MeshRenderer, Renderer)
