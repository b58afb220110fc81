// Tests of the cannon battery: the layout of a row (low-detail shooters, ripple delays, the
// row's size), loading against the hold, the reload from the crew's loading speed, the
// ammunition choices, knocked-out cannons and the range and elevation tables. Batteries
// are built by hand on a sloop set out at sea; expected values come from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "ships/Cannon.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "support/BroadsideFixture.h"

namespace {

class CannonBatteryTest : public BroadsideFixture {
protected:
    // A ship whose own batteries hold nothing and whose hold has `balls` cannonballs, so
    // that the battery under test alone takes from it.
    Ship* Bare(int balls) {
        Ship* s = SetOut(3, 0, 0, 0);
        if (s == nullptr) return nullptr;
        s->UnloadAllAmmo();
        for (int k = 0; k < 4; ++k) s->manifest->hold->SetHold(k, 0);
        s->manifest->hold->SetHold(0, balls);
        return s;
    }
};

TEST_F(CannonBatteryTest, LowDetailShootersByRowLength) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    struct Case {
        int n;
        int lowRes;  // how many are low-detail
        bool oddOnly;
    };
    for (Case c : {Case{10, 0, false}, Case{12, 6, true}, Case{20, 20, false}}) {
        std::vector<float> xs;
        for (int i = 0; i < c.n; ++i) xs.push_back(float(i));
        CannonBattery* b = HandBattery(s, xs);
        b->Init(s, -1, false, 0, false);
        int low = 0;
        for (size_t i = 0; i < b->cannon.size(); ++i) {
            if (b->cannon[i]->lowResShoot) ++low;
            if (c.oddOnly) { EXPECT_EQ(b->cannon[i]->lowResShoot, i % 2 == 1) << c.n << " " << i; }
        }
        EXPECT_EQ(low, c.lowRes) << c.n;
    }
}

TEST_F(CannonBatteryTest, TheBroadsideRipplesFromOneEndAndTheLeftRowIsReversed) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    for (int dir : {0, 1}) {
        CannonBattery* b = HandBattery(s, {-4, -2, 0, 2, 4}, dir);
        b->Init(s, -1, false, 0, false);
        EXPECT_FLOAT_EQ(b->size, 9);
        EXPECT_FLOAT_EQ(b->center, 0);
        // k = 9: the far end waits 8 / 9 s more than the near end, plus 0 to 0.22 s each.
        for (const Ref<Cannon>& c : b->cannon) {
            float x = c->transform()->localPosition().x;
            float d = dir == 1 ? 4 - x : x + 4;
            EXPECT_GE(c->delay, d / 9 - 1e-5f) << dir << " " << x;
            EXPECT_LE(c->delay, d / 9 + 0.22f + 1e-5f) << dir << " " << x;
            EXPECT_FLOAT_EQ(c->addAngle, -0.4f * x);
        }
    }
    // A row all at positive x still counts from 0.
    CannonBattery* b = HandBattery(s, {3, 5, 7});
    b->Init(s, -1, false, 0, false);
    EXPECT_FLOAT_EQ(b->size, 8);
    EXPECT_FLOAT_EQ(b->center, 3.5f);
}

TEST_F(CannonBatteryTest, DoubleShotTakesTwoBallsAndACannonTheHoldCannotFillStaysEmpty) {
    Ship* s = Bare(9);
    ASSERT_NE(s, nullptr);
    CannonBattery* b = HandBattery(s, {0, 1, 2, 3, 4});
    b->Init(s, -1, false, 0, true);
    b->Load();
    EXPECT_EQ(b->GetCannonsCount(), 4);
    EXPECT_EQ(Hold(s, 0), 1);
    EXPECT_FALSE(b->cannon[4]->HasAmmo());
    EXPECT_EQ(b->CountLoadedAmmo(0), 8);
    EXPECT_EQ(b->CountLoadedAmmo(1), 0);
    b->Unload();
    EXPECT_EQ(Hold(s, 0), 9) << "unloading gives every ball back";
    EXPECT_EQ(b->GetCannonsCount(), 0);
}

TEST_F(CannonBatteryTest, ReloadTakesTenSecondsOverTheLoadingSpeedAndLongerWithDoubleShot) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    s->mode = eShipMode::guns;
    s->Stop();
    s->rank = 0;
    for (bool dbl : {false, true}) {
        CannonBattery* b = HandBattery(s, {0, 1});
        b->Init(s, -1, true, 0, dbl);
        const float speed = s->CrewLoadCannonSpeed();
        ASSERT_GT(speed, 0);
        const float full = 10 / speed / (dbl ? 0.7f : 1.0f);
        Seconds(full - 0.2f);
        EXPECT_FALSE(b->Ready()) << dbl;
        Seconds(0.4f);
        EXPECT_TRUE(b->Ready()) << dbl;
        EXPECT_GT(b->LoadPercent(), 1);
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(CannonBatteryTest, AnEmptyBatteryIsNeitherReadyNorLabelledWithCannonsItDoesNotHold) {
    Ship* s = Bare(0);
    ASSERT_NE(s, nullptr);
    CannonBattery* b = HandBattery(s, {0, 1, 2});
    b->Init(s, -1, false, 0, false);  // the player's ship at anchor: not loaded
    EXPECT_EQ(b->GetCannonsCount(), 0);
    Seconds(5);
    EXPECT_FALSE(b->Ready()) << "no cannon holds a ball";
    s->manifest->hold->SetHold(0, 2);
    b->LoadIfNeeded();
    EXPECT_EQ(b->GetCannonsCount(), 2) << "only the two cannons filled";
    EXPECT_FALSE(b->NoAmmo());
    // Unloading at anchor leaves the reload where it was but the battery empty.
    Seconds(30);
    ASSERT_TRUE(b->Ready());
    b->Unload();
    EXPECT_FALSE(b->Ready());
}

TEST_F(CannonBatteryTest, FireShootsEveryLoadedCannonAfterItsDelayAndReloadsAtOnce) {
    Ship* s = Bare(10);
    ASSERT_NE(s, nullptr);
    CannonBattery* b = HandBattery(s, {-4, 0, 4});
    b->Init(s, -1, true, 0, false);
    EXPECT_EQ(Hold(s, 0), 7);
    EXPECT_FALSE(b->Fire()) << "none outside a match while reloading";
    EXPECT_EQ(Hold(s, 0), 7) << "nothing moves while reloading";
    b->delay = 0;
    EXPECT_FALSE(b->Fire().has_value());
    EXPECT_EQ(Hold(s, 0), 4) << "the next load is taken at once";
    EXPECT_FLOAT_EQ(b->delay, b->maxDelay);
    auto balls = [] {
        int n = 0;
        GameObject::VisitLoaded([&](GameObject& g) {
            if (g.GetComponent<CannonBall>() != nullptr && !g.isDestroyPending()) ++n;
        });
        return n;
    };
    EXPECT_EQ(balls(), 0);
    Seconds(1.2f);  // the last cannon waits at most 8/9 + 0.22 s
    EXPECT_EQ(balls(), 3);
}

TEST_F(CannonBatteryTest, ABallWaitingInAKnockedOutCannonGoesBackToTheHold) {
    Ship* s = Bare(10);
    ASSERT_NE(s, nullptr);
    CannonBattery* b = HandBattery(s, {-4, 4});
    b->Init(s, -1, true, 0, true);  // double shot: two balls a cannon
    EXPECT_EQ(Hold(s, 0), 6);
    b->delay = 0;
    b->Fire();
    EXPECT_EQ(Hold(s, 0), 2);
    // The cannon at +4 waits about 8/9 s; it is knocked out before it fires.
    Frames(2);
    Cannon* late = b->cannon[1].get();
    ASSERT_EQ(b->Hit(1), 1);
    EXPECT_FALSE(late->Exist());
    EXPECT_EQ(Hold(s, 0), 4) << "the two balls of the shot it held are back";
    EXPECT_EQ(b->GetCannonsCount(), 1);
    EXPECT_EQ(b->Hit(1), -1) << "a knocked-out cannon cannot be hit again";
    EXPECT_EQ(b->Hit(7), -1);
    // The last loaded cannon knocked out: out of ammunition, reload restarted but idle.
    ASSERT_EQ(b->Hit(0), 0);
    EXPECT_TRUE(b->NoAmmo());
    EXPECT_FLOAT_EQ(b->delay, b->maxDelay);
    Seconds(1);
    EXPECT_FLOAT_EQ(b->delay, b->maxDelay);
    EXPECT_TRUE(b->HealCannon());
    b->HealAllCannons();
    EXPECT_EQ(b->GetExistingCannons(), 2);
    EXPECT_FALSE(b->HealCannon());
}

TEST_F(CannonBatteryTest, AmmunitionChoices) {
    Ship* s = Bare(20);
    ASSERT_NE(s, nullptr);
    s->manifest->hold->SetHold(1, 20);
    s->manifest->hold->SetHold(2, 1);
    CannonBattery* b = HandBattery(s, {0, 1});
    b->Init(s, -1, true, 0, true);
    EXPECT_TRUE(b->IsDouble());
    EXPECT_FLOAT_EQ(b->GetElevation(), -1.3f);
    EXPECT_FLOAT_EQ(b->GetRange(), 50);
    // Chain shot keeps the double flag but fires plain chain shot.
    b->SetAmmo(1);
    EXPECT_TRUE(b->doubleAmmo);
    EXPECT_FALSE(b->IsDouble());
    EXPECT_FLOAT_EQ(b->GetElevation(), 14);
    EXPECT_FLOAT_EQ(b->GetRange(), 130);
    EXPECT_EQ(b->CountLoadedAmmo(1), 2);
    bool dbl = false;
    EXPECT_EQ(s->manifest->GetBatteryAmmo(0, dbl), 1);
    // Next: grapeshot has only 1 in the hold, explosive none; back to cannonballs.
    b->NextAmmo();
    EXPECT_EQ(b->GetAmmo(), 0);
    EXPECT_TRUE(b->IsDouble()) << "switching back to cannonballs fires double again";
    EXPECT_EQ(s->manifest->GetBatteryAmmo(0, dbl), 0);
    EXPECT_TRUE(dbl);
    // An ammunition kind outside the four is refused.
    b->SetAmmo(9);
    b->SetAmmo(-1);
    EXPECT_EQ(b->GetAmmo(), 0);
    // Every choice restarts the full reload.
    b->delay = 0;
    b->SetDouble(false);
    EXPECT_FLOAT_EQ(b->delay, b->maxDelay);
}

TEST_F(CannonBatteryTest, RangeAndElevationTables) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    const float range[4] = {140, 130, 40, 60};
    const float side[4] = {4.2f, 14, 1.5f, 2}, bowStern[4] = {5, 16, 1.8f, 2.5f};
    for (int dir = 0; dir < 4; ++dir) {
        CannonBattery* b = HandBattery(s, {0}, dir);
        b->Init(s, -1, false, 0, false);
        for (int k = 0; k < 4; ++k) {
            b->ammoType = k;
            EXPECT_FLOAT_EQ(b->GetRange(), range[k]);
            EXPECT_FLOAT_EQ(b->GetElevation(), dir < 2 ? side[k] : bowStern[k]) << dir << " " << k;
        }
        b->ammoType = 0;
        b->doubleAmmo = true;
        EXPECT_FLOAT_EQ(b->GetElevation(), dir < 2 ? -1.3f : -1.0f);
    }
}

TEST_F(CannonBatteryTest, APeersBroadsideIsReplayedOnlyWithIndicesAndAmmunitionInRange) {
    Ship* s = Bare(0);
    ASSERT_NE(s, nullptr);
    s->manifest->hold->SetHold(1, 10);
    CannonBattery* b = HandBattery(s, {0, 1, 2});
    b->Init(s, -1, false, 0, false);
    b->NetFire({0, -1, 7, 2}, 1, false, true, -1, 52, 0);
    EXPECT_EQ(Hold(s, 1), 8) << "two listed cannons in range took their chain shot";
    b->NetFire({0}, 4, false, true, -1, 52, 0);
    b->NetFire({0}, -2, false, true, -1, 52, 0);
    EXPECT_EQ(Hold(s, 1), 8);
    EXPECT_EQ(b->GetAmmo(), 1) << "a bad kind changes nothing";
}

}  // namespace
