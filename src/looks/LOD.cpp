/*
 * Start reduces the model to one merged mesh, and Update then compares the camera distance with
 * the hidden state and calls Show only when the two disagree. A figurehead is taken out of the
 * hierarchy for the merge and put back afterwards, so it must be shown and hidden separately.
 */
#include "looks/LOD.h"

#include <vector>

#include "looks/Galion.h"
#include "looks/MergeMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"

namespace {
// The parts are removed this long after the merge.
constexpr float removePartsAfter = 0.1f;
}  // namespace

void LOD::Describe(TypeBuilder<LOD>& type) { type.Message("DisableLOD", &LOD::DisableLOD); }
REGISTER_COMPONENT(LOD, Component)

void LOD::Start() {
    Transform* root = transform();
    // The figurehead stays a model of its own.
    Galion* galion = GetComponentInChildren<Galion>();
    Transform* figurehead = galion ? galion->transform() : nullptr;
    // Moved beside the model before the merge, which keeps it out of both the merged mesh and the
    // list of parts to remove.
    if (figurehead) figurehead->SetParent(root->parent(), true);
    MergeMesh* merger = GetComponent<MergeMesh>();
    if (!merger) merger = gameObject()->AddComponent<MergeMesh>();
    merger->MergeMeshNow();
    std::vector<Transform*> parts;
    for (int i = 0; i < root->childCount(); ++i) parts.push_back(root->GetChild(i));
    for (Transform* part : parts) Destroy(part->gameObject(), removePartsAfter);
    if (figurehead) {
        // It returns only after the parts are listed, or it would be destroyed with them.
        figurehead->SetParent(root, true);
        showHideChildrens = true;
    }
    r = GetComponent<Renderer>();
}

void LOD::Show(bool show) {
    hidden = !show;
    if (r) r->SetEnabled(show);
    // Without a figurehead the merged mesh's renderer is all there is to switch.
    if (!showHideChildrens) return;
    for (int i = 0; i < transform()->childCount(); ++i) transform()->GetChild(i)->gameObject()->SetActive(show);
}

void LOD::Update() {
    const bool far = CameraMovement::LOD2(transform()->position());
    const bool hide = far && !disableLOD;
    if (hide && !hidden) Show(false);
    else if (!hide && hidden) Show(true);
}

void LOD::DisableLOD(bool disable) {
    disableLOD = disable;
    // Applied at once instead of waiting for the next frame's update.
    Update();
}
