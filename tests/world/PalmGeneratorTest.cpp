// Palms over a land: the spacing by graphics quality, the scatter on flat and low ground
// only, the thinning by distance rank, the re-sort distance, the renderer off with no palm
// near, the merged mesh and the floating origin that does not re-sort by itself; the
// camera-facing variant's order, quads and camera moves.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CameraMovement.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "world/PalmGenerator.h"
#include "world/PalmGenerator_noshadow.h"

namespace {

class PalmGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::SetFloat(eSlider::graphicsQuality, 1);
        camera_ = GameObject::Create("Camera");
        CameraMovement::t = camera_->transform();
    }
    void TearDown() override {
        CameraMovement::t = nullptr;
        Engine::Get().ResetForTests();
    }

    // A flat square land of side 2 half at height top, with its palm object below it.
    PalmGenerator* MakeLand(float half, float top) {
        GameObject* land = GameObject::Create("Island");
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices({Vector3{-half, top, -half}, Vector3{half, top, -half}, Vector3{-half, top, half},
                           Vector3{half, top, half}});
        mesh->SetTriangles({0, 2, 1, 1, 2, 3});
        mesh->RecalculateBounds();
        land->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        land->AddComponent<MeshRenderer>();
        auto* box = land->AddComponent<BoxCollider>();
        box->SetSize(Vector3{2 * half, 2, 2 * half});
        box->SetCenter(Vector3{0, top - 1, 0});
        GameObject* palms = GameObject::Create("Palms");
        palms->AddComponent<MeshFilter>();
        palms->AddComponent<MeshRenderer>();
        auto* gen = palms->AddComponent<PalmGenerator>();
        gen->generateOnStart = false;
        palms->transform()->SetParent(land->transform(), false);
        return gen;
    }
    // The camera-facing variant on a flat land of side 2 half at height top, tagged as
    // islands are (or not).
    PalmGenerator_noshadow* MakeFacingLand(float half, float top, bool island = true) {
        PalmGenerator* g = MakeLand(half, top);
        GameObject* palms = g->gameObject();
        GameObject* land = palms->transform()->parent()->gameObject();
        if (island) land->SetTag("Island");
        Object::DestroyImmediate(g);
        return palms->AddComponent<PalmGenerator_noshadow>();
    }
    static bool RendererOn(PalmGenerator* g) { return g->gameObject()->GetComponent<MeshRenderer>()->enabled(); }

    GameObject* camera_ = nullptr;
};

TEST_F(PalmGeneratorTest, TheGridWidensAsTheQualityFalls) {
    const struct {
        float quality, spread;
    } rows[] = {{-0.5f, 35}, {0, 35}, {0.5f, 27.5f}, {1, 20}, {3, 20}};
    for (const auto& r : rows) EXPECT_FLOAT_EQ(PalmGenerator::SpreadFor(r.quality), r.spread) << r.quality;
}

TEST_F(PalmGeneratorTest, DistantRanksAreThinned) {
    const struct {
        int rank;
        bool drawn;
    } rows[] = {{0, true},    {149, true},  {150, true},  {151, true},  {152, false}, {299, false},
                {300, true},  {301, false}, {302, true},  {799, false}, {800, false}, {801, true},
                {1299, true}, {1300, true}, {1301, false}, {1304, false}, {1305, true}};
    for (const auto& r : rows) EXPECT_EQ(PalmGenerator::DrawnAtRank(r.rank), r.drawn) << r.rank;

    // 2000 palms on a line: 150 + 100 + 250 + 167 + 140 drawn (counted by hand per band).
    PalmGenerator* g = MakeLand(10, 0);
    for (int i = 0; i < 2000; ++i) {
        g->palmPos.push_back(Vector3{static_cast<float>(i) * 0.5f, 0, 0});
        g->palmSI.push_back(Vector2{10, 0});
        g->palmNormal.push_back(Vector3::up);
    }
    g->palmShow.assign(2000, false);
    g->Sort();
    EXPECT_FALSE(g->tooFar);
    EXPECT_EQ(g->showNum, 807);
    EXPECT_TRUE(g->palmShow[151]);
    EXPECT_FALSE(g->palmShow[152]);
    g->GenerateMesh();
    const auto& mesh = g->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 8 * 807);
    EXPECT_EQ(mesh->triangles().size(), 12u * 807);
    // The farthest drawn palm comes first: index 1995 at x = 997.5.
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x, 997.5f + 0.1f);
}

TEST_F(PalmGeneratorTest, TheResortDistanceFollowsTheNearestPalm) {
    const struct {
        float nearest, resortSqr;
    } rows[] = {{50, 40000}, {150, 90000}, {300, 122500}};
    for (const auto& r : rows) {
        PalmGenerator* g = MakeLand(10, 0);
        g->palmPos = {Vector3{r.nearest, 0, 0}, Vector3{r.nearest + 400, 0, 0}};
        g->palmSI = {Vector2{10, 0}, Vector2{10, 1}};
        g->palmNormal = {Vector3::up, Vector3::up};
        g->palmShow.assign(2, false);
        g->Sort();
        EXPECT_FLOAT_EQ(g->updateSortDistanceSqr, r.resortSqr) << r.nearest;
        EXPECT_EQ(g->showNum, 2);
        EXPECT_EQ(g->palmSortedIdx[0], 0);
    }
}

TEST_F(PalmGeneratorTest, PalmsCoverFlatLowLandOnly) {
    PalmGenerator* g = MakeLand(300, 10);
    Random::InitState(21);
    const Random::State before = Random::GetState();
    g->Generate();
    EXPECT_EQ(Random::GetState(), before) << "the scatter draws in a block of its own";
    const auto first = g->palmPos;
    g->Generate();
    EXPECT_EQ(g->palmPos, first) << "the same land gets the same palms";
    ASSERT_FALSE(g->palmPos.empty());
    // The grid of spacing 20 over 600 units has at most 29 x 29 points.
    EXPECT_LE(g->palmPos.size(), 29u * 29u);
    EXPECT_EQ(g->palmShow.size(), g->palmPos.size());
    for (size_t i = 0; i < g->palmPos.size(); ++i) {
        EXPECT_NEAR(g->palmPos[i].y, 10, 1e-3);
        EXPECT_LE(std::abs(g->palmPos[i].x), 300);
        EXPECT_GE(g->palmSI[i].x, 13);
        EXPECT_LE(g->palmSI[i].x, 18);
        EXPECT_LT(g->palmSI[i].y, 5);
    }
    EXPECT_TRUE(RendererOn(g));
    // The generator is back under its land.
    ASSERT_TRUE(g->transform()->parent());
    EXPECT_EQ(g->transform()->parent()->gameObject()->name(), "Island");
    const auto& mesh = g->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 8 * g->showNum);
    // The trunk's right corners carry 0.66 x the scale in red, alpha 1.
    EXPECT_NEAR(mesh->colors()[0].r / 0.66f, g->palmSI[static_cast<size_t>(g->palmSortedIdx.back())].x, 1e-3);
    EXPECT_FLOAT_EQ(mesh->colors()[0].a, 1);
    EXPECT_FLOAT_EQ(mesh->colors()[1].a, 0);
    EXPECT_FLOAT_EQ(mesh->colors()[4].a, 0.5f);

    // Land at height 120 or more, or smaller than the grid spacing, carries none.
    PalmGenerator* high = MakeLand(300, 125);
    high->Generate();
    EXPECT_TRUE(high->palmPos.empty());
    EXPECT_TRUE(high->tooFar);
    EXPECT_FALSE(RendererOn(high));
    PalmGenerator* small = MakeLand(9, 10);
    small->Generate();
    EXPECT_TRUE(small->palmPos.empty());
    EXPECT_FALSE(RendererOn(small));
}

TEST_F(PalmGeneratorTest, AFarCameraTurnsTheRendererOff) {
    PalmGenerator* g = MakeLand(100, 5);
    camera_->transform()->SetPosition(Vector3{3000, 0, 0});
    g->Generate();
    ASSERT_FALSE(g->palmPos.empty());
    EXPECT_TRUE(g->tooFar);
    EXPECT_FALSE(RendererOn(g));
}

TEST_F(PalmGeneratorTest, OnlyTheCameraMoveResorts) {
    PalmGenerator* g = MakeLand(200, 5);
    g->Generate();
    ASSERT_TRUE(g->ready);
    const float resort = std::sqrt(g->updateSortDistanceSqr);
    g->lastSortPos = Vector3::zero;
    const auto mesh = g->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    const unsigned revision = mesh->revision();

    // The floating origin moves land, palms and camera by 300: the sort point moves along.
    g->transform()->parent()->SetPosition(Vector3{300, 0, 0});
    camera_->transform()->SetPosition(Vector3{300, 0, 0});
    Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(mesh->revision(), revision);
    EXPECT_NEAR(g->lastSortPos.x, 300, 1e-3);

    // The camera follows a little, then far.
    camera_->transform()->SetPosition(Vector3{300 + resort * 0.9f, 0, 0});
    Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(mesh->revision(), revision);
    camera_->transform()->SetPosition(Vector3{300 + resort * 1.1f, 0, 0});
    Engine::Get().RunFrame(0.25f);
    EXPECT_NE(mesh->revision(), revision);
    EXPECT_NEAR(g->lastSortPos.x, 300 + resort * 1.1f, 1e-2);
}

TEST_F(PalmGeneratorTest, FacingPalmsStandFarthestFirstAndTurnWithTheCamera) {
    camera_->transform()->SetPosition(Vector3{0, 20, -400});
    PalmGenerator_noshadow* g = MakeFacingLand(100, 10);
    g->Generate();
    ASSERT_GT(g->palmPos.size(), 10u);
    EXPECT_EQ(g->transform()->parent(), nullptr) << "it stays detached";
    for (size_t i = 0; i + 1 < g->palmPos.size(); ++i) EXPECT_GE(g->palmDist[i], g->palmDist[i + 1]) << i;
    for (size_t i = 0; i < g->palmPos.size(); ++i) {
        EXPECT_NEAR(g->palmPos[i].y, 10, 1e-3);
        EXPECT_GE(g->palmSI[i].x, 8);
        EXPECT_LE(g->palmSI[i].x, 17);
        EXPECT_LT(g->palmSI[i].y, 6);
    }
    const auto mesh = g->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), static_cast<int>(4 * g->palmPos.size()));
    EXPECT_EQ(mesh->tangents().size(), mesh->vertices().size());
    // Each quad is s tall and 2s/3 wide across the line from the camera it was built for.
    const auto across = [&](size_t k) {
        const Vector3 base = mesh->vertices()[4 * k] - mesh->vertices()[4 * k + 1];
        const Vector3 view = g->palmPos[k] + g->transform()->position() - g->lastCamPos;
        EXPECT_NEAR(base.magnitude(), 2 * g->palmSI[k].x / 3, 1e-3);
        EXPECT_NEAR(mesh->vertices()[4 * k + 2].y - mesh->vertices()[4 * k].y, g->palmSI[k].x, 1e-3);
        return std::abs(Vector3::Dot(base.normalized(), Vector3{view.x, 0, view.z}.normalized()));
    };
    g->lastCamPos = camera_->transform()->position();
    g->GenerateMesh();
    EXPECT_LT(across(0), 1e-3);

    // A camera move of 50 turns the quads without a new sort; one of 150 sorts again.
    g->ready = true;
    g->lastSortPos = g->lastCamPos;
    const std::vector<Vector3> order = g->palmPos;
    camera_->transform()->SetPosition(Vector3{50, 20, -400});
    Engine::Get().RunFrame(0.2f);
    EXPECT_NEAR(g->lastCamPos.x, 50, 1e-3);
    EXPECT_EQ(g->palmPos, order);
    EXPECT_LT(across(0), 1e-3) << "turned to the new camera";
    camera_->transform()->SetPosition(Vector3{0, 20, 400});
    Engine::Get().RunFrame(0.2f);
    EXPECT_NEAR(g->lastSortPos.z, 400, 1e-3);
    EXPECT_NE(g->palmPos, order) << "sorted from the other side";
}

TEST_F(PalmGeneratorTest, FacingPalmsNeedGroundTaggedAsAnIsland) {
    PalmGenerator_noshadow* untagged = MakeFacingLand(100, 10, false);
    untagged->Generate();
    EXPECT_TRUE(untagged->palmPos.empty());
}

}  // namespace
