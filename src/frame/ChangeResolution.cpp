#include "frame/ChangeResolution.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/RenderTexture.h"
#include "ui/MUI_Screen.h"
#include "ui/MUI_data.h"

namespace {

constexpr int fullSizeAtOrBelow = 400;
constexpr float minimumHeight = 320;
constexpr int depthBits = 24;
constexpr float quadHeight = 10;

float Scale(float v) { return v * 0.3f + 0.5f; }

}  // namespace

void ChangeResolution::Describe(TypeBuilder<ChangeResolution>& type) {
    type.Field("material", &ChangeResolution::material)
        .Field("quad", &ChangeResolution::quad)
        .Field("cam", &ChangeResolution::cam)
        .Field("skyCam", &ChangeResolution::skyCam);
}
REGISTER_COMPONENT(ChangeResolution, Component)

void ChangeResolution::ResetForTests() {
    instance = nullptr;
    renderTexture = nullptr;
    resolution = -1;
}
REGISTER_TEST_RESET(ChangeResolution)

void ChangeResolution::OnEnable() {
    instance = this;
    resolution = -1;
    Change();
}

float ChangeResolution::RenderScale(float v, int height) {
    if (v >= 1 || height <= fullSizeAtOrBelow) return 1;
    const float f = Scale(v);
    return f * static_cast<float>(height) < minimumHeight ? minimumHeight / static_cast<float>(height) : f;
}

bool ChangeResolution::Change() {
    ChangeResolution* self = instance.get();
    if (!self) return false;
    // A scene entered first (no menu before it) reads the stored settings here.
    if (!MUI_data::ready) MUI_data::Load();
    const float v = MUI_data::GetFloat(eSlider::resolution);
    if (v == resolution) return false;
    resolution = v;
    self->Apply(v);
    return true;
}

void ChangeResolution::Apply(float v) {
    const int w = MUI_Screen::width(), h = MUI_Screen::height();
    const float f = RenderScale(v, h);
    if (renderTexture) renderTexture->Release();
    renderTexture = nullptr;
    // The scene camera draws over the sky camera's picture, so it clears only depth; the
    // sky camera keeps the clearing it was laid out with, which draws the sky.
    if (cam) cam->SetClearFlags(CameraClearFlags::Depth);
    if (f < 1) {
        renderTexture = std::make_shared<RenderTexture>(static_cast<int>(f * static_cast<float>(w)),
                                                        static_cast<int>(f * static_cast<float>(h)), depthBits);
        if (!renderTexture->Create()) {
            // Drawn at full size rather than into nothing.
            Log::Error("ChangeResolution: no render texture of " + GetResolutionText());
            renderTexture = nullptr;
        }
    }
    if (!renderTexture) {
        if (material) material->SetMainTexture(nullptr);
        if (cam) cam->SetTargetTexture(nullptr);
        if (skyCam) skyCam->SetTargetTexture(nullptr);
        if (quad) quad->SetActive(false);
        return;
    }
    if (material) material->SetMainTexture(renderTexture);
    if (cam) cam->SetTargetTexture(renderTexture);
    if (skyCam) skyCam->SetTargetTexture(renderTexture);
    if (quad) {
        quad->SetActive(true);
        Transform* t = quad->transform();
        const float z = t->localScale().z;
        t->SetLocalScale(Vector3{static_cast<float>(w) * quadHeight / static_cast<float>(h), quadHeight, z});
    }
}

std::string ChangeResolution::GetResolutionText() {
    int w = MUI_Screen::width(), h = MUI_Screen::height();
    // In a scene without this component (the main menu's settings, also after leaving the
    // sea) or before a value was applied the size is the slider's.
    const float v = instance && resolution >= 0 ? resolution : MUI_data::GetFloat(eSlider::resolution);
    if (v < 1) {
        const float f = Scale(v);
        w = static_cast<int>(static_cast<float>(w) * f);
        h = static_cast<int>(static_cast<float>(h) * f);
    }
    return std::to_string(w) + "x" + std::to_string(h);
}
