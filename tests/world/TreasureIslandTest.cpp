// The treasure island: one seed and clue count give one island and leave the global
// sequence alone, every layout's clue row leads from the landing cell to the treasure,
// layout restarts are bounded (the last layout kept with a warning), the sailor walks
// until the cell in front of an obstacle, and the dig pays on the treasure cell only.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "world/CameraFollow.h"
#include "world/IslandSailor.h"
#include "world/TreasureIsland.h"

namespace {

using TI = TreasureIsland;

// The map, its size, the landing and treasure cells and the test seed are static members of
// TreasureIsland, so they outlive the controller. They are reset on both sides of a test, or one
// test's island would still be there in the next.
class TreasureIslandTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        TI::ResetForTests();
    }
    void TearDown() override {
        TI::ResetForTests();
        Engine::Get().ResetForTests();
    }

    static GameObject* Hidden(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // The scene's controller with clue icons and windows, generated as it starts.
    TI* MakeIsland(int seed, int clues) {
        TI::testSeed = seed;
        TI::testNumIcons = clues;
        GameObject* go = GameObject::Create("TreasureIsland");
        // Adding the component to an inactive object holds its start-up back until the icons and
        // windows are filled in. Tests read the map right after this method without running a
        // frame, so the island has to be made within the SetActive(true) call.
        go->SetActive(false);
        auto* t = go->AddComponent<TI>();
        for (int i = 0; i < 11; ++i) t->icon.emplace_back(Hidden("icon"));
        for (int i = 0; i < 4; ++i) t->iconC.emplace_back(Hidden("iconC"));
        t->iconStart = GameObject::Create("IconStart");
        t->iconEnd = GameObject::Create("IconEnd");
        t->windowFound = Hidden("WindowFound");
        t->windowNotFound = Hidden("WindowNotFound");
        go->SetActive(true);
        return t;
    }
    // Whether the clues from index i down to 0 lead from cell to the treasure.
    static bool Solve(const Vector3& cell, const std::vector<int32_t>& clues, int i) {
        if (i < 0) return (cell - TI::end).sqrMagnitude() < 1e-6f;
        // Depth-first search with backtracking: one clue may fit several directions, so each is
        // walked as far as MoveTime says and the remaining clues are tried from there. A walk of
        // no cells, or one that ends with an invalid cell ahead, is not taken. The index falls by
        // one with each call, so the depth is bounded by the number of clues.
        for (const Vector3& d : TI::aDir) {
            const int k = TI::MoveTime(cell, d);
            if (k <= 0) continue;
            const Vector3 next = cell + d * static_cast<float>(k), ahead = next + d;
            if (!TI::IsValid(ahead)) continue;
            // Below directionClue a clue names what the map holds in the cell ahead; from
            // directionClue on it names the direction walked, so directionClue + 2 asks for
            // aDir[2].
            const int32_t clue = clues[static_cast<size_t>(i)];
            const bool match = clue < TI::directionClue ? TI::GetMap(ahead) == clue
                                                         : (d - TI::aDir[clue - TI::directionClue]).sqrMagnitude() < 1e-6f;
            if (match && Solve(next, clues, i - 1)) return true;
        }
        return false;
    }
    static bool Solvable(const std::vector<int32_t>& clues) {
        // Clues are stored in reverse of walking order, and the last one is left out because it
        // describes no walk. Three clues therefore mean two walks, index 1 and then index 0.
        return Solve(TI::start, clues, static_cast<int>(clues.size()) - 2);
    }
};

TEST_F(TreasureIslandTest, OneSeedGivesOneIslandAndTheGlobalSequenceGoesOn) {
    Random::InitState(99);
    const Random::State before = Random::GetState();
    TI* a = MakeIsland(17, 9);
    EXPECT_EQ(Random::GetState(), before);
    // Copies are needed because the second island overwrites these static members.
    const auto map = TI::map;
    const Vector3 start = TI::start, end = TI::end;
    const auto clues = a->clues;
    EXPECT_EQ(a->seed, 17);
    EXPECT_GE(TI::size, 16);
    EXPECT_LE(TI::size, 20);
    EXPECT_EQ(TI::map.size(), static_cast<size_t>(TI::size * TI::size));
    EXPECT_EQ(TI::GetMap(TI::start), TI::start_);
    EXPECT_EQ(TI::GetMap(TI::end), TI::end_);
    // The log's map: one landing and one treasure cell, one mast, a line a row.
    const std::string text = TI::MapText();
    EXPECT_EQ(std::count(text.begin(), text.end(), 'S'), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'E'), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), 'm'), 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), TI::size + 1);
    // The row shows every clue but the mast's.
    EXPECT_EQ(a->iconStart->transform()->childCount(), 8);
    EXPECT_FLOAT_EQ(a->iconEnd->transform()->position().x, 0.75f + 8 - 0.25f);

    Object::DestroyImmediate(a->gameObject());
    TI* b = MakeIsland(17, 9);
    EXPECT_EQ(TI::map, map);
    EXPECT_EQ(TI::start, start);
    EXPECT_EQ(TI::end, end);
    EXPECT_EQ(b->clues, clues);
    // The half size is a whole number: sizes 16 and 17 both give 8, and so an offset of -40.
    EXPECT_FLOAT_EQ(TI::offset.x, -static_cast<float>(TI::size / 2) * 5);
}

TEST_F(TreasureIslandTest, EveryLayoutsCluesLeadToTheTreasure) {
    int directionClues = 0, total = 0;
    // 29 seeds with 3, 8 and 14 clues make 87 islands and 725 clues, enough to hold the share of
    // direction clues between 0.17 and 0.33. The seeds are fixed, so the share is the same on each
    // run.
    for (int seed = 0; seed < 200; seed += 7) {
        for (int n : {3, 8, 14}) {
            TI* t = MakeIsland(seed, n);
            ASSERT_EQ(t->clues.size(), static_cast<size_t>(n));
            EXPECT_EQ(t->clues.back() == TI::mast || t->clues.back() >= TI::directionClue, true);
            EXPECT_TRUE(Solvable(t->clues)) << "seed " << seed << " clues " << n << "\n" << TI::MapText();
            for (int32_t c : t->clues) {
                directionClues += c >= TI::directionClue;
                ++total;
            }
            Object::DestroyImmediate(t->gameObject());
        }
    }
    // One clue in four shows only a direction.
    EXPECT_NEAR(static_cast<double>(directionClues) / total, 0.25, 0.08);
}

TEST_F(TreasureIslandTest, RestartsAreBoundedAndTheLastLayoutIsKept) {
    LogCapture log;
    // Generate is called here without a controller, so the test itself sets the size and the
    // random state.
    TI::size = 16;
    Random::InitState(4);
    std::vector<int32_t> clues;
    // 300 walks never fit on 16 x 16 cells.
    EXPECT_FALSE(TI::Generate(300, clues));
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("keeping"), std::string::npos);
    // With a single clue Solvable would begin at index -1 and only compare the landing cell with
    // the treasure, so at least one walk is required.
    ASSERT_GE(clues.size(), 2u);
    EXPECT_LT(clues.size(), 300u);
    TI::SetMap(TI::start, TI::start_);
    TI::SetMap(TI::end, TI::end_);
    EXPECT_TRUE(Solvable(clues)) << TI::MapText();
}

TEST_F(TreasureIslandTest, TheSailorWalksToTheCellInFrontOfAnObstacle) {
    MakeIsland(3, 5);
    GameObject* go = GameObject::Create("Sailor");
    auto* s = go->AddComponent<IslandSailor>();
    s->arrowTemplate = GameObject::Create("Arrow");
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(0.02f);
    ASSERT_EQ(s->posM, TI::start);
    EXPECT_EQ(s->arrows.size(), 16u);

    // Along each axis the walk goes MoveTime cells, or nowhere when blocked at once.
    for (const Vector3& d : TI::aDir) {
        // Each direction is measured from the landing cell, so the sailor has to be back there
        // before he turns.
        s->Restart();
        s->UpdateDir(d);
        const int k = TI::MoveTime(TI::start, d);
        int shown = 0;
        for (const auto& a : s->arrows) shown += a->activeSelf();
        // The arrows run out at 16: a walk of 18 cells would still show 16, and a blocked
        // direction shows none.
        EXPECT_EQ(shown, std::min(k, 16));
        s->Move(Vector3::zero);
        EXPECT_EQ(s->move, k > 0);
        const Vector3 turned = d.x != 0 ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
        s->UpdateDir(turned);
        EXPECT_EQ(s->dir, k > 0 ? d : turned) << "no turn while walking";
        // At most 400 frames, or 20 seconds of game time, so that a sailor who never arrives fails
        // the test instead of hanging it.
        for (int f = 0; f < 400 && s->move; ++f) Engine::Get().RunFrame(0.05f);
        EXPECT_FALSE(s->move);
        EXPECT_EQ(s->posM, TI::start + d * static_cast<float>(k));
        EXPECT_NEAR((go->transform()->position() - TI::Map2World(s->posM)).magnitude(), 0, 1e-3);
    }
}

TEST_F(TreasureIslandTest, DiggingPaysOnTheTreasureCellOnly) {
    TI* t = MakeIsland(8, 4);
    GameObject* go = GameObject::Create("Sailor");
    auto* s = go->AddComponent<IslandSailor>();
    Engine::Get().RunFrame(0.02f);
    Engine::Get().RunFrame(0.02f);

    // The cell is written after the start-up frames, and no frame runs between this line and Dig,
    // so he digs exactly here, one cell beside the treasure.
    s->posM = TI::end + Vector3{1, 0, 0};
    s->Dig();
    EXPECT_TRUE(t->windowNotFound->activeSelf());
    EXPECT_FALSE(t->windowFound->activeSelf());

    t->windowNotFound->SetActive(false);
    const int gold = Player::gold;
    s->posM = TI::end;
    s->Dig();
    EXPECT_TRUE(t->windowFound->activeSelf());
    EXPECT_GE(t->foundGold, 300);
    EXPECT_LT(t->foundGold, 2500);
    EXPECT_EQ(Player::gold, gold + t->foundGold);
}

TEST_F(TreasureIslandTest, TheCameraSendsTheNearestGridAxis) {
    // The first row is an exact tie between x and z, and z wins; in the second 0.72 against 0.69
    // is enough to choose x. The last two look downwards, yet the answer stays on the ground plane
    // and keeps the sign of the larger part.
    const struct {
        Vector3 forward, right, axis;
    } rows[] = {
        {Vector3{0.7071f, 0, 0.7071f}, Vector3{0.7071f, 0, -0.7071f}, Vector3{0, 0, 1}},
        {Vector3{0.72f, 0, 0.69f}, Vector3{0.69f, 0, -0.72f}, Vector3{1, 0, 0}},
        {Vector3{-0.8f, -0.5f, 0.3f}, Vector3{0.3f, 0, 0.8f}, Vector3{-1, 0, 0}},
        {Vector3{0, -0.6f, -1}, Vector3{-1, 0, 0}, Vector3{0, 0, -1}},
    };
    for (const auto& r : rows) EXPECT_EQ(CameraFollow::AxisFor(r.forward, r.right), r.axis) << r.forward.x;
}

}  // namespace
