// Towns: the size and piece tables, the same town from the same area with the global
// sequence untouched, the church never in a size-1 town, the third row's floors, and a
// town of one block or with missing pieces that neither indexes with -1 nor crashes.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/math/Random.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

using namespace town_fixture;

namespace {

// A full reset comes first, then the meshes, the quality and area 12, so that these settings are
// the last word before a test body runs. A test that needs another area writes it before making
// its town, and TearDown puts the area back to 0.
class TownGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        SetMeshes();
        // The child counts expected below hold at this quality: size 4 keeps its 8 pieces, while
        // the piece table shows 0.95 turning 8 into 9 and 0.2 turning it into 6.
        MUI_data::SetFloat(eSlider::graphicsQuality, 0.5f);
        PlayerWrite(Player::area) = 12;
    }
    void TearDown() override {
        PlayerWrite(Player::area) = 0;
        Engine::Get().ResetForTests();
    }
    static int Named(const TownGenerator& t, const GameObject* container, const std::string& prefix) {
        int n = 0;
        for (int i = 0; i < container->transform()->childCount(); ++i)
            if (container->transform()->GetChild(i)->gameObject()->name().rfind(prefix, 0) == 0) ++n;
        (void)t;
        return n;
    }
    struct HouseRecord {
        Vector3 at;
        float scale;
        int side;
        std::vector<Built> pieces;
        bool operator==(const HouseRecord&) const = default;
    };
    // Keeps the order of t.houses, so two towns compare equal only if their houses also come in
    // the same order. The scale is compared without tolerance.
    static std::vector<HouseRecord> Houses(const TownGenerator& t) {
        std::vector<HouseRecord> out;
        for (const auto& h : t.houses) {
            const auto* g = h->GetComponent<HouseGenerator>();
            out.push_back({h->transform()->position(), g->scale, g->side, Pieces(*g)});
        }
        return out;
    }
};

TEST_F(TownGeneratorTest, SizeAndPieceTables) {
    // Size 2 stands here twice because the area counts too: area 4 gives five pieces and one wall
    // row, area 7 gives four pieces, two wall rows and a third row. Size 0 yields floors of -1 and
    // no pieces.
    const struct {
        int size, area;
        TownGenerator::SizeRow row;
    } sizes[] = {{1, 4, {0, 0, 3, 1, false}}, {2, 4, {0, 1, 5, 1, false}}, {2, 7, {0, 1, 4, 2, true}},
                 {3, 7, {0, 2, 6, 2, true}},  {4, 8, {1, 3, 8, 2, true}},  {0, 8, {-1, -1, 0, 0, false}}};
    for (const auto& r : sizes) {
        const auto row = TownGenerator::SizeTable(r.size, r.area);
        EXPECT_EQ(row.floorMin, r.row.floorMin) << r.size;
        EXPECT_EQ(row.floorMax, r.row.floorMax) << r.size;
        EXPECT_EQ(row.pieces, r.row.pieces) << r.size;
        EXPECT_EQ(row.wallRows, r.row.wallRows) << r.size;
        EXPECT_EQ(row.thirdRow, r.row.thirdRow) << r.size;
    }
    const struct {
        int c;
        float quality;
        int count;
    } pieces[] = {{3, 0.2f, 3}, {8, 0.95f, 9}, {8, 0.2f, 6}, {6, 0.5f, 6}, {6, 0.9f, 6}, {6, 0.3f, 6}};
    for (const auto& r : pieces) EXPECT_EQ(TownGenerator::PieceCount(r.c, r.quality), r.count) << r.c << " " << r.quality;
}

TEST_F(TownGeneratorTest, TheSameAreaGivesTheSameTownAndTheGlobalSequenceGoesOn) {
    Random::InitState(5);
    const Random::State before = Random::GetState();
    TownGenerator* a = MakeTown(3);
    a->seed = 12;
    a->Init();
    EXPECT_EQ(Random::GetState(), before);
    TownGenerator* b = MakeTown(3);
    b->seed = 12;
    b->Init();
    // Two empty lists would compare equal, so the town must have houses before the comparison
    // means anything.
    ASSERT_FALSE(a->houses.empty());
    EXPECT_EQ(Houses(*a), Houses(*b));
    // Each house scale lies in the town's range.
    for (const auto& h : Houses(*a)) {
        EXPECT_GE(h.scale, 1.3f);
        EXPECT_LE(h.scale, 1.6f);
    }
    // Waterfront, two end pieces and two wall rows of six.
    EXPECT_EQ(a->rootW->transform()->childCount(), 6 + 2 + 2 * 6);
    EXPECT_EQ(a->rootW->transform()->parent(), a->transform());
    // Half of six widths of 30 is 90, so rootW is expected at -140 and rootB at -145.
    EXPECT_FLOAT_EQ(a->rootW->transform()->localPosition().x, -30 * 6 / 2.0f - 50);
    EXPECT_FLOAT_EQ(a->rootB->transform()->localPosition().x, -30 * 6 / 2.0f - 55);
    EXPECT_EQ(a->flag->transform()->localPosition(), (Vector3{0, 25, 13}));

    TownGenerator* c = MakeTown(3);
    c->seed = 13;
    c->Init();
    EXPECT_NE(Houses(*a), Houses(*c));
}

TEST_F(TownGeneratorTest, WallRowsByParityAndNoChurchInTheSmallestTown) {
    // The sums read waterfront + end pieces + walls. Size 2 in area 12 has one wall row of 5,
    // which makes 12; in area 13 it has two rows of 4, which makes 14.
    const struct {
        int size, area, waterfrontAndWalls, churches;
    } rows[] = {{2, 12, 5 + 2 + 5, 1}, {2, 13, 4 + 2 + 8, 1}, {1, 12, 3 + 2 + 3, 0}, {4, 12, 8 + 2 + 16, 1}};
    for (const auto& r : rows) {
        PlayerWrite(Player::area) = r.area;
        TownGenerator* t = MakeTown(r.size);
        t->seed = r.area;
        t->Init();
        EXPECT_EQ(t->rootW->transform()->childCount(), r.waterfrontAndWalls) << r.size << "/" << r.area;
        EXPECT_EQ(Named(*t, t->rootB.get(), "church"), r.churches) << r.size << "/" << r.area;
    }
}

TEST_F(TownGeneratorTest, TheThirdRowRaisesTheFloorsBeforeTheClamp) {
    TownGenerator* t = MakeTown(4);
    t->seed = 12;
    t->Init();
    // Stays false if no house lacks doors; the checks on the raised floors would then never have
    // run.
    bool thirdRowSeen = false;
    for (const auto& h : t->houses) {
        const auto* g = h->GetComponent<HouseGenerator>();
        if (!g->doors) {  // the third row has neither doors nor balconies
            thirdRowSeen = true;
            EXPECT_FALSE(g->balcony);
            // One more than the 1 and 3 of the size table, which the houses with balconies keep.
            EXPECT_EQ(g->floorMin, 2);
            EXPECT_EQ(g->floorMax, 4);
        } else if (g->balcony) {
            EXPECT_EQ(g->floorMin, 1);
            EXPECT_EQ(g->floorMax, 3);
        }
    }
    EXPECT_TRUE(thirdRowSeen);
}

TEST_F(TownGeneratorTest, OneBlockOrMissingPiecesNeitherIndexWithMinusOneNorCrash) {
    // Narrow pieces: one block in the first row, whose church pick asks for R(-1).
    TownGenerator* t = MakeTown(3);
    t->bankSize = 10;
    t->seed = 12;
    t->Init();
    // A negative bound gives 0 instead of a negative number, so a pick written as R(count - 1)
    // does not turn into index -1.
    EXPECT_EQ(t->R(-1), 0);
    EXPECT_EQ(t->R(-5), 0);
    EXPECT_EQ(Named(*t, t->rootB.get(), "church"), 0) << "the one block stays houses";
    EXPECT_FALSE(t->houses.empty());

    LogCapture log;
    TownGenerator* bare = MakeTown(3, 0);
    bare->wall.clear();
    bare->side.clear();
    bare->seed = 12;
    bare->Init();
    // A complete size 3 town in area 12 has 20 children here. Without wall and side pieces the 2
    // ends and 12 wall parts drop out, and the lack must be logged as an error.
    EXPECT_EQ(bare->rootW->transform()->childCount(), 6) << "only the waterfront";
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
