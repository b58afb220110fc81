/*
 * Renders the sky layer into a cubemap on request and hands it to a list of materials. The message
 * Trigger starts the coroutine UpdateCubemap, which makes the camera and the cubemap on first use
 * and keeps them for later calls. OnDisable drops both, so the next Trigger builds them anew.
 */
#include "looks/RenderCubemap.h"

#include "looks/ComputeDiffuseEnvironmentMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Cubemap.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "ui/MUI_Screen.h"

namespace {
constexpr float farClip = 2500;
constexpr float nearClip = 1;
constexpr const char* cubeName = "_Cube";
// The layer of the sky's own objects (the dome, the sun's halo, the moon, the clouds), which
// the sky cameras of the sea scene see.
constexpr int skyLayer = 10;
// The variable exists for its initializer, which names the layer during static initialization, so
// that GetMask can find "Sky" later.
[[maybe_unused]] const bool skyLayerNamed = LayerMask::SetLayerName(skyLayer, "Sky");
}  // namespace

void RenderCubemap::Describe(TypeBuilder<RenderCubemap>& type) {
    type.Field("cubeCamera", &RenderCubemap::cubeCamera)
        .Field("id", &RenderCubemap::id)
        .Field("bkg", &RenderCubemap::bkg)
        .Field("mat", &RenderCubemap::mat)
        .Field("callDiffuseConverter", &RenderCubemap::callDiffuseConverter)
        .Message("Trigger", &RenderCubemap::Trigger);
}
REGISTER_COMPONENT(RenderCubemap, Component)

int RenderCubemap::SizeForScreen(int h) {
    // A height of 489 gives 256, 490 to 644 give 512, and 645 or more gives 1024.
    if (h < 490) return 256;
    if (h <= 644) return 512;
    return 1024;
}

void RenderCubemap::Trigger(int i) {
    // The id lets several of these components receive the same message while only those with a
    // matching one respond.
    if (i != id) return;
    // Takes effect when the cubemap is next created; an existing one keeps its size until
    // OnDisable releases it.
    cubemapSize = SizeForScreen(MUI_Screen::height());
    StartCoroutine(UpdateCubemap(allButDown));
}

void RenderCubemap::OnDisable() {
    if (cam) Destroy(cam->gameObject());
    cam = nullptr;
    cubemap.reset();
}

Routine RenderCubemap::UpdateCubemap(int faceMask) {
    if (!cubeCamera) co_return;
    if (!cam) {
        GameObject* go = GameObject::Create("CubemapCamera");
        go->transform()->SetPosition(cubeCamera->position());
        Camera* c = go->AddComponent<Camera>();
        c->SetFarClipPlane(farClip);
        c->SetNearClipPlane(nearClip);
        c->SetClearFlags(CameraClearFlags::SolidColor);
        c->SetBackgroundColor(bkg);
        c->SetCullingMask(LayerMask::GetMask({"Sky"}));
        // Disabled so that it does not draw to the screen each frame; it is used through
        // RenderToCubemap instead.
        c->SetEnabled(false);
        cam = c;
    }
    // Repeated on each run, because cubeCamera may have moved since the camera was made.
    cam->transform()->SetPosition(cubeCamera->position());
    if (!cubemap) cubemap = std::make_shared<Cubemap>(cubemapSize);
    cam->RenderToCubemap(*cubemap, faceMask);
    for (const std::shared_ptr<Material>& m : mat)
        if (m) m->SetTexture(cubeName, cubemap);
    if (!callDiffuseConverter) co_return;
    // The convolution is put off to the next frame, away from the cost of rendering the faces.
    // OnDisable may release the cubemap in between, hence the second test of it.
    co_await NextFrame{};
    if (auto* diffuse = GetComponent<ComputeDiffuseEnvironmentMap>(); diffuse && cubemap)
        diffuse->ComputeConvolution(cubemap);
}
