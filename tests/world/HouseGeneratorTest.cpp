// Houses: the height scale, the floors and roof, doors and balconies as the town asks,
// the order of the facades, a seeded build that repeats and leaves the global sequence
// alone, and a house without its meshes or templates that builds nothing.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/math/Random.h"
#include "support/LogCapture.h"

using namespace town_fixture;

namespace {

class HouseGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        SetMeshes();
    }
    void TearDown() override { TestResets::RunAll(); }
};

TEST_F(HouseGeneratorTest, TheHeightScaleGrowsAtHalfTheWidthsRateFromOne) {
    const struct {
        float scale, scaleH;
    } rows[] = {{1.6f, 1.3f}, {1.3f, 1.15f}, {1, 1}, {0.5f, 1}, {0, 1}};
    for (const auto& r : rows) {
        HouseGenerator* g = MakeHouse();
        g->scale = r.scale;
        g->SetSeed(3);
        EXPECT_FLOAT_EQ(g->scaleH, r.scaleH) << r.scale;
        // The base carries the width scale and the height scale.
        EXPECT_EQ(g->root->transform()->localScale(), (Vector3{r.scale, r.scaleH, r.scale}));
    }
}

TEST_F(HouseGeneratorTest, FloorsRingsAndTheRoof) {
    const struct {
        int floors;
    } rows[] = {{0}, {1}, {3}};
    for (const auto& r : rows) {
        for (int s = 0; s < 20; ++s) {
            HouseGenerator* g = MakeHouse();
            g->scale = 1.6f;
            g->floorMin = g->floorMax = r.floors;
            g->transform()->SetPosition(Vector3{10, 2, 0});
            g->SetSeed(s);
            const auto pieces = Pieces(*g);
            EXPECT_EQ(Count(pieces, "floor"), r.floors);
            ASSERT_EQ(Count(pieces, "roof"), 1);
            const Built& roof = pieces.back();
            EXPECT_NEAR(roof.at.y, 2 + 3.5f * 1.3f + 3 * 1.3f * static_cast<float>(r.floors), 1e-4);
            if (r.floors == 0) {
                EXPECT_LT(roof.mesh, "roof3") << "one of the first three roofs";
            }
        }
    }
}

TEST_F(HouseGeneratorTest, DoorsAndBalconiesAsTheRowWants) {
    int doorsSeen = 0;
    for (int s = 0; s < 30; ++s) {
        HouseGenerator* g = MakeHouse();
        g->side = 15;
        g->floorMin = g->floorMax = 2;
        g->doors = false;
        g->balcony = false;
        g->SetSeed(s);
        const auto pieces = Pieces(*g);
        EXPECT_EQ(Count(pieces, "door"), 0);
        EXPECT_EQ(Count(pieces, "balcony_short") + Count(pieces, "balcony_long"), 0);

        HouseGenerator* d = MakeHouse();
        d->side = 15;
        d->SetSeed(s);
        doorsSeen += Count(Pieces(*d), "door");
        EXPECT_EQ(Count(Pieces(*d), "door"), 4);
    }
    EXPECT_EQ(doorsSeen, 120);
}

TEST_F(HouseGeneratorTest, TheBackComesBeforeTheRightOnTheGroundFloorOnly) {
    HouseGenerator* g = MakeHouse();
    g->side = 6;
    g->scale = 1;
    g->floorMin = g->floorMax = 0;
    g->SetSeed(1);
    const auto pieces = Pieces(*g);
    // Base, back door and window (z = -5), then the right door and its two windows (x = 3.5).
    ASSERT_GE(pieces.size(), 6u);
    EXPECT_FLOAT_EQ(pieces[1].at.z, -5);
    EXPECT_FLOAT_EQ(pieces[2].at.z, -5);
    EXPECT_FLOAT_EQ(pieces[3].at.x, 3.5f);
    EXPECT_FLOAT_EQ(pieces[4].at.z, -3);
    EXPECT_FLOAT_EQ(pieces[5].at.z, 3);
}

TEST_F(HouseGeneratorTest, ASeededBuildRepeatsAndLeavesTheGlobalSequence) {
    Random::InitState(77);
    const Random::State before = Random::GetState();
    HouseGenerator* a = MakeHouse();
    a->side = 15;
    a->SetSeed(12);
    EXPECT_EQ(Random::GetState(), before);
    HouseGenerator* b = MakeHouse();
    b->side = 15;
    b->SetSeed(12);
    EXPECT_EQ(Pieces(*a), Pieces(*b));
    b->NextSeed();
    EXPECT_EQ(b->seed, 13);
}

TEST_F(HouseGeneratorTest, MissingMeshesOrTemplatesBuildNothing) {
    LogCapture log;
    HouseGenerator::roof = Meshes("roof", 2);
    HouseGenerator* g = MakeHouse();
    g->SetSeed(1);
    EXPECT_FALSE(g->root);
    EXPECT_EQ(log.errors.size(), 1u);

    SetMeshes();
    HouseGenerator* h = MakeHouse();
    h->SetSeed(1);
    ASSERT_TRUE(h->root);
    Engine::Get().RunFrame(0.02f);  // the piece templates go at the end of the frame
    const auto first = Pieces(*h);
    h->SetSeed(2);
    EXPECT_EQ(Pieces(*h), first) << "a second build without templates keeps the house";
    EXPECT_EQ(log.errors.size(), 2u);
}

}  // namespace
