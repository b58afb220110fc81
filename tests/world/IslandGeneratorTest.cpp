// Island terrain from seeds: the same seed gives the same island vertex for vertex and
// leaves the global random sequence where it was; the kinds of island draw their
// parameters as the rules say; the mesh goes to the holder and the collider.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/math/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture2D.h"
#include "support/LogCapture.h"
#include "world/IslandGenerator.h"
#include "world/Tangent.h"

namespace {

// A round hill in the red channel, a ridge in green: land in the middle, sea at the edges.
std::shared_ptr<Texture2D> HillMap() {
    // Float texels keep the slopes smooth, where 8-bit channels would cut them into steps.
    auto t = std::make_shared<Texture2D>(32, 32, TextureFormat::RGBAFloat, false);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) {
            const float dx = (x - 15.5f) / 16, dy = (y - 15.5f) / 16;
            // Red reaches 0 at a distance of 1 / 1.3, about 0.77, from the centre. The outermost
            // texels lie at 0.97 or more, so the whole edge of the map is sea in this channel,
            // while the four middle texels reach about 0.94.
            const float r = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 1.3f);
            t->SetPixel(x, y, Color(r, std::max(0.0f, 1 - std::fabs(dx) * 2), 0.5f * r, 0.25f));
        }
    return t;
}

// The reset runs on both sides of each test, so that neither objects nor random state from a
// neighbouring test can reach it.
class IslandGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { TestResets::RunAll(); }
    void TearDown() override { TestResets::RunAll(); }

    // Each island gets a heightmap of its own with equal contents, so two islands can differ only
    // by their seed and settings. Without the holder there is no MeshFilter, but the collider is
    // still there.
    IslandGenerator* MakeIsland(bool withHolder = true) {
        GameObject* go = GameObject::Create("Island");
        if (withHolder) go->AddComponent<MeshFilter>();
        go->AddComponent<MeshCollider>();
        auto* g = go->AddComponent<IslandGenerator>();
        g->tmpTex = std::make_shared<Texture2D>(64, 64, TextureFormat::RGBAFloat, false);
        g->hmap = HillMap();
        return g;
    }
};

TEST_F(IslandGeneratorTest, TheSameSeedGivesTheSameIslandAndTheRandomSequenceContinues) {
    Random::InitState(777);
    // This is the second value after seeding with 777. The sequence is then rewound and one value
    // drawn, so the build falls between the first and second draws and must not use up any of
    // them.
    const float expectedNext = [] {
        Random::InitState(777);
        Random::value();
        return Random::value();
    }();
    Random::InitState(777);
    Random::value();

    IslandGenerator* a = MakeIsland();
    // The first island is driven by messages and the second by direct calls; their equality also
    // shows that both ways lead to the same build. The seed must be set before InitRandom.
    a->SendMessage("SetSeed", 42);
    a->SendMessage("InitRandom");
    EXPECT_EQ(Random::value(), expectedNext) << "the seeded block restores the global state";

    Random::InitState(5);  // whatever ran before does not matter
    IslandGenerator* b = MakeIsland();
    b->SetSeed(42);
    b->InitRandom();
    ASSERT_FALSE(a->vertices.empty());
    EXPECT_EQ(a->vertices, b->vertices);
    EXPECT_EQ(a->triangles, b->triangles);

    IslandGenerator* c = MakeIsland();
    c->SetSeed(43);
    c->InitRandom();
    EXPECT_NE(a->vertices, c->vertices);
}

TEST_F(IslandGeneratorTest, AnOrdinaryIslandDrawsItsSizeAndCellsFromIt) {
    for (int seed : {1, 2, 3, 500, -7}) {
        SCOPED_TRACE(seed);
        IslandGenerator* g = MakeIsland();
        g->SetSeed(seed);
        g->InitRandom();
        EXPECT_GE(g->sizeX, 800);
        EXPECT_LT(g->sizeX, 2000);
        EXPECT_EQ(g->sizeX, std::floor(g->sizeX)) << "a whole number";
        // The slack of 0.01 covers float rounding at the ends of the range.
        EXPECT_GE(g->sizeZ, g->sizeX * 0.8f - 0.01f);
        EXPECT_LE(g->sizeZ, g->sizeX * 1.3f + 0.01f);
        // The product is taken in double and then floored: a size of 1250 gives 87.5 and so 87
        // cells. In float a product close to a whole number could land on its other side.
        EXPECT_EQ(g->segmentX, static_cast<int>(std::floor(static_cast<double>(g->sizeX) * 0.07)));
        EXPECT_EQ(g->segmentZ, static_cast<int>(std::floor(static_cast<double>(g->sizeZ) * 0.07)));
        EXPECT_EQ(g->smooth, 1);
        // Four positive weights may not add up to more than 2: 0.6 each, 2.4 in all, would fail. A
        // set with a weight of zero or less is exempt, whatever its sum.
        EXPECT_FALSE(g->scaleR > 0 && g->scaleG > 0 && g->scaleB > 0 && g->scaleA > 0 &&
                     g->scaleR + g->scaleG + g->scaleB + g->scaleA > 2.0001f);
        // A row of cells has one more point than cells, so 87 cells need 88 points.
        EXPECT_EQ(static_cast<int>(g->vertices.size()), (g->segmentX + 1) * (g->segmentZ + 1));
    }
}

TEST_F(IslandGeneratorTest, CannibalAndTownIslandsKeepTheirFixedParameters) {
    for (int seed : {0, 17, -3}) {
        IslandGenerator* g = MakeIsland();
        g->cannibals = true;
        g->SetSeed(seed);
        g->InitRandom();
        EXPECT_EQ(g->sizeX, 1200);
        EXPECT_EQ(g->sizeZ, 1200);
        // The same 0.07 cells per unit as on ordinary islands: 1200 * 0.07 = 84.
        EXPECT_EQ(g->segmentX, 84);
        EXPECT_EQ(g->segmentZ, 84);
        EXPECT_EQ(g->scaleR, 0.175f);
        EXPECT_EQ(g->scale, 200);
    }
    // Town: row seed mod 9 of the weights table; a negative seed keeps the configured ones.
    IslandGenerator* t = MakeIsland();
    t->town = true;
    t->segmentX = t->segmentZ = 12;
    t->sizeX = t->sizeZ = 600;
    // The parts go to scaleG, scaleB, scaleA and scale in that order. scaleR and smooth are not in
    // the message.
    t->SendMessage("SetGBAS", Vector4(0.3f, 0.4f, 0.5f, 50));
    t->SetSeed(-4);
    t->InitRandom();
    EXPECT_EQ(t->scaleG, 0.3f);
    EXPECT_EQ(t->scaleB, 0.4f);
    EXPECT_EQ(t->scaleA, 0.5f);
    EXPECT_EQ(t->scale, 50);
    EXPECT_EQ(t->scaleR, 0.2f);
    EXPECT_EQ(t->smooth, 0.7f);
    EXPECT_EQ(t->segmentX, 12) << "sizes and segments keep their configured values";
    // The same island is built again, so the table row must replace the weights that the message
    // left.
    t->SetSeed(16);  // 16 mod 9 = 7: (0.7, -1, 1)
    t->InitRandom();
    EXPECT_EQ(t->scaleG, 0.7f);
    EXPECT_EQ(t->scaleB, -1);
    EXPECT_EQ(t->scaleA, 1);
}

TEST_F(IslandGeneratorTest, ChangeSeedStepsToTheNextVariantEachTime) {
    IslandGenerator* g = MakeIsland();
    std::shared_ptr<Texture2D> other = HillMap();
    g->SendMessage("SetHMap", MessageArg(other));
    EXPECT_EQ(g->hmap, other);
    g->changeSeed = true;
    // The step comes before the build, so seed 10 itself is never built: the first call builds 11
    // and the second 12.
    g->SetSeed(10);
    g->InitRandom();
    EXPECT_EQ(g->seed, 11);
    // A copy, because the next build replaces the vertices.
    const auto first = g->vertices;
    g->InitRandom();
    EXPECT_EQ(g->seed, 12);
    IslandGenerator* same = MakeIsland();
    same->SetSeed(12);
    same->InitRandom();
    // The stepped island equals a fresh one of seed 12, so nothing of the earlier build remains in
    // it.
    EXPECT_EQ(g->vertices, same->vertices);
    EXPECT_NE(first, g->vertices);
}

TEST_F(IslandGeneratorTest, TheGridHasSeaBordersJitteredPointsAndLandTriangles) {
    IslandGenerator* g = MakeIsland();
    g->segmentX = g->segmentZ = 20;
    g->sizeX = g->sizeZ = 400;
    g->scale = 30;
    g->createTangent = true;
    g->gameObject()->AddComponent<Tangent>();
    // Init is called without InitRandom, so the sizes, segments and scale set above are the ones
    // used.
    g->Init();
    ASSERT_EQ(g->vertices.size(), 21u * 21u);
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) {
            // Points are stored in rows of 21 along x, so i moves by 1 and j by 21. The middle
            // point (10, 10) is number 220.
            const Vector3& v = g->vertices[static_cast<std::size_t>(i + j * 21)];
            if (i == 0 || j == 0 || i == 20 || j == 20) {
                EXPECT_EQ(v.y, 0) << i << "," << j;
            }
            // Grid point (i, j) of 20-unit cells, moved by at most 0.2 of a cell.
            EXPECT_NEAR(v.x, -200 + 20 * i, 4.0001f);
            EXPECT_NEAR(v.z, -200 + 20 * j, 4.0001f);
        }
    const float middle = g->vertices[10 + 10 * 21].y;
    EXPECT_GT(middle, 15) << "the hill's top";
    ASSERT_FALSE(g->triangles.empty());
    // 20 * 20 cells of two triangles with three indices each give at most 2400.
    EXPECT_LT(g->triangles.size(), 20u * 20u * 6u) << "the sea corners give none";
    for (std::size_t k = 0; k < g->triangles.size(); k += 3) {
        // One corner above 0.1 is enough to keep a triangle, so those on the shore still reach
        // down to the sea and close the coast.
        const bool land = g->vertices[static_cast<std::size_t>(g->triangles[k])].y > 0.1f ||
                          g->vertices[static_cast<std::size_t>(g->triangles[k + 1])].y > 0.1f ||
                          g->vertices[static_cast<std::size_t>(g->triangles[k + 2])].y > 0.1f;
        EXPECT_TRUE(land);
    }
    auto* filter = g->GetComponent<MeshFilter>();
    ASSERT_EQ(filter->sharedMesh(), g->mesh);
    EXPECT_EQ(g->mesh->tangents().size(), g->vertices.size());
    EXPECT_EQ(g->GetComponent<MeshCollider>()->sharedMesh(), g->mesh);

    // The collider stands where the land is: a ray from above the hill meets it.
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 500, 0), Vector3(0, -1, 0), hit, 1000));
    // The middle point may be moved by up to 4 units in x and z, so the ray can meet the slope
    // beside it; the tolerance allows for that.
    EXPECT_NEAR(hit.point.y, middle, 6);
}

TEST_F(IslandGeneratorTest, WavesLiftEveryVertexAndNeedNoHeightmap) {
    IslandGenerator* g = MakeIsland();
    g->hmap.reset();
    g->waves = true;
    g->scale = 2;
    g->Init();
    ASSERT_FALSE(g->vertices.empty());
    // The zero border of ordinary terrain does not apply to waves: even edge points stay at 1 or
    // more, above the 0.1 that keeps a triangle.
    for (const Vector3& v : g->vertices) EXPECT_GE(v.y, 1);
    EXPECT_EQ(g->triangles.size(), 10u * 10u * 6u) << "all above the sea";
    EXPECT_FALSE(g->tmpTex->hasUnappliedChanges());
}

TEST_F(IslandGeneratorTest, MissingHolderOrTexturesAreLogged) {
    IslandGenerator* g = MakeIsland(false);
    // The capture starts after the island is made, so only errors from Init are counted.
    LogCapture log;
    g->Init();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "MeshFilter not found!");
    EXPECT_EQ(g->GetComponent<MeshCollider>()->sharedMesh(), g->mesh) << "the collider still takes it";

    IslandGenerator* bare = MakeIsland();
    bare->hmap.reset();
    LogCapture log2;
    bare->Init();
    EXPECT_EQ(log2.errors.size(), 1u);
    // Without a heightmap and with waves left off, Init stops before it makes any points, although
    // tmpTex is present.
    EXPECT_TRUE(bare->vertices.empty());
}

}  // namespace
