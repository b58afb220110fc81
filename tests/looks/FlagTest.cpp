// Flags: the tatter step by sail condition, the turn toward the wind every tenth frame,
// the party's material on a ship's flag and the authored one on a flag outside any ship.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/Flag.h"
#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/ShipData.h"
#include "support/SmallShipCatalogue.h"

namespace {

// The ship catalogue is rebuilt for each test because a flag's tatter is measured against the ship
// type's full sails. MakeFlag builds a flag with a known material, below a parent or free, and the
// tests then run frames past the tenth-frame update and read the material and the yaw.
class FlagTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MakeSmallShipCatalogue();
    }
    void TearDown() override { TestResets::RunAll(); }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    // The parent and the renderer with its material are set before the Flag is added, so the
    // component finds them from its first call on.
    static Flag* MakeFlag(Transform* parent) {
        GameObject* go = GameObject::Create("Flag");
        if (parent) go->transform()->SetParent(parent, false);
        auto* r = go->AddComponent<MeshRenderer>();
        authored = std::make_shared<Material>("Galeborn/Lit");
        authored->SetName("authored");
        r->SetSharedMaterial(authored);
        return go->AddComponent<Flag>();
    }
    // Kept so that a test can check for the very same material object, not just an equal name.
    static inline std::shared_ptr<Material> authored;
};

TEST(FlagTables, SailConditionGivesTheTatterStep) {
    struct Case {
        float condition;
        int step;
    };
    // Each limit belongs to the more tattered step: 0.76 still gives 0 but 0.75 gives 1, and
    // likewise 0.5 gives 2 and 0.25 gives 3.
    for (const Case c : {Case{1, 0}, Case{0.8f, 0}, Case{0.76f, 0}, Case{0.75f, 1}, Case{0.6f, 1}, Case{0.5f, 2},
                         Case{0.3f, 2}, Case{0.25f, 3}, Case{0, 3}})
        EXPECT_EQ(Flag::TatterStep(c.condition), c.step) << c.condition;
}

TEST(FlagTables, TheWindOnTheRightTurnsAtTheFullRateElseByTheForwardDot) {
    struct Case {
        float f, g, k;
    };
    // With g above 0 only the sign of f counts, and 0 counts as positive: 0.5 gives 1, -0.5 gives
    // -1. With g below 0 the factor is f itself, so 0.3 stays 0.3 and the turn is slower.
    for (const Case c : {Case{-1, 0, -1}, Case{0.5f, 0.1f, 1}, Case{-0.5f, 0.1f, -1}, Case{0.3f, -0.9f, 0.3f},
                         Case{0, 1, 1}})
        EXPECT_FLOAT_EQ(Flag::TurnFactor(c.f, c.g), c.k) << c.f << "," << c.g;
}

TEST_F(FlagTest, AShipsFlagShowsItsPartyAndTheTatterOfItsSails) {
    // The flag materials of the parties, by flag index.
    GameObject* partyGo = GameObject::Create("Party");
    auto* party = partyGo->AddComponent<Party>();
    // Sixty entries, so that the index worked out from the party and the flag finds a material in
    // the list.
    for (int i = 0; i < 60; ++i) {
        auto m = std::make_shared<Material>("Galeborn/Lit");
        m->SetName("flag" + std::to_string(i));
        party->flag.push_back(m);
    }
    GameObject* shipGo = GameObject::Create("Ship");
    auto* ship = shipGo->AddComponent<Ship>();
    ship->SetEnabled(false);
    ship->manifest = std::make_shared<Manifest>();
    ship->manifest->typeID = 101;
    ship->manifest->flag = 3;
    // 30 is the full value for this type, so the condition starts at 1 and the tatter step at 0.
    ship->manifest->sail = ship->manifest->sailBack = 30;
    GameObject* mast = GameObject::Create("Mast");
    mast->transform()->SetParent(shipGo->transform(), false);
    Flag* flag = MakeFlag(mast->transform());
    // The flag renames its object as soon as it is added, before any frame has run.
    EXPECT_EQ(flag->gameObject()->name(), "x");
    // Twelve frames contain at least one tenth-frame update, wherever the flag's count starts.
    Frames(12);
    auto* r = flag->GetComponent<MeshRenderer>();
    // Searching backwards from position 0 is a test for the beginning of the name, so a suffix on
    // the material's name does no harm.
    EXPECT_EQ(r->sharedMaterial()->name().rfind("flag" + std::to_string(Party::PartyToFlagIndex(3, 2)), 0), 0u)
        << r->sharedMaterial()->name();
    EXPECT_EQ(flag->lastState, 0);
    ship->manifest->sail = ship->manifest->sailBack = 9;  // 0.3
    Frames(10);
    EXPECT_EQ(flag->lastState, 2);
    // A condition of 0.3 gives step 2, which shows as a shift of the alpha texture by half its
    // width.
    EXPECT_FLOAT_EQ(r->sharedMaterial()->GetTextureOffset("_AlphaTex").x, 0.5f);
    EXPECT_FLOAT_EQ(r->sharedMaterial()->GetTextureOffset("_AlphaTex").y, -0.01f);
}

TEST_F(FlagTest, AFlagOutsideAnyShipKeepsItsMaterialAndStillTurnsEveryTenthFrame) {
    // Set before the flag is made, so that its turn falls after the fifth frame and no later than
    // the tenth.
    Flag::initCounter = 0;
    Flag* flag = MakeFlag(nullptr);
    Weather::windDir = Vector3{0, 0, -1};  // straight against the flag's forward axis
    Frames(5);
    const float yaw0 = flag->transform()->eulerAngles().y;
    EXPECT_FLOAT_EQ(yaw0, 0);
    Frames(5, 0.02f);
    // One step of k = -1: 300 degrees a second for one frame's time.
    const float turned = std::remainder(flag->transform()->eulerAngles().y - yaw0, 360.0f);
    // 300 times 0.02 is 6 degrees. The remainder brings a yaw of 354 back to -6, and the absolute
    // value leaves the direction of the turn open.
    EXPECT_NEAR(std::abs(turned), 300 * 0.02f, 1e-3f);
    // The same pointer, so the flag has neither replaced nor copied its material.
    EXPECT_EQ(flag->GetComponent<MeshRenderer>()->sharedMaterial(), authored);
    Weather::ResetForTests();
}

}  // namespace
