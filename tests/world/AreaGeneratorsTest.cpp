// The area generators: the island of a mission place is the same on every visit, reefs by
// area only after day 10, a search that finds no water lays no reef and moves no start
// point onto the player's, and a base's start points land in open water at their radii.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "world/IslandGenerator.h"
#include "world/Location_GenerateBase.h"
#include "world/Location_GenerateIsland.h"
#include "world/PalmGenerator.h"
#include "world/Reef.h"

namespace {

// The cases build an area in an empty scene, run a few frames, and then look at what the
// generators left there: vertices, palms, reefs or moved start points. Land is a box collider laid
// around the origin, and its size decides whether a search can find water. The engine, the reefs
// and the player's area and day are shared state, so Reset runs around each test and also between
// the steps of a test that counts reefs twice. The player's values and the land have to be in
// place before the area is made.
class AreaGeneratorsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        Reef::ResetForTests();
        PlayerWrite(Player::area) = 0;
        PlayerWrite(Player::day) = 0;
    }
    // Two physics steps and a frame, and some more.
    static void Settle() {
        // Six frames of 0.05 s make 0.3 s of game time.
        for (int i = 0; i < 6; ++i) Engine::Get().RunFrame(0.05f);
    }
    // The box is centred on the origin and takes full edge lengths, so the land reaches from -half
    // to half in x and z: Block(150) ends at 150.
    static GameObject* Block(float half) {
        GameObject* go = GameObject::Create("Land");
        go->AddComponent<BoxCollider>()->SetSize(Vector3{2 * half, 100, 2 * half});
        return go;
    }
    // Counts the reefs of the whole scene, so those of an earlier area count too unless Reset ran
    // in between.
    static size_t Reefs() { return GameObject::FindObjectsOfType<Reef>().size(); }
    static GameObject* MakeIslandArea() {
        GameObject* area = GameObject::Create("Area");
        area->AddComponent<Location_GenerateIsland>();
        return area;
    }
};

TEST_F(AreaGeneratorsTest, AMissionPlaceHasTheSameIslandOnEveryVisit) {
    PlayerWrite(Player::area) = 7;
    GameObject* original = Templates::Get("Area/Area_Mission");
    ASSERT_NE(original, nullptr);
    std::vector<Vector3> first;
    for (int visit = 0; visit < 2; ++visit) {
        // The shared random sequence starts differently on each visit (1000, then 1001), so equal
        // vertices can only come from the area's own seed.
        Random::InitState(1000 + visit);
        GameObject* area = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
        auto* gen = area->transform()->Find("Island")->gameObject()->GetComponent<IslandGenerator>();
        ASSERT_NE(gen, nullptr);
        // No frame has run yet: the island's mesh has to be there as soon as Instantiate returns.
        ASSERT_FALSE(gen->vertices.empty());
        EXPECT_EQ(gen->seed, 7);
        if (visit == 0) first = gen->vertices;
        else EXPECT_EQ(gen->vertices, first);
        // Five frames on, the island's palms cover it.
        for (int i = 0; i < 6; ++i) Engine::Get().RunFrame(0.05f);
        auto* palms = area->transform()->Find("Island/Palms")->gameObject()->GetComponent<PalmGenerator>();
        ASSERT_NE(palms, nullptr);
        EXPECT_TRUE(palms->ready);
        EXPECT_FALSE(palms->palmPos.empty());
        Object::DestroyImmediate(area);
    }
}

TEST_F(AreaGeneratorsTest, ReefsByAreaOnlyAfterDayTen) {
    const struct {
        // The day limit is strict: area 6 has four reefs on day 11 and none on day 10. Areas 4 and
        // 0 have none even on day 40.
        int area, day;
        size_t reefs;
    } rows[] = {{6, 11, 4}, {6, 10, 0}, {4, 40, 0}, {0, 40, 0}, {8, 11, 5}, {14, 11, 3}};
    for (const auto& r : rows) {
        Reset();
        PlayerWrite(Player::area) = r.area;
        PlayerWrite(Player::day) = r.day;
        MakeIslandArea();
        Settle();
        EXPECT_EQ(Reefs(), r.reefs) << "area " << r.area << " day " << r.day;
    }
}

TEST_F(AreaGeneratorsTest, ASearchWithNoWaterLaysNoReef) {
    PlayerWrite(Player::area) = 6;
    PlayerWrite(Player::day) = 20;
    // Land out to 5000 on each side leaves the reef search no water to find.
    Block(5000);
    LogCapture log;
    MakeIslandArea();
    Settle();
    EXPECT_EQ(Reefs(), 0u) << "no reef inside the island";
    // One error for each of the four reefs that area 6 would otherwise get.
    EXPECT_EQ(log.errors, std::vector<std::string>(4, "Trafiony w wyspe"));

    // With water beyond the island the points are found along the four turns of one
    // direction, at least 300 from the search centre.
    Reset();
    // The land's west edge is at x = -400 and the search centre at x = -800, so a point exactly
    // 300 away reaches x = -500 at most, still in water.
    Block(400);
    Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        auto p = Location_GenerateIsland::GetFreeRandomPointAround(Vector3{-800, 0, 0}, 300, 50);
        // The search can come back empty, so the result is tested before it is read.
        ASSERT_TRUE(p);
        EXPECT_GE((*p - Vector3{-800, 0, 0}).magnitude(), 300 - 1e-3);
        EXPECT_FLOAT_EQ(p->y, 0);
    }
}

class BaseTest : public AreaGeneratorsTest {
protected:
    Location_GenerateBase* MakeBase(const Vector3& player, const Vector3& enemy, const Vector3& attack) {
        GameObject* area = GameObject::Create("Base");
        // The area stays inactive until its three points are set, so the base does not start up
        // without them.
        area->SetActive(false);
        auto* base = area->AddComponent<Location_GenerateBase>();
        const auto point = [&](const char* name, const Vector3& at) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetPosition(at);
            go->transform()->SetParent(area->transform(), true);
            return go->transform();
        };
        base->startPlayer = point("StartPlayer", player);
        base->startEnemy = point("StartEnemy", enemy);
        base->startPlayerAttack = point("StartPlayerAttack", attack);
        area->SetActive(true);
        return base;
    }
};

TEST_F(BaseTest, StartPointsMoveToOpenWaterAtTheirRadii) {
    GameObject* land = Block(150);
    land->transform()->SetPosition(Vector3{0, 0, 0});
    // The enemy's and the attack's points both begin at the origin, in the middle of the land, and
    // have to move. The player's start is already in water, 150 off the shore.
    Location_GenerateBase* base = MakeBase(Vector3{0, 0, -300}, Vector3{0, 0, 0}, Vector3{0, 0, 0});
    Settle();
    const Vector3 e = base->startEnemy->position(), a = base->startPlayerAttack->position();
    const Vector3 toEnemy = e - Vector3{0, 0, -300};
    EXPECT_GE(toEnemy.magnitude(), 400 - 1e-2);
    EXPECT_LT(toEnemy.magnitude(), 1200);
    EXPECT_GE(toEnemy.x, 0) << "a base's search never goes west";
    // The attack point is measured from the enemy's new place, not from where the enemy's point
    // began.
    EXPECT_GE((a - e).magnitude(), 200 - 1e-2);
    // Half the land (150) plus a clearance of 100 must be passed on at least one axis: x = 260, z
    // = 0 is clear, x = 200, z = 200 is not.
    EXPECT_TRUE(std::abs(e.x) > 150 + 100 || std::abs(e.z) > 150 + 100) << "clear of the land";
}

TEST_F(BaseTest, NoWaterWithinReachKeepsTheStartPointsInPlace) {
    Block(5000);
    LogCapture log;
    Location_GenerateBase* base = MakeBase(Vector3{0, 0, 0}, Vector3{500, 0, 500}, Vector3{700, 0, 500});
    Settle();
    EXPECT_EQ(base->startEnemy->position(), (Vector3{500, 0, 500})) << "not moved onto the player's start";
    EXPECT_EQ(base->startPlayerAttack->position(), (Vector3{700, 0, 500}));
    // Two searches fail, the enemy's and the attack's, with a warning each.
    EXPECT_EQ(log.warnings.size(), 2u);
    EXPECT_FALSE(Location_GenerateBase::GetFreeRandomPointAround(Vector3::zero, 1200, 100));
}

TEST_F(BaseTest, ACrateLandsOnTheIslandsEdge) {
    Block(100);
    Random::InitState(5);
    const Vector3 p = Location_GenerateBase::GetCrateRandomPointAround(Vector3::zero);
    // On a square outline the larger of |x| and |z| is the half width: (100, 40) and (-70, 100)
    // both give 100. The plain distance would vary from 100 to about 141.
    EXPECT_NEAR(std::max(std::abs(p.x), std::abs(p.z)), 100, 4) << p.x << " " << p.z;
}

}  // namespace
