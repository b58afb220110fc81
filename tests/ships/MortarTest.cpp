// Tests of the deck mortar: the reload with the upgrade and the match's factors, the fixed
// cycle of the shells' pitch and yaw, a shot refused while reloading, the shell template
// that unloading one mortar leaves to the others, the match's reload bar, and a shell
// thrown along the bearing that lands on a ship abeam and damages it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "ships/CannonBall_Mortar.h"
#include "ships/Mortar.h"
#include "ships/MortarReloadProgress.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "ships/ShipControl.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"

namespace {

constexpr int shellsGood = static_cast<int>(eCargo::explball);

class MortarTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        BroadsideFixture::TearDown();
    }
    static void Reset() {
        Mortar::ResetForTests();
        GameConfig::ResetForTests();
        MultiplayerGame::instance = nullptr;
    }
    // A ship of the party at (x, 0, z) with these upgrades fitted before it is set out.
    static Ship* Armed(int party, const std::vector<eUpgrade>& upgrades, float x = 0, float z = 0) {
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, 101, party);
        m->crew = ShipData::GetCrew(*m);
        m->hold->Clear();
        m->hold->SetSize(100000);
        for (int k = 0; k < 4; ++k) m->hold->SetHold(k, 100);
        for (eUpgrade u : upgrades) m->AddUpgrade(static_cast<int>(u));
        Ship* s = m->SpawnShip(x, 0, z, 0);
        if (s == nullptr) return nullptr;
        s->SetParty(party);
        // Its pilot keeps it where it is.
        s->GetComponent<ShipAI>()->SetBehaviour(static_cast<int>(eAI::stay));
        Frames(3);
        return s;
    }
    static std::vector<CannonBall_Mortar*> Shells() { return GameObject::FindObjectsOfType<CannonBall_Mortar>(); }
};

TEST_F(MortarTest, OnlyTheUpgradeKeepsTheMortarAndItsReloadFollowsTheUpgradeAndTheMatch) {
    EXPECT_EQ(Armed(1, {}, -500)->GetMortar(), nullptr) << "no upgrade, no mortar";
    const struct {
        bool match;
        const char* config;
        bool mortar2;
        float delay, damage;
    } cases[] = {
        {false, "", false, 2, 1},
        {false, "MultiplayerMortarShootDelay = 3", true, 1.5f, 1.5f},
        {true, "MultiplayerMortarShootDelay = 3", true, 2.25f, 1.5f},
        {true, "", true, 1.5f, 1.5f},
        {true, "MultiplayerMortarShootDelay = 1", false, 2, 1},
    };
    float x = 0;
    for (const auto& c : cases) {
        GameConfig::Initialize();
        GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(c.config));
        GameObject* game = nullptr;
        if (c.match) {
            game = GameObject::Create("MultiplayerGame");
            MultiplayerGame::instance = game->AddComponent<MultiplayerGame>();
        }
        std::vector<eUpgrade> u{eUpgrade::mortar1};
        if (c.mortar2) u.push_back(eUpgrade::mortar2);
        Ship* s = Armed(1, u, x += 200);
        ASSERT_NE(s, nullptr);
        Mortar* m = s->GetMortar();
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->shootDelay, c.delay) << c.match << " " << c.config << " " << c.mortar2;
        EXPECT_FLOAT_EQ(m->damageMul, c.damage);
        MultiplayerGame::instance = nullptr;
        if (game != nullptr) Object::Destroy(game);
        GameConfig::ResetForTests();
    }
}

// Shells rise at 66, 64, 62 degrees and spread over 5 degrees of bearing in a fixed cycle
// counted over every mortar; a shot while reloading throws nothing and keeps the shell.
TEST_F(MortarTest, ShellsFollowTheirPitchAndYawCyclesAndTheReload) {
    Ship* s = Armed(1, {eUpgrade::mortar1});
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 2; ++i) s->MoveMortar();  // bearing 270
    EXPECT_FLOAT_EQ(s->GetMortarAngle(), 270);
    Seconds(2);
    const float pitches[] = {-66, -64, -62, -66, -64, -62};
    const float yaws[] = {-2, -1, 0, 1, 2, -2};
    for (int shot = 0; shot < 6; ++shot) {
        const int shells = s->GetCargoCount(shellsGood);
        ASSERT_TRUE(s->FireMortar()) << shot;
        EXPECT_EQ(s->GetCargoCount(shellsGood), shells - 1);
        std::vector<CannonBall_Mortar*> all = Shells();
        ASSERT_EQ(all.size(), 1u);
        // The shell's own start moved it 5 units along its heading; its heading is the set one.
        const Vector3 f = all[0]->transform()->forward();
        const float pitch = -std::asin(f.y) * Mathf::Rad2Deg;
        const float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        EXPECT_NEAR(pitch, pitches[shot], 0.01f) << shot;
        EXPECT_NEAR(Mathf::DeltaAngle(270 + yaws[shot], yaw), 0, 0.01f) << shot;
        Object::DestroyImmediate(all[0]->gameObject());
        // A second later the mortar is still reloading.
        Seconds(1);
        EXPECT_FALSE(s->GetMortar()->Fire());
        EXPECT_TRUE(Shells().empty());
        Seconds(1.05f);
    }
}

// Unloading one mortar leaves the shell template to every other: the next shot still
// throws a shell.
TEST_F(MortarTest, UnloadingOneMortarLeavesTheSharedShellToTheOthers) {
    Ship* a = Armed(1, {eUpgrade::mortar1}, 0);
    Ship* b = Armed(1, {eUpgrade::mortar1}, 300);
    ASSERT_NE(b, nullptr);
    a->GetMortar()->Unload();
    EXPECT_TRUE(b->GetMortar()->HasAmmo());
    Seconds(2);
    ASSERT_TRUE(b->FireMortar());
    EXPECT_EQ(Shells().size(), 1u);
}

TEST_F(MortarTest, TheReloadBarIsFullOutsideAMatchAndFollowsTheActiveShipsMortarInOne) {
    Ship* s = Armed(0, {eUpgrade::mortar1});
    ShipControl* c = Controls({s});
    c->SelectShipLocal(s);
    Seconds(2);
    ASSERT_TRUE(s->FireMortar());
    Seconds(1);
    EXPECT_FLOAT_EQ(MortarReloadProgress::Progress(), 1) << "outside a match";
    GameObject* game = GameObject::Create("MultiplayerGame");
    MultiplayerGame::instance = game->AddComponent<MultiplayerGame>();
    EXPECT_NEAR(MortarReloadProgress::Progress(), 0.5f, 0.02f);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(MortarReloadProgress::Progress(), 1);
    MultiplayerGame::instance = nullptr;
}

// A shell thrown to starboard (bearing 90) comes down on a ship lying abeam at the
// shell's reach and damages it.
TEST_F(MortarTest, AShellLandsOnItsBearingAndDamagesAShip) {
    Ship* s = Armed(1, {eUpgrade::mortar1});
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 6; ++i) s->MoveMortar();
    ASSERT_FLOAT_EQ(s->GetMortarAngle(), 90);
    // 45 units a second at 66 degrees (the first of the cycle) under gravity reach about
    // 153 units from the muzzle's height, 2 more from the start ahead of it.
    Ship* target = Armed(5, {}, 158, 4);
    ASSERT_NE(target, nullptr);
    // Its sails are set (furled ones take almost nothing from a shell), held there with its
    // own update off.
    target->sailFold[0] = target->sailFold[1] = 1;
    target->SetEnabled(false);
    auto points = [target] {
        const Manifest& m = *target->manifest;
        return m.hull + m.hullLeft + m.sail + m.sailBack;
    };
    const int before = points();
    Seconds(2);
    ASSERT_TRUE(s->FireMortar());
    Seconds(10);
    EXPECT_LT(points(), before) << "coming down from above it strikes the sails or the hull";
    EXPECT_TRUE(Shells().empty());
}

}  // namespace
