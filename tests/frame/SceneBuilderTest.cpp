// The sea scene's builder: its creation, the boot order with its frame and physics-step
// waits, and the time-of-day lighting with the storm.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "frame/SceneBuilder.h"
#include "looks/Cloud.h"
#include "looks/CloudSystem.h"
#include "looks/Latern.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_Fade.h"
#include "ui/ShowHint.h"
#include "world/Location.h"
#include "world/OpenWorld.h"

namespace {

constexpr float eps = 1e-4f;

void ExpectColor(const Color& expected, const Color& actual, const char* what) {
    EXPECT_NEAR(expected.r, actual.r, eps) << what;
    EXPECT_NEAR(expected.g, actual.g, eps) << what;
    EXPECT_NEAR(expected.b, actual.b, eps) << what;
    EXPECT_NEAR(expected.a, actual.a, eps) << what;
}

void ExpectDirection(const Vector3& expected, const Vector3& actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, eps) << what;
    EXPECT_NEAR(expected.y, actual.y, eps) << what;
    EXPECT_NEAR(expected.z, actual.z, eps) << what;
}

// A gradient of one colour all day.
SceneBuilder::DayGradient Flat(const Color& c) { return {{0, c.r, c.g, c.b, c.a}}; }

// What the boot has done by the end of each frame (the probe's LateUpdate runs after the
// frame's routines).
struct FrameRecord {
    int frame = 0;
    long long fixedSteps = 0;
    bool initialized = false;
    bool registry = false;
    bool mapScreenOn = false;
    bool missionCountersCleared = false;
    bool openWorld = false;
    bool fleetPlaced = false;
    // In a match: the player plays the local network party (the second match step).
    bool matchPartySet = false;
};

class BootProbe : public Component {
public:
    void LateUpdate() override {
        // Moving the open world's fleet marker off the origin makes the fleet's start
        // point tell whether the second mission step has run.
        if (OpenWorld::instance)
            if (Transform* marker = OpenWorld::instance->transform()->Find("PLAYER_FLEET"))
                marker->SetPosition(markerPos);
        FrameRecord r;
        r.frame = Time::frameCount();
        r.fixedSteps = Time::fixedStepCount();
        r.initialized = Player::initialized;
        r.registry = Map::locations.has_value() && !Map::locations->empty();
        GameObject* mapUi = SceneBuilder::instance ? SceneBuilder::instance->Map_UI.get() : nullptr;
        r.mapScreenOn = mapUi && mapUi->activeSelf();
        r.missionCountersCleared = Player::missionDamage == 0;
        r.openWorld = static_cast<bool>(OpenWorld::instance);
        r.fleetPlaced = (Player::currSpawnShipsStartPos - markerPos).magnitude() < 1e-3f;
        r.matchPartySet = Player::party == 18;
        records.push_back(r);
    }

    static inline const Vector3 markerPos{0, 0, 123};
    static inline std::vector<FrameRecord> records;
};
REGISTER_COMPONENT(BootProbe, Component)

class SceneBuilderTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ResetLooks();
    }
    void TearDown() override {
        ResetLooks();
        PlayerFixture::TearDown();
    }
    // The looks' statics (the engine itself is reset by the player fixture).
    static void ResetLooks() {
        SceneBuilder::ResetForTests();
        CloudSystem::ResetForTests();
        Weather::ResetForTests();
        OpenWorld::ResetForTests();
        MUI_Fade::ResetForTests();
        Cloud::sun_ = nullptr;
        Latern::on = false;
        Time::SetTimeScale(1);
        BootProbe::records.clear();
    }

    // A builder with its sun halo, moon, light and sky dome, lit by flat gradients; no
    // frame runs, so its boot routine never starts.
    SceneBuilder* MakeBuilder() {
        GameObject* go = GameObject::Create("SceneBuilder");
        auto* sb = go->AddComponent<SceneBuilder>();
        sb->sunHalo = GameObject::Create("SunHalo");
        sb->moon = GameObject::Create("Moon");
        sb->skyDome = GameObject::Create("SkyDome");
        sb->skyDome->SetActive(false);
        GameObject* light = GameObject::Create("SunLight");
        light->AddComponent<Light>();
        sb->sunLight = light->transform();
        GameObject* sea = GameObject::Create("Specular");
        auto* renderer = sea->AddComponent<MeshRenderer>();
        renderer->SetMaterial(std::make_shared<Material>("Sea"));
        sb->specular = renderer;
        sb->colorLight = Flat(light_);
        sb->colorAmbient = Flat(ambient_);
        sb->colorSky = Flat(sky_);
        sb->colorSkySun = Flat(skySun_);
        sb->colorHorizon = Flat(horizon_);
        sb->colorHorizonSun = Flat(horizonSun_);
        sb->colorClouds = Flat(clouds_);
        sb->colorWater = Flat(water_);
        return sb;
    }

    // A storm cloud right above the scene origin, the point the strength is measured from
    // when there is neither a ship nor a camera: strength 1.
    static void MakeStormOverhead() {
        auto* system = GameObject::Create("CloudSystem")->AddComponent<CloudSystem>();
        GameObject* cloudGo = GameObject::Create("Storm");
        cloudGo->transform()->SetPosition(Vector3{0, 400, 0});
        auto* cloud = cloudGo->AddComponent<Cloud>();
        cloud->storm = true;
        system->AddCloud(cloud);
    }

    static void SetClock(int hour, int minute) {
        PlayerWrite(Player::hour) = hour;
        PlayerWrite(Player::minute) = minute;
    }

    const Color light_{0.8f, 0.6f, 0.4f, 1};
    const Color ambient_{0.4f, 0.4f, 0.5f, 1};
    const Color sky_{0.2f, 0.4f, 0.9f, 1};
    const Color skySun_{0.9f, 0.8f, 0.7f, 1};
    const Color horizon_{0.6f, 0.7f, 0.8f, 0.5f};
    const Color horizonSun_{0.9f, 0.9f, 0.8f, 0.8f};
    const Color clouds_{1, 1, 1, 1};
    const Color water_{0.05f, 0.1f, 0.2f, 1};
};

TEST_F(SceneBuilderTest, CreationFadesInOverTheHintAndSetsTheNextHintNumber) {
    struct Case {
        int area, day, hour, hint;
    };
    // The remainder keeps the sign of the sum: a negative sum gives a negative hint.
    for (const Case& c : {Case{235, 10, 13, 24}, Case{38, 0, 0, 38}, Case{39, 0, 0, 0}, Case{-50, 3, 2, -6}}) {
        ResetLooks();
        Time::SetTimeScale(0);
        MUI_Fade::hint = 2;
        PlayerWrite(Player::area) = c.area;
        PlayerWrite(Player::day) = c.day;
        PlayerWrite(Player::hour) = c.hour;
        auto* sb = GameObject::Create("SceneBuilder")->AddComponent<SceneBuilder>();
        EXPECT_EQ(SceneBuilder::instance.get(), sb);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        ASSERT_TRUE(MUI_Fade::instance);
        EXPECT_TRUE(MUI_Fade::instance->fadeIn);
        EXPECT_TRUE(MUI_Fade::instance->fade);
        EXPECT_EQ(MUI_Fade::instance->black, 15);
        EXPECT_EQ(MUI_Fade::instance->duration, 3.0f);
        // The text is the hint of the number before it is moved on.
        EXPECT_EQ(MUI_Fade::text, ShowHint::GetHintText(2));
        EXPECT_EQ(MUI_Fade::hint, c.hint) << c.area << " " << c.day << " " << c.hour;
    }
    EXPECT_EQ(ShowHint::GetHintText(MUI_Fade::hint), "");
}

TEST_F(SceneBuilderTest, DesaturatePullsTowardsTheDarkenedGreyWithAFloor) {
    SceneBuilder* sb = MakeBuilder();
    struct Case {
        Color in;
        float v;
        Color out;
    };
    const Case cases[] = {
        {{0.2f, 0.5f, 0.9f, 0.7f}, 0.009f, {0.2f, 0.5f, 0.9f, 0.7f}},  // below 0.01: unchanged
        {{1, 1, 1, 0.5f}, 1, {0.5f, 0.5f, 0.5f, 0.5f}},                  // grey (1 - 0.5) x 1
        {{0.2f, 0.1f, 0, 1}, 1, {0.3f, 0.3f, 0.3f, 1}},                   // grey 0.0595 raised to 0.3
        {{1, 0, 0, 1}, 0.5f, {0.65f, 0.15f, 0.15f, 1}},                   // grey 0.225 -> 0.3, half way
        {{1, 1, 1, 1}, 2, {0.3f, 0.3f, 0.3f, 1}},                         // k clamped to 1, grey 0 -> 0.3
    };
    for (const Case& c : cases) ExpectColor(c.out, sb->Desaturate(c.in, c.v), "desaturate");
    sb->minDarkenVal = 0.1f;
    ExpectColor({0.1f, 0.1f, 0.1f, 1}, sb->Desaturate({0.2f, 0.1f, 0, 1}, 1), "own floor");
}

TEST_F(SceneBuilderTest, GradientsInterpolateBetweenKeysAndHoldPastTheEnds) {
    const SceneBuilder::DayGradient g = {{0.25f, 0, 0, 0, 0}, {0.75f, 1, 0.5f, 0}};
    ExpectColor({0, 0, 0, 0}, SceneBuilder::Evaluate(g, 0), "before the first key");
    ExpectColor({0.5f, 0.25f, 0, 0.5f}, SceneBuilder::Evaluate(g, 0.5f), "half way, alpha 1 when left out");
    ExpectColor({1, 0.5f, 0, 1}, SceneBuilder::Evaluate(g, 1), "after the last key");
    ExpectColor({1, 1, 1, 1}, SceneBuilder::Evaluate({}, 0.3f), "no keys");
}

TEST_F(SceneBuilderTest, SunAnglesFollowTheClock) {
    struct Case {
        int hour, minute;
        float h, v;
    };
    for (const Case& c : {Case{0, 0, 0, -35}, Case{6, 0, 90, 10}, Case{12, 0, 180, 55}, Case{18, 0, 270, 10}}) {
        SetClock(c.hour, c.minute);
        SceneBuilder::GetSunAngles();
        EXPECT_NEAR(SceneBuilder::sunAngleH, c.h, eps) << c.hour;
        EXPECT_NEAR(SceneBuilder::sunAngleV, c.v, eps) << c.hour;
    }
}

TEST_F(SceneBuilderTest, CalmWeatherLeavesTheGradientColours) {
    SceneBuilder* sb = MakeBuilder();
    sb->transform()->SetPosition(Vector3{5, 6, 7});
    SetClock(12, 0);
    SceneBuilder::UpdateWeather();

    EXPECT_EQ(Weather::storm, 0.0f);
    EXPECT_TRUE(sb->skyDome->activeSelf());
    EXPECT_FALSE(RenderSettings::fog());
    ExpectColor(ambient_, RenderSettings::ambientLight(), "ambient");
    const Color sun{0.4f, 0.3f, 0.2f, 1};
    ExpectColor(sun, Weather::sunColor, "sun colour");
    ExpectColor(sun, sb->sunLight->GetComponent<Light>()->color(), "light colour");
    ExpectColor(sun, Shader::GetGlobalColor("_ColorSun"), "_ColorSun");
    ExpectColor(sky_, Shader::GetGlobalColor("_ColorSky"), "_ColorSky");
    ExpectColor(skySun_, Shader::GetGlobalColor("_ColorSkySun"), "_ColorSkySun");
    ExpectColor(water_, Shader::GetGlobalColor("_ColorWater"), "_ColorWater");
    ExpectColor(horizon_, Shader::GetGlobalColor("_ColorFog"), "_ColorFog");
    ExpectColor(horizonSun_, Shader::GetGlobalColor("_ColorFogSun"), "_ColorFogSun");
    ExpectColor(clouds_, Shader::GetGlobalColor("_ColorClouds"), "_ColorClouds");
    EXPECT_NEAR(Shader::GetGlobalFloat("_FogStart"), 0.5f * 400, eps);
    EXPECT_NEAR(Shader::GetGlobalFloat("_FogLength"), 0.8f * 750, eps);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 100.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_Latern"), 0.0f);
    auto mat = sb->specular->material();
    EXPECT_EQ(mat->GetInt("_power"), 128);
    EXPECT_EQ(mat->GetFloat("_wave"), 2.0f);
    // The builder's own object is back where it was.
    ExpectDirection({5, 6, 7}, sb->transform()->position(), "builder position");
    EXPECT_EQ(sb->lastMinute, 0);
}

TEST_F(SceneBuilderTest, FullStormDarkensEveryColourAndShortensTheFog) {
    SceneBuilder* sb = MakeBuilder();
    MakeStormOverhead();
    ASSERT_NEAR(CloudSystem::StormIntensity(), 1.0f, eps);
    SetClock(12, 0);
    SceneBuilder::UpdateWeather();

    EXPECT_NEAR(Weather::storm, 1.0f, eps);
    // Ambient grey 0.5 x (0.12 + 0.236 + 0.055) = 0.2055, raised to 0.3, then doubled.
    ExpectColor({0.6f, 0.6f, 0.6f, 2}, RenderSettings::ambientLight(), "ambient");
    // Sun: grey of (0.4, 0.3, 0.2) is 0.5 x 0.319, raised to 0.3.
    ExpectColor({0.3f, 0.3f, 0.3f, 1}, Weather::sunColor, "sun colour");
    ExpectColor(sb->Desaturate(sky_, 1), Shader::GetGlobalColor("_ColorSky"), "_ColorSky");
    // White clouds keep a grey above the floor: 0.5.
    ExpectColor({0.5f, 0.5f, 0.5f, 1}, Shader::GetGlobalColor("_ColorClouds"), "_ColorClouds");
    // The water takes half the storm.
    ExpectColor(sb->Desaturate(water_, 0.5f), Shader::GetGlobalColor("_ColorWater"), "_ColorWater");
    EXPECT_NEAR(Shader::GetGlobalFloat("_FogStart"), 0.4f * 0.5f * 400, eps);
    EXPECT_NEAR(Shader::GetGlobalFloat("_FogLength"), 0.4f * 0.8f * 750, eps);
    // Lanterns burn at noon in a strong storm.
    EXPECT_TRUE(Latern::on);
    EXPECT_EQ(Shader::GetGlobalFloat("_Latern"), 1.0f);
}

TEST_F(SceneBuilderTest, LanternsBurnAtNightOnly) {
    MakeBuilder();
    struct Case {
        int hour, minute;
        bool lit;
    };
    for (const Case& c : {Case{4, 59, true}, Case{5, 0, false}, Case{19, 59, false}, Case{20, 0, true}}) {
        SetClock(c.hour, c.minute);
        SceneBuilder::UpdateWeather();
        EXPECT_EQ(Latern::on, c.lit) << c.hour << ":" << c.minute;
        EXPECT_EQ(Shader::GetGlobalFloat("_Latern"), c.lit ? 1.0f : 0.0f) << c.hour << ":" << c.minute;
    }
}

TEST_F(SceneBuilderTest, LightFollowsTheMoonUntil0443) {
    SceneBuilder* sb = MakeBuilder();
    Transform* light = sb->sunLight.get();

    SetClock(4, 42);
    SceneBuilder::UpdateWeather();
    EXPECT_NEAR(SceneBuilder::sunAngleH, 282 * 0.25f + 180, eps);
    // The light takes the moon's rotation turned half round: it shines from the moon.
    ExpectDirection(-sb->moon->transform()->forward(), light->forward(), "moonlight");
    ExpectDirection(light->forward(), Weather::sunDir, "sunDir at 04:42");
    EXPECT_EQ(Cloud::sun_.get(), light);

    SetClock(4, 43);
    SceneBuilder::UpdateWeather();
    EXPECT_NEAR(SceneBuilder::sunAngleH, 283 * 0.25f, eps);
    ExpectDirection(-sb->sunHalo->transform()->forward(), light->forward(), "sunlight");
    const Vector4 dir = Shader::GetGlobalVector("_SunDir");
    ExpectDirection(light->forward(), Vector3{dir.x, dir.y, dir.z}, "_SunDir");
    EXPECT_EQ(dir.w, 0.0f);
    // Halo and moon stand 2000 units out along their own forward axes.
    ExpectDirection(sb->sunHalo->transform()->forward() * 2000, sb->sunHalo->transform()->position(), "halo");
    ExpectDirection(sb->moon->transform()->forward() * 2000, sb->moon->transform()->position(), "moon");
}

TEST_F(SceneBuilderTest, EachFrameRelightsOnANewMinuteOrAStormChange) {
    SceneBuilder* sb = MakeBuilder();
    SetClock(12, 0);
    SceneBuilder::UpdateWeather();
    // Frame 1 would also start the boot routine; keep it out of this test.
    sb->Update();
    Shader::SetGlobalFloat("_FogHeight", 0);
    sb->Update();
    EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 0.0f) << "nothing changed: no update";

    PlayerWrite(Player::minute) = 1;
    sb->Update();
    EXPECT_EQ(sb->lastMinute, 1);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 100.0f);

    Shader::SetGlobalFloat("_FogHeight", 0);
    MakeStormOverhead();
    sb->Update();
    EXPECT_NEAR(Weather::storm, 1.0f, eps);
    EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 100.0f);
}

// Runs the real "sea" scene frame by frame with short frames, so that physics steps come
// only every third frame or so: the record shows each boot step's frame.
class SeaBootTest : public SceneBuilderTest {
protected:
    std::vector<FrameRecord> RunBoot(int frames, float dt) {
        EXPECT_TRUE(Engine::Get().LoadSceneNow("sea"));
        GameObject::Create("Probe")->AddComponent<BootProbe>();
        PlayerWrite(Player::missionDamage) = 7;
        for (int i = 0; i < frames; ++i) Engine::Get().RunFrame(dt);
        return BootProbe::records;
    }

    static std::optional<size_t> First(const std::vector<FrameRecord>& r, bool FrameRecord::*what) {
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].*what) return i;
        return std::nullopt;
    }
};

TEST_F(SeaBootTest, SceneLoadsWithItsObjects) {
    LogCapture log;
    ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_TRUE(SceneBuilder::instance);
    ASSERT_TRUE(Map::locations.has_value());
    EXPECT_GE(Map::locations->size(), 8u);
    Location* start = Map::GetLocation(235);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Pos(), Player::mapPos) << "a new game starts at the start location";
    EXPECT_NE(GameObject::Find("HUD"), nullptr);
    EXPECT_NE(GameObject::Find("ShipControl"), nullptr);
    // The fade's hint text is drawn in the builder's loading font.
    EXPECT_NE(SceneBuilder::instance->loadingFont, nullptr);
    EXPECT_EQ(MUI_Fade::font, SceneBuilder::instance->loadingFont);
    // The sky dome leaves the builder at the boot.
    EXPECT_EQ(SceneBuilder::instance->skyDome->transform()->parent(), nullptr);
}

TEST_F(SeaBootTest, BootStepsRunInOrderWithTheirWaits) {
    const auto r = RunBoot(30, 0.007f);
    ASSERT_EQ(r.size(), 30u);
    // Frame 1: the state, the registry (map screen on and off again) and the lighting.
    EXPECT_TRUE(r[0].initialized);
    EXPECT_TRUE(r[0].registry);
    EXPECT_FALSE(r[0].mapScreenOn);
    EXPECT_FALSE(r[0].missionCountersCleared);

    // Two frames later the first mission step.
    const auto mission1 = First(r, &FrameRecord::missionCountersCleared);
    ASSERT_TRUE(mission1);
    EXPECT_EQ(*mission1, 2u);
    EXPECT_TRUE(r[*mission1].openWorld);
    EXPECT_FALSE(r[*mission1 - 1].openWorld);

    // The second step waits for two physics steps after the first one, then two frames.
    const long long stepsAtMission1 = r[*mission1].fixedSteps;
    size_t secondStep = *mission1 + 1;
    while (secondStep < r.size() && r[secondStep].fixedSteps < stepsAtMission1 + 2) ++secondStep;
    ASSERT_LT(secondStep + 2, r.size());
    const auto mission2 = First(r, &FrameRecord::fleetPlaced);
    ASSERT_TRUE(mission2);
    EXPECT_EQ(*mission2, secondStep + 2);
    EXPECT_GT(*mission2, *mission1 + 4) << "the physics steps must hold the second step back";
}

TEST_F(SeaBootTest, MatchTakesTheMatchStepsWithTheSameWaits) {
    GameObject* match = GameObject::Create("MultiplayerGame");
    auto* game = match->AddComponent<MultiplayerGame>();
    Object::DontDestroyOnLoad(match);
    auto local = std::make_shared<MultiplayerPlayer>();
    local->networkNum = 0;
    local->party = 18;
    game->players.push_back(local);
    game->localPlayerNum = 0;

    const auto r = RunBoot(30, 0.007f);
    const auto mission1 = First(r, &FrameRecord::missionCountersCleared);
    ASSERT_TRUE(mission1);
    EXPECT_EQ(*mission1, 2u);
    // The match's first step builds no open world.
    EXPECT_FALSE(r.back().openWorld);

    const long long stepsAtMission1 = r[*mission1].fixedSteps;
    size_t secondStep = *mission1 + 1;
    while (secondStep < r.size() && r[secondStep].fixedSteps < stepsAtMission1 + 2) ++secondStep;
    const auto mission2 = First(r, &FrameRecord::matchPartySet);
    ASSERT_TRUE(mission2);
    EXPECT_EQ(*mission2, secondStep + 2);
}

}  // namespace
