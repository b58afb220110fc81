// The sea by graphics quality (materials, glint and meshes at the tier edges, the
// fallback twins), the wave mesh's tiles and its dip around a tile change, and the sea
// bottom's height under the spyglass.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "looks/Quality.h"
#include "looks/SeaBottom.h"
#include "looks/SeaMove.h"
#include "looks/TestShader.h"
#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Color32.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CameraMovement.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {

// Runs the sea's components in a bare engine scene and reads the outcome off the objects: a test
// sets the quality slider, the storm or the followed town, runs frames, then looks at names,
// scales and positions. That input is static state, so SetUp runs the resets first and initialises
// MUI_data before the slider is written. Tests that change the storm or the town also put them
// back. MakeSea wires one Quality to objects whose meshes and materials are told apart by name.
class SeaQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
    }
    void TearDown() override {
        // One test stops the clock; with the scale left at 0 the next test's frames would pass no
        // time.
        Time::SetTimeScale(1);
        Engine::Get().ResetForTests();
    }
    static std::shared_ptr<Material> Named(const char* name) {
        auto m = std::make_shared<Material>("Galeborn/Sea");
        m->SetName(name);
        return m;
    }
    static std::shared_ptr<Mesh> MeshNamed(const char* name) {
        auto m = std::make_shared<Mesh>();
        m->SetName(name);
        return m;
    }
    Quality* MakeSea() {
        GameObject* go = GameObject::Create("Sea");
        sea = GameObject::Create("Water");
        sea->AddComponent<MeshFilter>();
        sea->AddComponent<MeshRenderer>();
        glint = GameObject::Create("Specular");
        bottom = GameObject::Create("Bottom");
        bottom->AddComponent<MeshRenderer>();
        q = go->AddComponent<Quality>();
        q->sea = sea;
        q->seaSpecular = glint;
        q->seaBottom = bottom;
        q->seaMeshLo = MeshNamed("lo");
        q->seaMeshHi = MeshNamed("hi");
        q->seaMatLo = Named("matLo");
        q->seaMatHi = Named("matHi");
        q->seaMatLo_MaliFix = Named("matLoFix");
        q->seaMatHi_MaliFix = Named("matHiFix");
        q->seaBottom_MaliFix = Named("bottomFix");
        return q;
    }
    // Needs a frame first: MakeSea leaves the renderer without a material and the filter without a
    // mesh, and these two follow the pointer unchecked.
    std::string MaterialName() const { return sea->GetComponent<MeshRenderer>()->sharedMaterial()->name(); }
    std::string MeshName() const { return sea->GetComponent<MeshFilter>()->sharedMesh()->name(); }
    static void Frame(float dt = 0.02f) { Engine::Get().RunFrame(dt); }

    GameObject *sea = nullptr, *glint = nullptr, *bottom = nullptr;
    Quality* q = nullptr;
};

TEST_F(SeaQualityTest, TheSliderPicksMaterialGlintAndMeshByTier) {
    struct Case {
        float quality;
        const char* material;
        bool glint;
        const char* mesh;
        bool waves;
    };
    // An edge belongs to the tier below it: 0.5 still gives matLo and 0.51 matHi, 0.8 still the lo
    // mesh and 0.81 the hi one with waves. The last row drops from the top tier to 0.3 on the same
    // Quality, so glint, mesh and waves must also be taken back.
    const Case cases[] = {
        {0.0f, "matLo", false, "lo", false}, {0.5f, "matLo", false, "lo", false},
        {0.51f, "matHi", true, "lo", false}, {0.8f, "matHi", true, "lo", false},
        {0.81f, "matHi", true, "hi", true},  {0.3f, "matLo", false, "lo", false},
    };
    MakeSea();
    for (const Case& c : cases) {
        MUI_data::SetFloat(eSlider::graphicsQuality, c.quality);
        Frame();
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(MaterialName(), c.material);
        EXPECT_EQ(glint->activeSelf(), c.glint);
        EXPECT_EQ(MeshName(), c.mesh);
        EXPECT_EQ(Quality::WaterWaves(), c.waves);
    }
}

TEST_F(SeaQualityTest, TheProbesFallbackUsesTheTwinMaterialsAndTheBottomsOwn) {
    EXPECT_TRUE(TestShader::IsBlack(0.02f, 0.03f, 0.04f));
    EXPECT_FALSE(TestShader::IsBlack(0.05f, 0.05f, 0.01f));
    TestShader::useMaliFix = true;
    MUI_data::SetFloat(eSlider::graphicsQuality, 0.2f);
    MakeSea();
    Frame();
    EXPECT_EQ(MaterialName(), "matLoFix");
    EXPECT_EQ(bottom->GetComponent<MeshRenderer>()->sharedMaterial()->name(), "bottomFix");
    MUI_data::SetFloat(eSlider::graphicsQuality, 0.9f);
    Frame();
    EXPECT_EQ(MaterialName(), "matHiFix");
}

TEST(SeaMoveTiles, ACoordinateRoundsHalfAwayFromZeroToItsTile) {
    struct Case {
        float x;
        int tile;
    };
    // x / 50 decides: 24.9 gives 0.498 and tile 0, 25 gives 0.5 and tile 1. The row -25 is the
    // telling one: -0.5 must become -1, where adding a half and rounding down would give 0.
    for (const Case c : {Case{-25, -1}, Case{24.9f, 0}, Case{25, 1}, Case{-24.9f, 0}, Case{74.9f, 1}, Case{75, 2},
                         Case{0, 0}}) {
        EXPECT_EQ(SeaMove::Tile(c.x, 50), c.tile) << c.x;
    }
}

TEST_F(SeaQualityTest, TheWavesDipJumpToTheTargetsTileAndRiseAgain) {
    MUI_data::SetFloat(eSlider::graphicsQuality, 1);
    MakeSea();
    GameObject* target = GameObject::Create("Town");
    target->transform()->SetPosition({120, 0, -30});
    CameraMovement::town = target->transform();
    SeaMove* waves = GameObject::Create("Waves")->AddComponent<SeaMove>();
    Frame(0.1f);
    EXPECT_EQ(waves->jump, 1);
    EXPECT_EQ(waves->X, 2);
    EXPECT_EQ(waves->Z, -1);
    // About 0.7 s down to 30 %, then the jump.
    int frames = 0;
    while (waves->jump == 1 && frames < 20) {
        Frame(0.1f);
        ++frames;
    }
    // Steps of 0.1 do not add up exactly in floats, so the bottom may be reached one frame late;
    // hence 7 or 8.
    EXPECT_GE(frames, 7);
    EXPECT_LE(frames, 8);
    EXPECT_EQ(waves->jump, 2);
    EXPECT_FLOAT_EQ(waves->yMul, 0.3f);
    EXPECT_EQ(waves->myX, 2);
    // The move happens at the bottom of the dip, where the waves are lowest. z is the bare tile,
    // -1 * 50 = -50, while x has the waves' own offset on top of 2 * 50 = 100.
    EXPECT_NEAR(waves->transform()->position().z, -50, 1e-4f);
    EXPECT_NEAR(waves->transform()->position().x, waves->offsetX + 100, 1e-4f);
    // Rising from 0.3 to 1 at 0.1 a frame takes 7 frames; the eighth leaves room for rounding, and
    // yMul must not go beyond 1.
    for (int i = 0; i < 8; ++i) Frame(0.1f);
    EXPECT_EQ(waves->jump, 0);
    EXPECT_FLOAT_EQ(waves->yMul, 1);
    CameraMovement::town = nullptr;
}

TEST_F(SeaQualityTest, StormSwellsTheWavesAndAStoppedClockHoldsThem) {
    MUI_data::SetFloat(eSlider::graphicsQuality, 1);
    MakeSea();
    SeaMove* waves = GameObject::Create("Waves")->AddComponent<SeaMove>();
    Weather::storm = 0;
    Frame(0.02f);
    // The height swings with time by a factor between 3 / 7 and 5 / 7, and time moves on between
    // the two frames. Dividing it out leaves the part the storm changes, and the divisor cannot be
    // zero.
    const float calm = waves->transform()->localScale().y / ((std::sin(waves->time) + 4) / 7);
    Weather::storm = 1;
    Frame(0.02f);
    const Vector3 s = waves->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 6);
    EXPECT_NEAR(s.y / ((std::sin(waves->time) + 4) / 7), 6 * calm, 1e-4f);
    Weather::storm = 0;

    // Time stopped: no animation and no tile change finishes.
    GameObject* target = GameObject::Create("Town");
    target->transform()->SetPosition({500, 0, 0});
    CameraMovement::town = target->transform();
    Frame(0.1f);
    ASSERT_EQ(waves->jump, 1);
    Time::SetTimeScale(0);
    const float t = waves->time, y = waves->yMul;
    // These 2 s would be enough for a whole dip, about 0.7 s down and 0.7 s up, if the clock ran.
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    EXPECT_EQ(waves->time, t);
    EXPECT_EQ(waves->yMul, y);
    EXPECT_EQ(waves->jump, 1);
    CameraMovement::town = nullptr;
}

TEST_F(SeaQualityTest, TheBottomStaysDeepInAStormWhenTheSpyglassOpens) {
    GameObject* go = GameObject::Create("Bottom");
    go->AddComponent<SeaBottom>();
    go->transform()->SetPosition({0, -4, 0});
    Weather::storm = 0;
    SeaBottom::UpdateY(-0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, -0.5f);
    SeaBottom::UpdateY(-4);
    EXPECT_FLOAT_EQ(go->transform()->position().y, -4);
    Weather::storm = 0.3f;
    // The request that raised the bottom in calm weather leaves it at -4 here: a storm of 0.3 is
    // enough.
    SeaBottom::UpdateY(-0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, -4);
    Weather::storm = 0;
}

// The probe draws its camera once into its target, reads the texel (5, 5) back and takes
// the fallback only for a black one; with nothing to read (headless) the verdict stands.
// Either way its object goes.
TEST_F(SeaQualityTest, TheGraphicsProbeReadsItsTargetBackOnceAndRemovesItself) {
    struct Case {
        bool canRead;
        Color32 texel;
        bool before, fallback;
    };
    // Both readable rows start from the opposite verdict, so a probe that changes nothing fails
    // them. Divided by 255, 5, 8, 10 is about 0.02, 0.03, 0.04 and black; 13, 13, 3 is about 0.05,
    // 0.05, 0.01 and not.
    for (const Case c : {Case{true, {5, 8, 10, 255}, false, true}, Case{true, {13, 13, 3, 255}, true, false},
                         Case{false, {}, false, false}, Case{false, {}, true, true}}) {
        TestShader::useMaliFix = c.before;
        int renders = 0;
        Camera::SetTargetRenderer([&](Camera& camera) {
            ++renders;
            EXPECT_EQ(camera.targetTexture()->width(), TestShader::size);
        });
        if (c.canRead)
            RenderTexture::SetPixelReader([&](RenderTexture* target, int, int, int w, int h, std::vector<Color32>& out) {
                EXPECT_EQ(target, RenderTexture::active().get());
                // White everywhere but at the probed texel: a read from another place would not be
                // black and would fail the first row.
                out.assign(size_t(w) * size_t(h), Color32{255, 255, 255, 255});
                out[size_t(TestShader::texel) * size_t(w) + size_t(TestShader::texel)] = c.texel;
                return true;
            });
        GameObject* probe = GameObject::Create("Probe");
        probe->AddComponent<Camera>();
        probe->AddComponent<TestShader>();
        Engine::Get().RunFrame(0.02f);
        Engine::Get().RunFrame(0.02f);
        EXPECT_EQ(renders, 1);
        EXPECT_EQ(TestShader::useMaliFix, c.fallback) << int(c.texel.r);
        EXPECT_EQ(GameObject::Find("Probe"), nullptr);
        EXPECT_EQ(RenderTexture::active(), nullptr);
        // Both callbacks hold references to this round's locals, so they must go before the round
        // ends; the rows without a reader also rely on the earlier one being cleared.
        Camera::SetTargetRenderer(nullptr);
        RenderTexture::SetPixelReader(nullptr);
    }
}

}  // namespace
