// Tests of the barrel traps: the throw from the hold (party, template, timed removal, the
// match list), the flight and landing, the oil barrel's burning patch, what makes a floating
// barrel explode (a ship's hit zone, a cannonball, only after its first second, never on a
// match copy) and the bobbing out of step.
#include <gtest/gtest.h>

#include <cmath>

#include "looks/FireOnWater.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Templates.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "ships/BarrelTrap.h"
#include "ships/CannonBall.h"
#include "ships/ShipsManager.h"
#include "ships/Ship_Collision.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

constexpr int powderGood = static_cast<int>(eCargo::powder);
constexpr int oilGood = static_cast<int>(eCargo::oil);

// The barrel takes its party from a static and explodes through a trigger callback, so the tests
// set the static before making a barrel and mostly call OnTriggerEnter by hand instead of steering
// two bodies together. Explosions are checked a frame after the contact. Ref handles read false
// once their barrel is gone, where a plain pointer would dangle.
class BarrelTrapTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // Statics such as fireParty outlive a test, so they are reset both before and after each
        // one.
        BarrelTrap::ResetForTests();
    }
    void TearDown() override {
        BarrelTrap::ResetForTests();
        BroadsideFixture::TearDown();
    }
    static std::vector<BarrelTrap*> Barrels() { return GameObject::FindObjectsOfType<BarrelTrap>(); }
    // A barrel laid out in place at the point (the spawner's and missions' way).
    static BarrelTrap* LayOut(const Vector3& at, int party) {
        // Must be set before the copy is made: the new barrel picks its party up from this static,
        // not from an argument.
        BarrelTrap::fireParty = party;
        GameObject* go = Object::Instantiate(*BarrelTrap::Template(), at, Quaternion::identity);
        // Skips the flight: a barrel laid out this way floats after a single frame, whereas a
        // thrown one needs its time in the air first.
        go->SendMessage("NoFly", {}, SendMessageOptions::RequireReceiver);
        return go->GetComponent<BarrelTrap>();
    }
    // Returns null when the ship has no hull zone. The search passes true so that zones on
    // inactive objects count too.
    static Collider* HullZone(Ship* s) {
        for (Ship_Collision* z : s->GetComponentsInChildren<Ship_Collision>(true))
            if (z->type == hpType::hull) return z->GetComponent<Collider>();
        return nullptr;
    }
    // Sums both hull figures, so damage shows whichever of the two it is taken from.
    static int Hull(Ship* s) { return s->manifest->hull + s->manifest->hullLeft; }
};

TEST_F(BarrelTrapTest, AThrownBarrelComesFromTheHoldFliesAndFloats) {
    // Makes party 0 the player's, which decides the template name expected for the first barrel
    // below.
    Party::SetPlayer(0);
    Ship* own = SetOut(0);
    Ship* other = SetOut(5, 200, 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    own->manifest->hold->SetHold(powderGood, 1);
    own->ThrowBarrel();
    // Must make no barrel: the count of two below is one from each ship.
    own->ThrowBarrel();  // the hold is empty now
    EXPECT_EQ(Hold(own, powderGood), 0);
    other->manifest->hold->SetHold(powderGood, 1);
    other->ThrowBarrel();
    // The checks by index rely on the player's barrel, thrown first, also being found first.
    std::vector<BarrelTrap*> barrels = Barrels();
    ASSERT_EQ(barrels.size(), 2u);
    // The player's party throws the "extra" barrel; the thrower's party goes with it.
    EXPECT_EQ(barrels[0]->gameObject()->name(), "Barrel_Trap_Extra(Clone)");
    EXPECT_EQ(barrels[0]->party, 0);
    EXPECT_EQ(barrels[1]->gameObject()->name(), "Barrel_Trap(Clone)");
    EXPECT_EQ(barrels[1]->party, 5);
    EXPECT_TRUE(ShipsManager::barrels.empty()) << "only match barrels are listed";
    Ref<BarrelTrap> b = barrels[0];
    const Vector3 start = b->transform()->position();
    Frames(1);
    EXPECT_FALSE(b->readySwim);
    EXPECT_FALSE(b->warning->activeSelf()) << "hidden while it flies";
    Seconds(3);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->readySwim);
    EXPECT_TRUE(b->readyBum);
    EXPECT_TRUE(b->warning->activeSelf());
    EXPECT_TRUE(b->fx->activeSelf());
    EXPECT_GE(b->offset, 0);
    EXPECT_LE(b->offset, 3);
    // The water lies at height 0 and the barrel bobs around it, so the bound is on the absolute
    // height.
    EXPECT_LE(std::abs(b->transform()->position().y), 0.15f + 1e-4f);
    // Thrown straight astern: about 10 units a second for its flight, behind the ship.
    const Vector3 moved = b->transform()->position() - start;
    // The dot product with the ship's forward direction is negative astern; below -8 means more
    // than 8 units behind the throwing point.
    EXPECT_LT(Vector3::Dot(moved, own->transform()->forward()), -8);
    // Outside a match a powder barrel goes after 600 s.
    Seconds(600);
    EXPECT_FALSE(b);
}

TEST_F(BarrelTrapTest, AnOilBarrelLeavesBurningOilOfTheThrowersPartyWhereItLands) {
    Ship* s = SetOut(6);
    ASSERT_NE(s, nullptr);
    s->ThrowOil();
    EXPECT_TRUE(Barrels().empty()) << "no oil in the hold";
    s->manifest->hold->SetHold(oilGood, 2);
    s->ThrowOil();
    EXPECT_EQ(Hold(s, oilGood), 1);
    ASSERT_EQ(Barrels().size(), 1u);
    Ref<BarrelTrap> b = Barrels()[0];
    EXPECT_TRUE(b->oil);
    // Long enough for the whole flight, so the barrel has landed and only its fire remains.
    Seconds(3);
    EXPECT_FALSE(b) << "an oil barrel ends on landing";
    std::vector<FireOnWater*> fires = GameObject::FindObjectsOfType<FireOnWater>();
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(fires[0]->party, 6);
    EXPECT_TRUE(fires[0]->gameObject()->activeInHierarchy());
    EXPECT_NEAR(fires[0]->transform()->position().y, 0, 1e-4f);
}

TEST_F(BarrelTrapTest, WhatAFloatingBarrelExplodesOn) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    Collider* hull = HullZone(s);
    ASSERT_NE(hull, nullptr);
    GameObject* other = GameObject::Create("Crate");
    // Far from the barrel, so the crate meets it only through the direct call below.
    other->transform()->SetPosition(Vector3(0, 0, 500));
    Collider* crate = other->AddComponent<SphereCollider>();

    BarrelTrap* early = LayOut(Vector3(0, 0, 60), 3);
    Ref<BarrelTrap> earlyRef = early;
    Frames(1);
    const int before = Hull(s);
    // The barrel is one frame old here, so even a hull zone must leave it whole.
    early->OnTriggerEnter(hull);
    Frames(1);
    EXPECT_TRUE(earlyRef) << "nothing in its first second";
    EXPECT_EQ(Hull(s), before);

    // With the frames already run this takes the barrel past its first second; from here only the
    // kind of collider decides.
    Seconds(1);
    early->OnTriggerEnter(crate);
    Frames(1);
    EXPECT_TRUE(earlyRef) << "anything but a hit zone or a cannonball is ignored";
    // Its own party's ship runs onto it like any other.
    early->OnTriggerEnter(hull);
    Frames(1);
    EXPECT_FALSE(earlyRef);
    EXPECT_EQ(Hull(s), before - 10);
    EXPECT_NEAR(CannonBall::hitPos.z, 60, 0.2f);
}

TEST_F(BarrelTrapTest, ACannonballStrikingABarrelInTheAirExplodesBoth) {
    BarrelTrap::fireParty = 3;
    GameObject* go = Object::Instantiate(*BarrelTrap::Template(), Vector3(0, 5, 0), Quaternion::identity);
    Ref<BarrelTrap> barrel = go->GetComponent<BarrelTrap>();
    // Chosen to fall between two limits: past the first second, when contacts begin to count, but
    // before a barrel dropped from height 5 lands.
    Seconds(1.1f);
    ASSERT_TRUE(barrel);
    ASSERT_FALSE(barrel->readySwim) << "still in the air";
    CannonBall::fireParty = 4;
    // Created 495 units above the starting point of the barrel, so the two meet only through the
    // call below.
    GameObject* ballGo = Object::Instantiate(*Templates::Get("Ball"), Vector3(0, 500, 0), Quaternion::identity);
    Ref<CannonBall> ball = ballGo->GetComponent<CannonBall>();
    barrel->OnTriggerEnter(ballGo->GetComponent<Collider>());
    Frames(1);
    EXPECT_FALSE(barrel);
    EXPECT_FALSE(ball);
}

TEST_F(BarrelTrapTest, AMatchCopyWaitsForItsOwnerAndTheListFollowsTheBarrels) {
    Ship* s = SetOut(3);
    ASSERT_NE(s, nullptr);
    GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    PlayerWrite(Player::nextMultiplayerID) = 5;
    s->manifest->hold->SetHold(powderGood, 1);
    s->ThrowBarrel();
    ASSERT_EQ(ShipsManager::barrels.size(), 1u);
    BarrelTrap* thrown = ShipsManager::barrels[0].get();
    // With party 3, four net players and next id 5 this gives 3 + 4 × 5 = 23; the throw then moves
    // the counter on to 6.
    EXPECT_EQ(thrown->GetMultiplayerID(), 3 + 4 * 5) << "party + net players × the next id";
    EXPECT_EQ(Player::nextMultiplayerID, 6);
    EXPECT_FALSE(thrown->isClient);
    // A peer's throw, given in sea coordinates, is placed back into the shifted scene.
    CameraMovement::worldOffset = Vector3(100, 0, -50);
    s->OnRemoteThrowBarrel(Vector3(10, 2, 20), Quaternion::identity, 77, false, false);
    BarrelTrap* copy = ShipsManager::FindMultiplayerBarrel(77);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isClient);
    EXPECT_NEAR(copy->transform()->position().x, 110, 1e-3f);
    EXPECT_NEAR(copy->transform()->position().z, -30, 1e-3f);
    EXPECT_TRUE(ShipsManager::IsBarrelInDist(Vector3(110, 2, -30), 1));
    // The copy is exactly 10 units away, from z -30 to -20, which must not count as within 10.
    EXPECT_FALSE(ShipsManager::IsBarrelInDist(Vector3(110, 2, -20), 10)) << "within is strict";
    // Lets the first second and the flight pass, so that being a copy is the one thing left to
    // hold back the explosion.
    Seconds(4);
    const int before = Hull(s);
    copy->OnTriggerEnter(HullZone(s));
    Frames(1);
    ASSERT_EQ(ShipsManager::FindMultiplayerBarrel(77), copy) << "the copy waits for the owner's report";
    EXPECT_EQ(Hull(s), before);
    copy->OnRemoteExploded(true);
    Frames(1);
    EXPECT_EQ(ShipsManager::FindMultiplayerBarrel(77), nullptr);
    // The barrel still listed is the one thrown locally; only the copy has left.
    EXPECT_EQ(ShipsManager::barrels.size(), 1u);
    EXPECT_EQ(Hull(s), before) << "the owner dealt the damage";
}

TEST_F(BarrelTrapTest, TwoFloatingBarrelsBobOutOfStep) {
    // A fixed seed makes the two random offsets the same on each run, so the inequality below
    // cannot fail by chance.
    Random::InitState(11);
    Ref<BarrelTrap> a = LayOut(Vector3(0, 0, 0), 14);
    Ref<BarrelTrap> b = LayOut(Vector3(30, 0, 0), 14);
    Frames(1);
    ASSERT_TRUE(a->readySwim && b->readySwim) << "laid-out barrels land at once";
    EXPECT_NE(a->offset, b->offset);
    EXPECT_EQ(a->party, 14);
    Frames(10);
    EXPECT_NE(a->transform()->position().y, b->transform()->position().y);
    // The effect stays at its own height while the barrel under it rises and falls.
    EXPECT_NEAR(a->fx->transform()->position().y, 0.1f, 1e-4f);
}

// Outside a match a barrel is listed once it floats, so that the crew's warning finds it
// within 40 units of the ship, and leaves the list when it explodes.
TEST_F(BarrelTrapTest, AFloatingBarrelOutsideAMatchIsHeardWithinFortyUnits) {
    Ref<BarrelTrap> b = LayOut(Vector3(100, 0, 0), 5);
    Frames(1);
    ASSERT_TRUE(b->readySwim);
    // The barrel is at x 100: from 70 it is 30 units away and heard, from 55 it is 45 away and
    // not.
    EXPECT_TRUE(ShipsManager::IsBarrelInDist(Vector3(70, 0, 0), 40));
    EXPECT_FALSE(ShipsManager::IsBarrelInDist(Vector3(55, 0, 0), 40));
    // Run before the ship appears, so the barrel is already past its first second when the hull
    // touches it.
    Seconds(1.1f);
    // Set out right on the barrel: here the physics step makes the contact, not a direct call.
    Ship* s = SetOut(0, 100, 0);
    ASSERT_NE(s, nullptr);
    Seconds(1);
    EXPECT_FALSE(b) << "the ship ran onto it";
    EXPECT_FALSE(ShipsManager::IsBarrelInDist(Vector3(100, 0, 0), 40));
}

}  // namespace
