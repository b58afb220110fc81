/*
 * Copies the component's colours and fog distances into the ambient light and global shader
 * properties in Start, then swaps the two sea materials if the fallback is wanted. Nothing here
 * runs per frame, so a field changed or a light turned after Start has no effect on what was set.
 * The properties are global, not tied to this object, and this code does not restore them
 * afterwards.
 */
#include "looks/MainMenuSeaSetup.h"

#include "looks/TestShader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace {
constexpr float fogHeight = 100;
}  // namespace

void MainMenuSeaSetup::Describe(TypeBuilder<MainMenuSeaSetup>& type) {
    type.Field("colorLight", &MainMenuSeaSetup::colorLight)
        .Field("colorAmbient", &MainMenuSeaSetup::colorAmbient)
        .Field("colorSky", &MainMenuSeaSetup::colorSky)
        .Field("colorSkySun", &MainMenuSeaSetup::colorSkySun)
        .Field("colorWater", &MainMenuSeaSetup::colorWater)
        .Field("colorHorizon", &MainMenuSeaSetup::colorHorizon)
        .Field("colorHorizonSun", &MainMenuSeaSetup::colorHorizonSun)
        .Field("fogStart", &MainMenuSeaSetup::fogStart)
        .Field("fogEnd", &MainMenuSeaSetup::fogEnd)
        .Field("sunLight", &MainMenuSeaSetup::sunLight)
        .Field("sea", &MainMenuSeaSetup::sea)
        .Field("seaBottom", &MainMenuSeaSetup::seaBottom)
        .Field("matSea_MaliFix", &MainMenuSeaSetup::matSea_MaliFix)
        .Field("matBottom_MaliFix", &MainMenuSeaSetup::matBottom_MaliFix);
}
REGISTER_COMPONENT(MainMenuSeaSetup, Component)

void MainMenuSeaSetup::Start() {
    RenderSettings::SetAmbientLight(colorAmbient);
    Shader::SetGlobalColor("_ColorSun", colorLight);
    Shader::SetGlobalColor("_ColorSky", colorSky);
    Shader::SetGlobalColor("_ColorSkySun", colorSkySun);
    Shader::SetGlobalColor("_ColorWater", colorWater);
    Shader::SetGlobalColor("_ColorFog", colorHorizon);
    Shader::SetGlobalColor("_ColorFogSun", colorHorizonSun);
    Shader::SetGlobalFloat("_FogStart", fogStart);
    // The shaders take a start and a length, not two distances: the defaults 300 and 900 give 600.
    // Keep fogEnd above fogStart so that the length stays positive.
    Shader::SetGlobalFloat("_FogLength", fogEnd - fogStart);
    Shader::SetGlobalFloat("_FogHeight", fogHeight);
    if (sunLight) {
        const Vector3 f = sunLight->transform()->forward();
        // The light's forward axis is sent with w 0, as a direction rather than a point. Without a
        // light, _SunDir keeps whatever value it had.
        Shader::SetGlobalVector("_SunDir", Vector4{f.x, f.y, f.z, 0});
    }
    if (!TestShader::useMaliFix) return;
    if (sea) sea->SetSharedMaterial(matSea_MaliFix);
    if (seaBottom) seaBottom->SetSharedMaterial(matBottom_MaliFix);
    Log::Info("#MainMenuSeaSetup using MaliFix");
}
