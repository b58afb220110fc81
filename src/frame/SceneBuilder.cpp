/*
 * Boots the sea scene through one coroutine and turns the game clock and storm strength into
 * lighting. Awake publishes `instance`, and Start launches StartYielded, which sets up the player
 * state, map and mission in order and lights the scene before its first wait. Update then watches
 * the minute and the storm and calls UpdateWeather when either has moved enough. That pass derives
 * the sun angles, samples the day gradients with Evaluate, greys the results with Desaturate and
 * hands them to the light, the Weather statics and the global shader values.
 */
#include "frame/SceneBuilder.h"

#include <cmath>

#include "looks/Cloud.h"
#include "looks/CloudSystem.h"
#include "looks/Latern.h"
#include "looks/RenderCubemap.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "state/Player.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/ShipData.h"
#include "ui/MUI_Fade.h"
#include "ui/ShowHint.h"

void SceneBuilder::Describe(TypeBuilder<SceneBuilder>& type) {
    // The font goes through a setter because content gives its name while the member holds the
    // loaded font.
    type.Field("minDarkenVal", &SceneBuilder::minDarkenVal)
        .Property("loadingFont", &SceneBuilder::SetLoadingFont)
        .Field("skyDome", &SceneBuilder::skyDome)
        .Field("sunHalo", &SceneBuilder::sunHalo)
        .Field("moon", &SceneBuilder::moon)
        .Field("sunLight", &SceneBuilder::sunLight)
        .Field("colorLight", &SceneBuilder::colorLight)
        .Field("colorAmbient", &SceneBuilder::colorAmbient)
        .Field("colorSky", &SceneBuilder::colorSky)
        .Field("colorSkySun", &SceneBuilder::colorSkySun)
        .Field("colorHorizon", &SceneBuilder::colorHorizon)
        .Field("colorHorizonSun", &SceneBuilder::colorHorizonSun)
        .Field("colorClouds", &SceneBuilder::colorClouds)
        .Field("colorWater", &SceneBuilder::colorWater)
        .Field("Map_UI", &SceneBuilder::Map_UI)
        .Field("specular", &SceneBuilder::specular);
}
REGISTER_COMPONENT(SceneBuilder, Component)

namespace {

// The key needs at least four numbers, the first being its time; Evaluate filters out shorter ones
// before calling.
Color KeyColor(const std::vector<float>& key) {
    return Color{key[1], key[2], key[3], key.size() > 4 ? key[4] : 1.0f};
}

Color Mix(const Color& a, const Color& b, float k) {
    return Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace

void SceneBuilder::SetLoadingFont(const std::string& name) { loadingFont = Font::Load(name); }

void SceneBuilder::Awake() {
    instance = this;
    // A time scale left changed by earlier play would otherwise carry over into this scene.
    Time::SetTimeScale(1);

    MUI_Fade::In(3);
    // Reads the hint number stored before this Awake, so it has to run ahead of the assignment
    // below that picks the next one.
    MUI_Fade::text = ShowHint::GetHintText(MUI_Fade::hint);
    MUI_Fade::font = loadingFont;

    // The hint of the next loading screen. The remainder keeps the sign of the sum (C++'s
    // %), so a negative sum gives a negative number, for which there is no hint text.
    MUI_Fade::hint = (Player::area + Player::day + Player::hour) % (ShowHint::maxHintNum + 1);

    if (!ShipData::IsReady()) ShipData::Initiate();
}

void SceneBuilder::Start() { StartCoroutine(StartYielded()); }

Routine SceneBuilder::StartYielded() {
    // Once detached, the dome is no longer carried along when UpdateWeatherInt moves this object
    // to the origin and back.
    if (skyDome) skyDome->transform()->SetParent(nullptr);
    // Every ship of the scene registers with the scene's registry, which sets itself up
    // when the scene is built; without it the questions about ships are answered from
    // whatever an earlier scene left.
    if (!ShipsManager::inst)
        Log::Error("SceneBuilder: the sea scene has no ships registry (an object with a ShipsManager); "
                   "the ships of this scene are not kept as they should be");
    Player::Init();
    // Switching the world map's screen on runs its creation-time set-up (the registry of
    // locations) before the state reads it.
    if (Map_UI) {
        Map_UI->SetActive(true);
        Map_UI->SetActive(false);
    }
    Player::PostMapInit();
    // Lights the scene ahead of the waits, so the frames that pass while the mission is being
    // built already have their colours.
    UpdateWeather();

    co_await NextFrame{};
    co_await NextFrame{};
    if (MultiplayerGame::instance) Player::StartMissionMulti1();
    else Player::StartMission1();

    // The second mission step runs only after two fixed updates and two further frames have passed
    // since the first; shortening these waits changes what it finds ready.
    co_await WaitForFixedUpdate{};
    co_await WaitForFixedUpdate{};
    co_await NextFrame{};
    co_await NextFrame{};
    if (MultiplayerGame::instance) Player::StartMissionMulti2();
    else Player::StartMission2();
    // The scene is built: its sky (the sky's colour behind the clouds) goes into the
    // reflection cube once.
    for (RenderCubemap* cube : GameObject::FindObjectsOfType<RenderCubemap>()) {
        // Relies on UpdateWeather having set this global, so the cube gets the sky colour already
        // greyed by the storm.
        cube->SetBkgColor(Shader::GetGlobalColor("_ColorSky"));
        cube->Trigger(cube->id);
    }
}

void SceneBuilder::GetSunAngles() {
    const int m = Player::hour * 60 + Player::minute;
    sunAngleH = float(m) * 360.0f / 1440.0f;
    // The day maps to a full circle, a quarter degree per minute, and the elevation is a sine that
    // is lowest at midnight. 00:00 gives -35 degrees, 06:00 gives azimuth 90 and elevation 10,
    // 12:00 gives azimuth 180 and elevation 55.
    sunAngleV = std::sin(sunAngleH * Mathf::PI / 180.0f - Mathf::PI / 2) * 45.0f + 10.0f;
}

Color SceneBuilder::Evaluate(const DayGradient& gradient, float t) {
    t = Mathf::Clamp01(t);
    const std::vector<float>* before = nullptr;
    const std::vector<float>* after = nullptr;
    // Keys with fewer than four numbers are not colours and are skipped.
    for (const auto& key : gradient) {
        if (key.size() < 4) continue;
        // Ends with the last key at or before t and the first at or after it, which is why keys
        // must ascend. On an exact hit both point to the same key.
        if (key[0] <= t) before = &key;
        if (key[0] >= t) {
            after = &key;
            break;
        }
    }
    if (!before && !after) return Color{1, 1, 1, 1};
    if (!before) return KeyColor(*after);
    // Past the last key its colour holds. The time comparison also catches the exact hit, where
    // the division below would be by zero.
    if (!after || (*after)[0] <= (*before)[0]) return KeyColor(*before);
    // With keys at 0.25 and 0.75, 09:00 is t = 0.375, so k = 0.125 / 0.5 = 0.25: a quarter of the
    // way to the later key.
    const float k = (t - (*before)[0]) / ((*after)[0] - (*before)[0]);
    return Mix(KeyColor(*before), KeyColor(*after), k);
}

Color SceneBuilder::Desaturate(const Color& c, float val) const {
    if (val < 0.01f) return c;
    // Weighs the channels by perceived brightness and darkens by up to half. White at val 0.5
    // gives grey 0.75 and, blended halfway, 0.875; at val 1 it becomes 0.5.
    float grey = (1.0f - 0.5f * val) * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    // The floor can also brighten: a colour of brightness 0.1 is pulled up towards minDarkenVal in
    // a storm. Alpha stays untouched.
    if (grey < minDarkenVal) grey = minDarkenVal;
    const float k = Mathf::Clamp01(val);
    return Color{c.r + k * (grey - c.r), c.g + k * (grey - c.g), c.b + k * (grey - c.b), c.a};
}

void SceneBuilder::UpdateWeather() {
    if (instance) instance->UpdateWeatherInt();
}

void SceneBuilder::UpdateWeatherInt() {
    lastMinute = Player::minute;
    Transform* self = transform();
    // The object stands at the world origin during the whole pass and is put back by the last
    // statement, so an early return in between would leave it there.
    const Vector3 keptPosition = self->position();
    self->SetPosition(Vector3::zero);

    if (skyDome) skyDome->SetActive(true);
    const float s = CloudSystem::StormIntensity();
    Weather::storm = s;
    // The built-in fog stays off; the fog values go to the shaders through the _Fog globals below.
    RenderSettings::SetFog(false);
    if (specular) {
        if (auto mat = specular->material()) {
            mat->SetInt("_power", 128);
            mat->SetFloat("_wave", 2);
        }
    }

    GetSunAngles();
    if (sunHalo) {
        Transform* h = sunHalo->transform();
        // Starting again from the local origin keeps the 2000-unit move from adding up over
        // repeated updates; the moon is handled the same way.
        h->SetLocalPosition(Vector3::zero);
        h->SetLocalEulerAngles(Vector3{-sunAngleV, sunAngleH, 0});
        h->Translate(Vector3{0, 0, 2000});
    }
    if (moon) {
        Transform* mo = moon->transform();
        mo->SetLocalPosition(Vector3::zero);
        // The pitch reaches zero at a sun elevation of -5, the same point at which the light below
        // changes from sun to moon.
        mo->SetLocalEulerAngles(Vector3{sunAngleV + 5, sunAngleH + 180, 0});
        mo->Translate(Vector3{0, 0, 2000});
    }

    Cloud::sun_ = sunLight.get();
    // The light follows the sun while it is above -5 degrees (04:43 to 19:17 in whole
    // minutes), else the moon, whose azimuth is the sun's + 180.
    if (sunAngleV > -5) {
        if (sunLight && sunHalo) sunLight->SetRotation(sunHalo->transform()->rotation());
    } else {
        if (sunLight && moon) sunLight->SetRotation(moon->transform()->rotation());
        // From here sunAngleH holds the moon's azimuth and may pass 360: 23:00 gives 345 + 180 =
        // 525. It has to follow the placing of the moon, which adds its own 180, and does not
        // accumulate because GetSunAngles starts afresh.
        sunAngleH += 180;
    }
    if (sunLight) sunLight->Rotate(Vector3{0, 180, 0});

    const int m = Player::hour * 60 + Player::minute;
    // 23:59 gives about 0.9993, so t stays below 1 on a 24-hour clock. A key at 1 serves only as
    // the colour to blend towards before midnight.
    const float t = float(m) / 1440.0f;
    const Color L = Evaluate(colorLight, t);
    const Color A = Evaluate(colorAmbient, t);

    const Color ambient = Desaturate(A, s);
    // The gain offsets the storm's darkening: white at s = 1 is greyed to 0.5 and doubled back to
    // 1. Alpha is scaled too.
    RenderSettings::SetAmbientLight(
        Color{(1 + s) * ambient.r, (1 + s) * ambient.g, (1 + s) * ambient.b, (1 + s) * ambient.a});

    // Halving comes before the grey floor. At s = 1 white becomes 0.5, its grey 0.25, and the
    // default floor lifts that to 0.3.
    const Color sun = Desaturate(Color{0.5f * L.r, 0.5f * L.g, 0.5f * L.b, L.a}, s);
    Weather::sunColor = sun;
    Light* light = sunLight ? sunLight->GetComponent<Light>() : nullptr;
    if (light) light->SetColor(sun);
    Shader::SetGlobalColor("_ColorSun", sun);
    const Vector3 sunForward = sunLight ? sunLight->forward() : Vector3::forward;
    Weather::sunDir = sunForward;

    const bool lanterns = Player::hour < 5 || Player::hour >= 20 || Weather::storm > 0.8f;
    const Color horizon = Evaluate(colorHorizon, t);
    const Color horizonSun = Evaluate(colorHorizonSun, t);
    Shader::SetGlobalColor("_ColorSky", Desaturate(Evaluate(colorSky, t), s));
    Shader::SetGlobalColor("_ColorSkySun", Desaturate(Evaluate(colorSkySun, t), s));
    Shader::SetGlobalColor("_ColorWater", Desaturate(Evaluate(colorWater, t), s * 0.5f));
    Shader::SetGlobalColor("_ColorFog", Desaturate(horizon, s));
    Shader::SetGlobalColor("_ColorFogSun", Desaturate(horizonSun, s));
    Shader::SetGlobalColor("_ColorClouds", Desaturate(Evaluate(colorClouds, t), s));
    // The alphas of the two horizon gradients carry fog distances, not opacity. At alpha 1 start
    // and length are 400 and 750 in calm weather, and 160 and 300 in a full storm.
    Shader::SetGlobalFloat("_FogStart", (1 - 0.6f * s) * horizon.a * 400);
    Shader::SetGlobalFloat("_FogLength", (1 - 0.6f * s) * horizonSun.a * 750);
    Shader::SetGlobalFloat("_FogHeight", 100);
    Shader::SetGlobalVector("_SunDir", Vector4{sunForward.x, sunForward.y, sunForward.z, 0});
    Shader::SetGlobalFloat("_Latern", lanterns ? 1.0f : 0.0f);
    Latern::on = lanterns;

    self->SetPosition(keptPosition);
}

void SceneBuilder::Update() {
    // UpdateWeather stores both values compared here. A storm change of 0.1 or less waits for the
    // next change of the minute.
    if (Player::minute != lastMinute || std::fabs(Weather::storm - CloudSystem::StormIntensity()) > 0.1f) {
        UpdateWeather();
        if (ShipControl::instance) ShipControl::instance->UpdateAmmoText();
    }
}

void SceneBuilder::ResetForTests() {
    instance = nullptr;
    sunAngleH = sunAngleV = 0;
}

REGISTER_TEST_RESET(SceneBuilder)
