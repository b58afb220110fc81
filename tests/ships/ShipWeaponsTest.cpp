// Tests of the ship's weapons handling: the batteries built from the model (the left one
// mirrored from the right), gun counts in the record, ammunition for all batteries,
// loading and unloading against the hold, the barrel throw point, rum and the upgrades
// that fit or remove the bow and stern batteries.
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "ships/ShipControl.h"
#include "ships/Cannon.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "state/Upgrade.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"

namespace {

// Ships set out by the fixture are put through gunnery, barrel, rum and upgrade calls, and the
// results are read back from both the ship and its record. A battery is addressed by direction, 0
// for right, 1 for left and 2 for the bow, and direction 3 completes the gun total. Ammunition
// moves between hold and cannons without changing its sum. Upgrades made through the Manifest
// reach the live ship, so the tests change the record and then look at the batteries, sails or
// speed.
class ShipWeaponsTest : public BroadsideFixture {};

TEST_F(ShipWeaponsTest, TheLeftBatteryIsTheRightOneMirrored) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    CannonBattery* right = s->GetBattery(0);
    CannonBattery* left = s->GetBattery(1);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->dir, 1);
    EXPECT_EQ(left->gameObject()->name(), "Battery_left");
    ASSERT_EQ(left->cannon.size(), right->cannon.size());
    Transform* t = s->transform();
    for (size_t i = 0; i < right->cannon.size(); ++i) {
        // Both positions are taken into the ship's own space, so its place and heading in the
        // world drop out and a mirrored cannon differs only in the sign of x.
        Vector3 r = t->InverseTransformPoint(right->cannon[i]->transform()->position());
        Vector3 l = t->InverseTransformPoint(left->cannon[i]->transform()->position());
        EXPECT_NEAR(l.x, -r.x, 1e-4f) << i;
        EXPECT_NEAR(l.y, r.y, 1e-4f) << i;
        EXPECT_NEAR(l.z, r.z, 1e-4f) << i;
        // Each cannon points out of its own side.
        EXPECT_GT(Vector3::Dot(right->cannon[i]->transform()->forward(), t->right()), 0.9f);
        // The dot product of two unit vectors is the cosine of their angle, so 0.9 allows about 26
        // degrees off the beam. Mirroring the positions alone would leave the left cannons
        // pointing inboard.
        EXPECT_LT(Vector3::Dot(left->cannon[i]->transform()->forward(), t->right()), -0.9f);
    }
    // Directions run from 0 to 3, and a number outside them gives null, so callers must check
    // before using the battery.
    EXPECT_EQ(s->GetBattery(4), nullptr);
    EXPECT_EQ(s->GetBattery(-1), nullptr);
    EXPECT_FALSE(s->CanFire(7));
    s->Fire(-3);  // a direction out of range is ignored
    // The count is compared with the existing cannons, not the length of the list, because a
    // battery can list cannons that are not fitted, as the bow does before its upgrade.
    EXPECT_EQ(s->GetGunsCount(0), right->GetExistingCannons());
    EXPECT_EQ(s->GetGunsTotalCount(),
              s->GetGunsCount(0) + s->GetGunsCount(1) + s->GetGunsCount(2) + s->GetGunsCount(3));
}

TEST_F(ShipWeaponsTest, AmmunitionMovesBetweenTheHoldAndTheCannons) {
    Ship* s = SetOut(3, 0, 0, 50);
    ASSERT_NE(s, nullptr);
    const int loaded = s->CountLoadedAmmo(0);
    EXPECT_GT(loaded, 0);
    // The 50 balls are the whole stock, split between hold and cannons, so the two parts must
    // always add up to it.
    EXPECT_EQ(Hold(s, 0) + loaded, 50);
    s->UnloadAllAmmo();
    EXPECT_EQ(s->CountLoadedAmmo(0), 0);
    EXPECT_EQ(Hold(s, 0), 50);
    // Loading again after a full unload takes the same number as at first, so the round trip
    // neither loses nor creates balls.
    s->LoadBatteriesIfNeeded();
    EXPECT_EQ(s->CountLoadedAmmo(0), loaded);
    // A negative choice is cannonballs with double shot, on every battery.
    s->SetAmmoAll(-1);
    for (int d = 0; d < 4; ++d) {
        if (CannonBattery* b = s->GetBattery(d)) {
            EXPECT_TRUE(b->IsDouble()) << d;
        }
    }
    // Without that kind in the hold nothing changes.
    s->UnloadAllAmmo();
    // With kind 2 emptied the choice is refused and the battery stays on kind 0, which the
    // negative choice had set. Kind 7 is refused in the same way.
    s->manifest->hold->SetHold(2, 0);
    s->SetAmmoAll(2);
    EXPECT_EQ(s->GetBattery(0)->GetAmmo(), 0);
    s->SetAmmoAll(7);
    EXPECT_EQ(s->GetBattery(0)->GetAmmo(), 0);
}

TEST_F(ShipWeaponsTest, FireAndChangeOnABatteryNotReadyDrawsNothing) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->CanFire(0));
    // The random state is shared, so a draw made for a refused shot would shift the results of
    // later draws.
    Random::State before = Random::GetState();
    s->FireAndChange(0);
    EXPECT_EQ(Random::GetState(), before);
    EXPECT_FALSE(s->netFire);
    // Clearing the delay makes the battery ready, and the same call now goes through and notes
    // direction 0 in netFireDir.
    s->GetBattery(0)->delay = 0;
    s->FireAndChange(0);
    EXPECT_TRUE(s->netFire);
    EXPECT_EQ(s->netFireDir, 0);
}

TEST_F(ShipWeaponsTest, TheBarrelLeavesFromTheSideItIsThrownTo) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    // The setter brings 7 down to the highest direction, 4, but ignores negative values. The
    // getter treats a bad stored value differently and falls back to 0.
    s->SetThrowBarrelDir(7);
    EXPECT_EQ(s->GetThrowBarrelDir(), 4);
    s->SetThrowBarrelDir(-1);
    EXPECT_EQ(s->GetThrowBarrelDir(), 4) << "a negative direction is ignored";
    s->manifest->throwBarrelDir = 9;  // from a damaged record
    EXPECT_EQ(s->GetThrowBarrelDir(), 0);
    ASSERT_TRUE(s->barrelPos);
    // A known offset of 2 to starboard makes the result easy to read: thrown to port, the point
    // must come out at x = −2.
    s->barrelPos->SetLocalPosition(Vector3(2, 1, -5));
    Transform* t = s->transform();
    s->SetThrowBarrelDir(3);  // +90: to port
    Vector3 p = t->InverseTransformPoint(s->GetCurrentThrowBarelPosition());
    EXPECT_NEAR(p.x, -2, 0.01f);  // the hull heels a little
    s->SetThrowBarrelDir(4);  // −90: to starboard, where the point already is
    p = t->InverseTransformPoint(s->GetCurrentThrowBarelPosition());
    EXPECT_NEAR(p.x, 2, 0.01f);
    s->SetThrowBarrelDir(0);
    // A cosine below −0.99 keeps the throw within about 8 degrees of dead astern.
    EXPECT_LT(Vector3::Dot(s->GetCurrentThrowBarelRotation() * Vector3::forward, t->forward()), -0.99f)
        << "straight astern";
}

TEST_F(ShipWeaponsTest, RumIsDrunkOnce) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    s->manifest->hold->SetHold(static_cast<int>(eCargo::rum), 2);
    // The second call finds rum already in use and takes nothing, so one of the two units remains.
    s->UseRum();
    s->UseRum();
    EXPECT_TRUE(s->UsesRum());
    EXPECT_EQ(Hold(s, static_cast<int>(eCargo::rum)), 1);
}

TEST_F(ShipWeaponsTest, FittingTheBowCannonsMountsThemAndTheRecordFollows) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    CannonBattery* front = s->GetBattery(2);
    ASSERT_NE(front, nullptr);
    ASSERT_FALSE(front->cannon.empty());
    if (s->manifest->upgrade->Has(static_cast<int>(eUpgrade::cannonFront))) GTEST_SKIP() << "drawn with the upgrade";
    EXPECT_EQ(front->GetExistingCannons(), 0);
    // The upgrade goes through the Manifest, and the bow battery goes from no fitted cannons to
    // its full list without a further call on the ship.
    s->manifest->AddUpgrade(static_cast<int>(eUpgrade::cannonFront));
    EXPECT_EQ(front->GetExistingCannons(), static_cast<int>(front->cannon.size()));
    EXPECT_EQ(s->manifest->GetGunsCount(2), front->GetExistingCannons());
    // Taking a cannon off (the boarding screen) leaves the first battery with one.
    const int right = s->manifest->GetGunsCount(0);
    s->RemoveOneCannon();
    EXPECT_EQ(s->manifest->GetGunsCount(0), right - 1);
}

TEST_F(ShipWeaponsTest, SailUpgradesMendTheSailsAndRemovedUpgradesTakeTheSpeedBack) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    Manifest& m = *s->manifest;
    // Two different low values show that the front and back sails are both brought up to the full
    // figure, which is read after the upgrade is in.
    m.sail = 1;
    m.sailBack = 2;
    m.AddUpgrade(static_cast<int>(eUpgrade::sail1));
    EXPECT_EQ(m.sail, ShipData::GetSail(m));
    EXPECT_EQ(m.sailBack, ShipData::GetSail(m));
    m.AddUpgrade(static_cast<int>(eUpgrade::steer));
    const float turned = s->speed.z;
    m.RemoveUpgrade(static_cast<int>(eUpgrade::steer));
    // Checked as a ratio, since the ship may carry other upgrades: only the 1.3 of steer has to
    // disappear.
    EXPECT_FLOAT_EQ(s->speed.z * 1.3f, turned);
}

TEST_F(ShipWeaponsTest, TheHudCountsTheActiveShipsBallsAndHidesEmptyKinds) {
    Ship* s = SetOut(0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    s->manifest->hold->SetHold(0, 12);
    s->manifest->hold->SetHold(3, 4);
    ShipControl* c = Controls({s});
    // The ship is selected first because the counters read the active ship's hold.
    c->SelectShipLocal(s);
    for (int i = 0; i < 5; ++i) c->ammoText.emplace_back(GameObject::Create("ammo" + std::to_string(i))->AddComponent<TextMesh>());
    for (int i = 0; i < 3; ++i) c->extraText.emplace_back(GameObject::Create("extra" + std::to_string(i))->AddComponent<TextMesh>());
    c->UpdateAmmoText();
    EXPECT_EQ(c->ammoText[0]->text(), "12");
    EXPECT_TRUE(c->ammoText[0]->gameObject()->activeSelf());
    EXPECT_FALSE(c->ammoText[1]->gameObject()->activeSelf());
    EXPECT_EQ(c->ammoText[3]->text(), "4");
    EXPECT_FALSE(c->ammoText[4]->gameObject()->activeSelf()) << "no mortar";
    // The fifth text shares the count of kind 3 and appears only with a mortar, so it shows 4. The
    // last extra text repeats the 12 of kind 0.
    c->hasMortar = true;
    c->UpdateAmmoText();
    EXPECT_EQ(c->ammoText[4]->text(), "4");
    EXPECT_EQ(c->extraText[2]->text(), "12");
}

}  // namespace
