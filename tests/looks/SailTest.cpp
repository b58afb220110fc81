// Sails: their group, lower-sail flag and priority from their place in the rig; the
// ship's pending sail damage taken sail by sail of a group, the damaged look below 0.9 and
// the normal one back after a repair to 0.8; the least belly of fore-and-aft sails; and
// yards that swing with the wind up to their largest angle.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/Sail.h"
#include "looks/RigElement.h"
#include "looks/Weather.h"
#include "looks/Yard.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "ui/MUI_data.h"

namespace {

using S = RigSegment;
using L = RigLevel;

class SailTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
        GameObject* go = GameObject::Create("Ship");
        ship = go->AddComponent<Ship>();
        ship->SetEnabled(false);  // only its sail state is needed
        ship->sailFold = {1, 1, 1};
    }
    void TearDown() override {
        TestResets::RunAll();
    }
    Sail* MakeSail(SailType type, int back = 0) {
        GameObject* go = GameObject::Create("Sail");
        go->transform()->SetParent(ship->transform(), false);
        auto* renderer = go->AddComponent<MeshRenderer>();
        auto normal = std::make_shared<Material>("Galeborn/Sail");
        normal->SetName("Sail");
        renderer->SetSharedMaterial(normal);
        auto* s = go->AddComponent<Sail>();
        s->sailType = type;
        s->forceBack = back > 0;
        return s;
    }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    static bool Damaged(Sail* s) { return s->r->sharedMaterial()->name().find("sails_damaged") != std::string::npos; }
    Ship* ship = nullptr;
};

TEST_F(SailTest, APlaceInTheRigGivesGroupLowerSailAndPriority) {
    struct Case {
        const char* what;
        S segment;
        L level;
        SailType type;
        bool cutter;
        int back;
        bool lower;
        float priority;
    };
    const Case cases[] = {
        {"main course", S::grot_mast, L::deck, SailType::square, false, 1, true, 0.2f},
        {"fore course", S::fore_mast, L::deck, SailType::square, false, 0, true, 0.28f},
        {"deck jib", S::bow, L::deck, SailType::fok, false, 0, true, 0.1f},
        {"fore top jib", S::fore_mast, L::first, SailType::fok, false, 0, true, 0.38f},
        {"main staysail", S::grot_mast, L::first, SailType::fok, false, 0, false, 0.3f},
        {"mizzen topsail", S::bezan_mast, L::first, SailType::square, false, 1, false, 0.55f},
        {"aft royal", S::aft_mast, L::fourth, SailType::trapez, false, 1, false, 0.84f},
        {"deck gaff", S::grot_mast, L::deck, SailType::gafel, false, 1, false, 0.2f},
        {"cutter's fore gaff", S::fore_mast, L::deck, SailType::gafel, true, 1, false, 0.28f},
        {"schooner's fore gaff", S::fore_mast, L::deck, SailType::gafel, false, 0, false, 0.28f},
        {"junk sail", S::fore_mast, L::deck, SailType::jonk, false, 0, false, 0.28f},
    };
    for (const Case& c : cases) {
        const Sail::Place p = Sail::PlaceInRig(int(c.segment), int(c.level), c.type, c.cutter);
        EXPECT_EQ(p.back, c.back) << c.what;
        EXPECT_EQ(p.lowerSail, c.lower) << c.what;
        EXPECT_NEAR(p.priority, c.priority, 1e-5f) << c.what;
    }
}

TEST_F(SailTest, DamageIsTakenSailBySailAndTheLookTurnsBelowNinetyPercent) {
    Sail* a = MakeSail(SailType::square);
    Sail* b = MakeSail(SailType::square);
    Sail* aft = MakeSail(SailType::square, 1);
    Frames(5);
    ASSERT_TRUE(a->ready && b->ready && aft->ready);
    EXPECT_EQ(ship->sailsCount[0], 2);
    EXPECT_EQ(ship->sailsCount[1], 1);
    Frames(60);  // the sails set and their first checks pass

    // 0.05 leaves the first sail to check at 0.95, looking whole.
    ship->sailDamage[0] = 0.05f;
    Frames(40);
    EXPECT_NEAR(a->state + b->state, 1.95f, 1e-4f);
    EXPECT_FALSE(Damaged(a) || Damaged(b));
    // More than a sail can take: the first to check is torn to 0 and the rest waits for the other.
    ship->sailDamage[0] = 1.2f;
    Frames(60);
    EXPECT_NEAR(a->state + b->state, 0.75f, 1e-4f);
    EXPECT_EQ(std::min(a->state, b->state), 0.0f);
    EXPECT_TRUE(Damaged(a) && Damaged(b));
    EXPECT_EQ(aft->state, 1.0f) << "the back group is not touched";
    EXPECT_EQ(ship->sailDamage[0], 0.0f);
    Sail* torn = a->state == 0 ? a : b;
    EXPECT_NEAR(torn->r->sharedMaterial()->color().a, 0.0f, 1e-6f) << "the health shows in the colour's alpha";

    // 0.85 after damage: the rule "below 0.9" turns the look, although an example gives 0.85
    // as still whole.
    aft->state = 1;
    ship->sailDamage[1] = 0.15f;
    Frames(40);
    EXPECT_NEAR(aft->state, 0.85f, 1e-5f);
    EXPECT_TRUE(Damaged(aft));

    // Mending: below 0.8 the damaged look stays, from 0.8 the normal material is back.
    EXPECT_NEAR(torn->RepairSail(0.5f), 0.0f, 1e-6f);
    EXPECT_TRUE(Damaged(torn));
    EXPECT_NEAR(torn->RepairSail(1), 0.5f, 1e-5f) << "what a whole sail does not need comes back";
    EXPECT_FALSE(Damaged(torn));
    EXPECT_EQ(torn->r->sharedMaterial(), torn->materialNormal);
    EXPECT_EQ(torn->RepairSail(0.3f), 0.3f);
}

TEST_F(SailTest, ForeAndAftSailsKeepTheirLeastBellyAndALateenKeepsItsShape) {
    Sail* gaff = MakeSail(SailType::gafel);
    Sail* junk = MakeSail(SailType::jonk);
    Sail* lateen = MakeSail(SailType::latin);
    lateen->transform()->SetLocalScale({2, 3, 4});
    Frames(5);
    // The wind along the sails' forward axis: nothing across them.
    Weather::windDir = Vector3{0, 0, 1};
    Frames(2);
    EXPECT_NEAR(gaff->transform()->localScale().x, 0.1f, 1e-5f);
    EXPECT_NEAR(junk->transform()->localScale().x, 0.1f, 1e-5f);
    // Wind from the other side: a gaff keeps its side (-0.1 at least), a junk sail's
    // small side scale becomes +0.1.
    Weather::windDir = Vector3{0.001f, 0, 1}.normalized();
    Frames(1);
    EXPECT_NEAR(gaff->transform()->localScale().x, -0.1f, 1e-5f);
    Weather::windDir = Vector3{-0.001f, 0, 1}.normalized();
    Frames(1);
    EXPECT_NEAR(junk->transform()->localScale().x, 0.1f, 1e-5f);
    // Strong wind across: the gaff fills to its side.
    Weather::windDir = Vector3{1, 0, 0};
    Frames(1);
    EXPECT_LT(gaff->transform()->localScale().x, -0.1f);
    const Vector3 s = lateen->transform()->localScale();
    EXPECT_EQ(s, (Vector3{2, 3, 4}));
}

TEST_F(SailTest, YardsSwingWithTheWindUpToTheirLargestAngle) {
    GameObject* go = GameObject::Create("Yard");
    go->transform()->SetParent(ship->transform(), false);
    auto* yard = go->AddComponent<Yard>();
    yard->sailType = SailType::square;
    Weather::windDir = Vector3{1, 0, 0};  // across the yard
    Frames(10, 0.02f);
    EXPECT_EQ(yard->turn, 0.0f) << "at rest for its first half second";
    EXPECT_NEAR(yard->GetMaxAngle(), 25, 1.26f);
    Frames(200, 0.05f);
    EXPECT_NEAR(yard->turn, yard->GetMaxAngle(), 1e-4f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, yard->GetMaxAngle(), 0.01f);
}

}  // namespace
