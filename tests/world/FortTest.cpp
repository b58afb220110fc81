// Tests of the town fort: whole hit points as hits truncate them, a gun knocked out per
// hit, the one destruction with its smoke, the target question of the radar, the seeded
// place beside the town and the HUD's fort bar.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ships/CannonFort.h"
#include "support/BroadsideFixture.h"
#include "platform/log/Log.h"
#include "support/PlayerWrite.h"
#include "world/Fort.h"
#include "world/FortGenerator.h"
#include "world/Fort_Info.h"

namespace {

// The destruction report names the area by number, so the text searched for in the log sink below
// must change together with this value.
constexpr int townId = 104;
constexpr int townParty = 1;

class FortTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddLocation(townId, true, townParty);
        PlayerWrite(Player::area) = townId;
        // The player's fleet lies at anchor, so the guns of these tests never fire.
        PlayerWrite(Player::anchored) = true;
    }

    // A fort of the given guns looking along +x, past its start (1 s).
    static Fort* MakeFort(int guns, float maxHP = 200) {
        // The object and its children are built in full before any time runs, so the fort's start
        // finds its guns, pivot and smoke in place.
        GameObject* go = GameObject::Create("Fort");
        // A quarter turn about y takes the forward axis from +z to +x. The smoke test reads this
        // heading back as 90.
        go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        GameObject* pivot = GameObject::Create("ExplPivot");
        pivot->transform()->SetParent(go->transform(), false);
        pivot->AddComponent<MeshRenderer>();
        for (int i = 0; i < guns; ++i) {
            GameObject* g = GameObject::Create("Gun" + std::to_string(i));
            g->transform()->SetParent(go->transform(), false);
            g->AddComponent<CannonFort>();
        }
        GameObject* smoke = GameObject::Create("Smoke");
        auto* fort = go->AddComponent<Fort>();
        fort->maxHP = maxHP;
        fort->explPivot = pivot;
        fort->smoke = smoke;
        // The 0.1 s beyond the start is margin; before the start the hit points and the gun list
        // are not ready to be checked.
        Seconds(1.1f);
        return fort;
    }
    static int Guns(const Fort* f) {
        int n = 0;
        // A destroyed gun leaves its slot in the list with a handle that tests false, so the
        // standing guns are counted here and not taken from size().
        for (const auto& g : f->cannons) n += g ? 1 : 0;
        return n;
    }
};

TEST_F(FortTest, HitPointsAreWholeAndEachHitThatLeavesItStandingKnocksOutAGun) {
    // 200.9 tells truncation from rounding, which would give 201.
    Fort* fort = MakeFort(1, 200.9f);
    EXPECT_EQ(Fort::instance.get(), fort);
    EXPECT_EQ(fort->HP, 200) << "the full points truncated";
    EXPECT_EQ(fort->cannons.size(), 1u) << "the guns among the descendants";
    EXPECT_FALSE(fort->explPivot->GetComponent<MeshRenderer>()->enabled()) << "the pivot is not drawn";

    fort->Hit(0.5f);
    // A destroyed gun goes at the end of the frame, so one frame must pass before its handle reads
    // as empty.
    Frames(1);
    EXPECT_EQ(fort->HP, 199) << "199.5 truncated";
    EXPECT_EQ(Guns(fort), 0) << "the one gun is hit";
    EXPECT_TRUE(fort->IsAlive());
    // The share divides the whole points left by the untruncated maximum, so even an unhurt fort
    // of 200.9 stands slightly below 1: 200 / 200.9.
    EXPECT_FLOAT_EQ(fort->GetHPp(), 199 / 200.9f);

    // The message finds the method by its name at run time, so renaming Hit would still compile
    // and show up only here.
    fort->gameObject()->SendMessage("Hit", 10.0f);
    EXPECT_EQ(fort->HP, 189) << "a mortar shell's message; a pick on a gun already gone still damages the fort";
}

TEST_F(FortTest, TheFortIsDestroyedOnceWithItsGunsAndLeavesRisingSmoke) {
    Fort* fort = MakeFort(4);
    ASSERT_EQ(Guns(fort), 4);
    int reports = 0;
    // The sink holds a reference to the local counter and must be removed before the test returns.
    // Only EXPECT checks stand between adding and removing it, since a failed ASSERT would return
    // early and leave the reference dangling.
    const int sink = Log::AddSink([&reports](Log::Level, std::string_view line) {
        if (line.find("Fort: the fort of area 104 is destroyed") != std::string_view::npos) ++reports;
    });
    // 200 - 150 leaves 50. The fort still stands, so this large hit costs one gun, just as a small
    // one does.
    fort->Hit(150);
    Frames(1);
    EXPECT_EQ(fort->HP, 50);
    EXPECT_EQ(Guns(fort), 3);
    // Exactly the points that are left: reaching 0 already counts as destroyed, with no need to go
    // below it.
    fort->Hit(50);
    Frames(1);
    EXPECT_FALSE(fort->IsAlive());
    EXPECT_EQ(fort->HP, 0);
    EXPECT_EQ(Guns(fort), 0) << "every remaining gun goes";
    fort->Hit(1);
    // A negative hit would raise the points to 100 if the fort still subtracted after its fall.
    fort->Hit(-100);
    EXPECT_EQ(fort->HP, 0) << "hits after the destruction do nothing";
    Log::RemoveSink(sink);
    EXPECT_EQ(reports, 1) << "the destruction is reported once";

    EXPECT_EQ(GameObject::Find("Smoke(Clone)"), nullptr) << "the smoke comes 1 s later";
    Seconds(1.1f);
    GameObject* smoke = GameObject::Find("Smoke(Clone)");
    ASSERT_NE(smoke, nullptr);
    const Vector3 e = smoke->transform()->eulerAngles();
    // 270 is -90 brought into the range 0 to 360, which points the forward axis straight up. At
    // this pitch yaw and roll turn about the same axis, so the next check relies on the whole turn
    // being reported in y.
    EXPECT_NEAR(e.x, 270, 1e-3f);
    EXPECT_NEAR(e.y, 90, 1e-3f) << "the fort's heading";
}

TEST_F(FortTest, TheFortTargetsThePlayerOnlyOutsideHisTownsAndWithAPlace) {
    Fort* fort = MakeFort(0);
    EXPECT_FALSE(fort->IsTargetingPlayerAsEnemy()) << "no ship";
    Ship* mine = SetOut(0, 2000, 0);
    mine->manifest->flag = 0;
    EXPECT_TRUE(fort->IsTargetingPlayerAsEnemy()) << "no range test";
    // A fresh, empty list, so that the town pushed next is the only one in it.
    PlayerWrite(Player::towns).emplace();
    PlayerWrite(Player::towns)->push_back(townId);
    EXPECT_FALSE(fort->IsTargetingPlayerAsEnemy()) << "the player's own town";
    // Each case undoes the one before, so that a single condition differs from the case that gave
    // true.
    PlayerWrite(Player::towns)->clear();
    PlayerWrite(Player::area) = 555;
    EXPECT_FALSE(fort->IsTargetingPlayerAsEnemy()) << "an area without a place";
    PlayerWrite(Player::area) = townId;
    mine->SetParty(townParty + 1);
    EXPECT_FALSE(fort->IsTargetingPlayerAsEnemy()) << "only the player's ships count";
}

TEST_F(FortTest, TheFortOfAnAreaStandsInTheSamePlaceAtEveryVisit) {
    auto place = [](int area) {
        PlayerWrite(Player::area) = area;
        GameObject* go = GameObject::Create("Fort");
        auto* gen = go->AddComponent<FortGenerator>();
        Random::InitState(99);
        // Taken after seeding and compared after Init: a draw that leaked would shift every later
        // random event of the game.
        const Random::State before = Random::GetState();
        gen->Init();
        EXPECT_EQ(Random::GetState(), before) << "the draws leave the global sequence alone";
        const Vector3 p = go->transform()->localPosition();
        const float yaw = go->transform()->localEulerAngles().y;
        // No frame runs in this test, so an ordinary destroy would leave all the forts standing
        // until its end.
        Object::DestroyImmediate(go);
        return std::pair{p, yaw};
    };
    const auto [p7, yaw7] = place(7);
    const auto [again, yawAgain] = place(7);
    EXPECT_EQ(p7, again);
    EXPECT_FLOAT_EQ(yaw7, yawAgain);
    bool mirrored = false, plain = false;
    // The areas are fixed, so the check for both sides gives the same result on every run. The
    // distance in x is tested without its sign because the side varies.
    for (int area = 100; area < 140; ++area) {
        const auto [p, yaw] = place(area);
        EXPECT_GE(std::abs(p.x), 300);
        EXPECT_LE(std::abs(p.x), 500);
        EXPECT_GE(p.y, -8);
        EXPECT_LE(p.y, -4);
        EXPECT_GE(p.z, 600);
        EXPECT_LE(p.z, 700);
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f) << "whole degrees";
        (p.x < 0 ? mirrored : plain) = true;
    }
    EXPECT_TRUE(mirrored && plain) << "either side of the town";
}

TEST_F(FortTest, TheFortBarFollowsTheStandingFort) {
    GameObject* bar = GameObject::Create("FortBar");
    auto* progress = bar->AddComponent<MeshRenderer>();
    progress->SetMaterial(std::make_shared<Material>("bar"));
    auto* info = bar->AddComponent<Fort_Info>();
    info->progress = progress;
    info->Awake();
    EXPECT_FALSE(progress->enabled()) << "hidden at first";
    Fort* fort = MakeFort(0);
    // MakeFort has already run 1.1 s since the bar was made, so this brings the total to 2.2 s,
    // just past the first check.
    Seconds(1.1f);
    EXPECT_TRUE(progress->enabled()) << "the first check, 2.1 s after creation";
    fort->Hit(50);
    Seconds(0.12f);
    // 200 - 50 = 150 points, and 150 / 200 = 0.75.
    EXPECT_FLOAT_EQ(progress->material()->GetFloat("_progress"), 0.75f) << "within 0.1 s";
    fort->Hit(500);
    Seconds(0.12f);
    EXPECT_FALSE(progress->enabled()) << "hidden at the next check after the fall";
}

}  // namespace
