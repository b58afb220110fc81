// Tests of the sea monster: the cool-down after a summon that found a victim, its reset,
// the one monster that may exist at a time, the summon from the HUD that rises beside the
// player, seizes the nearest enemy and sinks it, a summon without a victim that costs no
// cool-down, and a victim that cannot be damaged, which is let go unsunk.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Kraken.h"
#include "ships/KrakenTentacle.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "ui/game/IngameUI.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

class KrakenTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Kraken::ResetForTests();
        QuestsManager::blockedKrakenUse = 0;
    }
    void TearDown() override {
        Kraken::ResetForTests();
        QuestsManager::blockedKrakenUse = 0;
        Mission_UI::ResetForTests();
        BroadsideFixture::TearDown();
    }
    // The HUD controller with a hidden defeat window, which a lost game shows.
    static GameObject* DefeatWindow() {
        auto* ui = GameObject::Create("MissionUI")->AddComponent<Mission_UI>();
        ui->DefeatWindow = GameObject::Create("DefeatWindow");
        ui->DefeatWindow->SetActive(false);
        Mission_UI::inst = ui;
        return ui->DefeatWindow.get();
    }
    static Kraken* Monster() {
        std::vector<Kraken*> all = GameObject::FindObjectsOfType<Kraken>();
        return all.empty() ? nullptr : all.front();
    }
    // The player's ship at the origin, active under the HUD's controls, and an enemy of
    // party 5 at (x, 0, 0).
    ShipControl* Scene(Ship*& own, Ship*& enemy, float x) {
        own = SetOut(0);
        enemy = SetOut(5, x, 0);
        ShipControl* c = Controls({own});
        c->SelectShipLocal(own);
        return c;
    }
};

TEST_F(KrakenTest, TheCoolDownCountsGameHoursFromTheLastVictim) {
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0) << "no summon yet";
    Kraken::lastSummonDay = 10;
    Kraken::lastSummonHour = 5;
    const struct {
        int day, hour, hours;
    } cases[] = {{13, 4, 1}, {13, 5, 0}, {11, 5, 48}, {20, 0, 0}};
    for (const auto& c : cases) {
        // The clock moves only forward, through the player's operations.
        Player::ResetForTests();
        Player::AddDays(c.day);
        Player::AddHours(c.hour);
        EXPECT_EQ(Kraken::HoursToSummonKraken(), c.hours) << c.day << " " << c.hour;
    }
    Kraken::ResetLastSummonDay();
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0);
}

TEST_F(KrakenTest, OnlyOneSummonedMonsterExistsAtATime) {
    ASSERT_TRUE(Kraken::Summon(false, true));
    EXPECT_EQ(Kraken::aliveCnt, 1);
    EXPECT_FALSE(Kraken::Summon(true, false)) << "one is alive";
    EXPECT_EQ(GameObject::FindObjectsOfType<Kraken>().size(), 1u);
    // The attack on the player places one without the count test.
    Kraken::AttackPlayer(true);
    std::vector<Kraken*> all = GameObject::FindObjectsOfType<Kraken>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(Kraken::aliveCnt, 2);
    for (Kraken* k : all) {
        if (!k->attackPlayer) continue;
        EXPECT_FALSE(k->attackEnemy);
        EXPECT_TRUE(k->defeatRegardlessOfPlayerShipsCount);
    }
    for (Kraken* k : all) Object::DestroyImmediate(k->gameObject());
    EXPECT_EQ(Kraken::aliveCnt, 0);
    EXPECT_TRUE(Kraken::Summon(false, true));
}

}  // namespace

namespace {

// The summon from the HUD: the monster rises 20 units to the right of the player's ship
// waving its tentacles, goes down to -30 and then seizes the enemy 100 units away, whose
// loss starts the cool-down; while the cool-down runs the button calls nothing.
TEST_F(KrakenTest, ASummonRisesBesideThePlayerSinksTheNearestEnemyAndStartsTheCoolDown) {
    Ship *own = nullptr, *enemy = nullptr;
    ShipControl* c = Scene(own, enemy, 100);
    ASSERT_NE(enemy, nullptr);
    PlayerWrite(Player::day) = 10;
    PlayerWrite(Player::hour) = 5;
    c->SummonKraken();
    Frames(2);
    Ref<Kraken> k = Monster();
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->transform()->position().x, 20, 1e-3f) << "beside the ship, on its right";
    EXPECT_NEAR(k->transform()->position().y, 0, 1e-3f);
    ASSERT_EQ(k->tentacle.size(), 6u);
    EXPECT_EQ(k->tentacle[0]->LastClip(), "macka3");
    Seconds(9);
    EXPECT_LT(k->transform()->position().y, 0) << "going down";
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0) << "no victim yet";
    Seconds(8);
    ASSERT_TRUE(k);
    EXPECT_TRUE(enemy->krakenAttack);
    EXPECT_EQ(k->transform()->parent(), enemy->transform()) << "it holds the victim";
    EXPECT_NEAR(k->transform()->localScale().x, enemy->sizeV.x * 0.5f, 1e-3f);
    // The tentacles cycle through the three strikes.
    EXPECT_EQ(k->tentacle[3]->LastClip(), "macka1");
    EXPECT_EQ(k->tentacle[5]->LastClip(), "macka3");
    EXPECT_EQ(Kraken::lastSummonDay, 10);
    EXPECT_EQ(Kraken::lastSummonHour, 5);
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 72);
    Seconds(10);
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->sinking);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_TRUE(own->IsAlive()) << "the player's ship is never the target";
    // The monster goes with its victim, or 30 s after the blow at the latest.
    Seconds(31);
    EXPECT_FALSE(k);
    EXPECT_EQ(Kraken::aliveCnt, 0);
    c->SummonKraken();
    Frames(1);
    EXPECT_EQ(Monster(), nullptr) << "the cool-down holds it back";
    PlayerWrite(Player::day) = 13;
    QuestsManager::blockedKrakenUse = 1;
    c->SummonKraken();
    Frames(1);
    EXPECT_EQ(Monster(), nullptr) << "a quest holds it back";
    QuestsManager::blockedKrakenUse = 0;
    c->SummonKraken();
    Frames(1);
    EXPECT_NE(Monster(), nullptr);
}

TEST_F(KrakenTest, ASummonWithoutAnEnemyInReachCostsNoCoolDown) {
    Ship *own = nullptr, *enemy = nullptr;
    ShipControl* c = Scene(own, enemy, 450);
    ASSERT_NE(enemy, nullptr);
    PlayerWrite(Player::day) = 4;
    c->SummonKraken();
    Frames(2);
    Ref<Kraken> k = Monster();
    ASSERT_TRUE(k);
    Seconds(20);
    EXPECT_FALSE(k) << "removed once it found no victim";
    EXPECT_FALSE(enemy->krakenAttack);
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0);
    EXPECT_EQ(Kraken::lastSummonDay, 0);
}

// A victim that refuses the blow (here an immortal one; every ship is immune while the
// world map shows) is not sunk outright: it is let go, and the summon costs no cool-down.
TEST_F(KrakenTest, AVictimThatRefusesTheBlowIsLetGoAndTheCoolDownStaysAsItWas) {
    Ship *own = nullptr, *enemy = nullptr;
    ShipControl* c = Scene(own, enemy, 100);
    ASSERT_NE(enemy, nullptr);
    enemy->SetImmortal(1, false);
    PlayerWrite(Player::day) = 10;
    c->SummonKraken();
    Seconds(40);
    ASSERT_TRUE(enemy);
    EXPECT_FALSE(enemy->sinking);
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_FALSE(enemy->krakenAttack) << "it may sail again";
    EXPECT_EQ(Monster(), nullptr);
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0);
    Ship::SetAllShipsImmune(1);
    enemy->SetImmortal(0, false);
    c->SummonKraken();
    Seconds(40);
    EXPECT_TRUE(enemy->IsAlive()) << "the map's immunity holds too";
    EXPECT_FALSE(enemy->sinking);
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0);
    Ship::SetAllShipsImmune(0);
}

// A quest sends the monster against the player: it strikes at once, and with the defeat
// flag the loss of that ship is a defeat.
TEST_F(KrakenTest, AnAttackOnThePlayerStrikesTheActiveShipAtOnce) {
    Ship *own = nullptr, *enemy = nullptr;
    Scene(own, enemy, 300);
    ASSERT_NE(own, nullptr);
    Kraken::AttackPlayer(false);
    Frames(2);
    EXPECT_TRUE(own->krakenAttack);
    EXPECT_FALSE(own->krakenAttackDefeats);
    Ref<Kraken> k = Monster();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->transform()->parent(), own->transform());
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0) << "no summon stamp";
}

// The monster sent to defeat the player sinks the active ship and the game is lost with
// it, though another ship is left; sent without that rule, the loss is an ordinary one.
TEST_F(KrakenTest, TheMonstersDefeatingAttackLosesTheGameWithTheShip) {
    for (bool defeats : {true, false}) {
        SCOPED_TRACE(defeats ? "defeating" : "ordinary");
        Ship *own = nullptr, *enemy = nullptr;
        Scene(own, enemy, 300);
        Ship* other = SetOut(0, -200, 0);
        ASSERT_NE(own, nullptr);
        const auto record = own->manifest;
        PlayerWrite(Player::manifest)->push_back(record);
        PlayerWrite(Player::manifest)->push_back(other->manifest);
        // The player's ships take hull damage only under the sea HUD.
        GameObject* hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        GameObject* defeat = DefeatWindow();
        // The ships may be gone when the monster is done with them.
        const Ref<Ship> ownRef(own), enemyRef(enemy), otherRef(other);
        Kraken::AttackPlayer(defeats);
        Seconds(40);
        EXPECT_FALSE(ownRef && ownRef->IsAlive()) << "the active ship went down";
        EXPECT_EQ(defeat->activeSelf(), defeats);
        bool inFleet = false;
        for (const auto& r : *Player::manifest) inFleet = inFleet || r == record;
        EXPECT_EQ(inFleet, defeats) << "a defeat leaves the record as it was";
        for (const Ref<Ship>& s : {ownRef, enemyRef, otherRef})
            if (s) Object::DestroyImmediate(s->gameObject());
        Object::DestroyImmediate(hud);
        PlayerWrite(Player::manifest)->clear();
        Mission_UI::ResetForTests();
        Kraken::ResetForTests();
        Frames(2);
    }
}

}  // namespace
