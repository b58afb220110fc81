/*
 * Renders its camera once into a small target, copies that into a texture and sets the shared
 * useMaliFix flag from one texel. All of it happens inside Start, after which the object is
 * destroyed; the flag is static and so outlives it.
 */
#include "looks/TestShader.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

REGISTER_COMPONENT(TestShader, Component)
REGISTER_TEST_RESET(TestShader)

void TestShader::Start() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        Log::Error("#TestShader: no probe camera on " + gameObject()->name());
        Destroy(gameObject());
        return;
    }
    // The probe draws only when asked.
    camera->SetEnabled(false);
    auto target = std::make_shared<RenderTexture>(size, size, 0, RenderTextureFormat::ARGB32);
    target->SetFilterMode(FilterMode::Bilinear);
    target->SetWrapMode(TextureWrapMode::Repeat);
    target->Create();
    camera->SetTargetTexture(target);
    camera->Render();
    // ReadPixels takes its data from the active render target, so the probe's target is made
    // active for the copy and the previous one is put back whether or not the read succeeds.
    const std::shared_ptr<RenderTexture> previous = RenderTexture::active();
    RenderTexture::SetActive(target);
    auto copy = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
    const bool read = copy->ReadPixels(Rect{0, 0, float(size), float(size)}, 0, 0);
    RenderTexture::SetActive(previous);
    camera->SetTargetTexture(nullptr);
    if (read) {
        copy->Apply();
        const Color c = copy->GetPixel(texel, texel);
        // Alpha takes no part. Three channels of 0.03 sum to 0.09 and count as black; three of
        // 0.05 sum to 0.15 and do not.
        useMaliFix = IsBlack(c.r, c.g, c.b);
        char text[64];
        std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
        Log::Info(std::string("#TestShader color=") + text + " useMaliFix=" + (useMaliFix ? "True" : "False"));
    } else {
        Log::Info(std::string("#TestShader nothing drawn to read back useMaliFix=") + (useMaliFix ? "True" : "False"));
    }
    target->Release();
    Destroy(gameObject());
}
