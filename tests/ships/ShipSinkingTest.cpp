// Tests of what follows a ship's loss and its contacts: ramming and reef damage from the
// contact records the physics step gives, the ram multiplier, sinking to −20 and removal,
// the floating cargo wreck and its lifetime, and a player's lost ship leaving the fleet.
#include <gtest/gtest.h>

#include "looks/Weather.h"
#include "platform/math/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "screens/Mission_UI.h"
#include "ships/CannonBall.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/Ship_Collision.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"

namespace {

// Contact records are built by hand and passed straight to a ship's collision handlers, so speed,
// zones and moment are exact and no ship has to be steered into another. Seconds and Frames move
// the game time on which the contact interval, the sinking and the wreck timers run.
class ShipSinkingTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // The number after the kind is the maximum hull and the last one the cargo: 112 has hull
        // 200 and cargo 3000, while 113 has hull 300 and cargo 1500, which gives the wreck limit
        // of 750 checked below.
        AddTypes({{112, eShipType::sloop, 200, 30, 20, 3000},
                  {113, eShipType::sloop, 300, 30, 20, 1500},
                  {2390, eShipType::whaler, 50, 30, 20, 3000},
                  {3, eShipType::cargo, 20, 10, 4, 3000}});
        Weather::ResetForTests();
    }
    void TearDown() override {
        Weather::ResetForTests();
        BroadsideFixture::TearDown();
    }

    // Gives the collider of the first zone of that kind, or null. Contact reads the position of
    // its first collider, so the ship passed there as `mine` must have the zone.
    static Collider* ZoneCollider(Ship* s, hpType kind) {
        for (Ship_Collision* z : s->GetComponentsInChildren<Ship_Collision>())
            if (z->type == kind) return z->GetComponent<Collider>();
        return nullptr;
    }
    static Collision Contact(Collider* mine, Collider* other, float speed) {
        Collision c;
        c.collider = other;
        c.relativeVelocity = Vector3(speed, 0, 0);
        ContactPoint p;
        p.point = mine->transform()->position() + Vector3(2, 0, 0);
        p.thisCollider = mine;
        p.otherCollider = other;
        c.contacts.push_back(p);
        return c;
    }
    // Party 14 and a cargo type are both needed, since a nation's cargo ship would pass the type
    // check alone. Found ships are added to `out` without clearing it, so pass an empty vector.
    static int Wrecks(std::vector<Ship*>* out = nullptr) {
        int n = 0;
        for (const Ref<Ship>& r : ShipsManager::GetShips())
            if (r && r->party == 14 && ShipData::IsCargo(r->manifest->typeID)) {
                ++n;
                if (out) out->push_back(r.get());
            }
        return n;
    }
};

// A ship's first contact counts only 3 s after the scene began (its last-contact time
// starts at 0); the tests let that pass first.
TEST_F(ShipSinkingTest, RammingDamageGrowsWithTheSpeedOfTheContact) {
    Seconds(3.1f);
    struct Case {
        float speed;
        float damage;  // times the ram multiplier
    };
    // Hull to hull the damage is the table's figure. With the bow it is multiplied: the rammer's
    // hull of 200 gives min(200, 200) / 50 = 4, so speed 9 costs 6 × 4 = 24 and speed 30 costs 52.
    const Case cases[] = {{2, 0}, {4, 3}, {9, 6}, {30, 13}};
    for (bool bow : {false, true}) {
        for (Case c : cases) {
            Ship* rammed = SetOut(3, 0, 0, 100, 113);
            Ship* rammer = SetOut(4, 40, 0, 100, 112);
            const float mul = bow ? rammer->GetRamMul() : 1.0f;
            const int hull = rammed->manifest->hull;
            rammed->OnCollisionEnter(
                Contact(ZoneCollider(rammed, hpType::hull), ZoneCollider(rammer, bow ? hpType::bow : hpType::hull), c.speed));
            EXPECT_EQ(hull - rammed->manifest->hull, static_cast<int>(c.damage * mul)) << c.speed << " " << bow;
            // Both ships go at once because the next case puts its pair on the same spots with no
            // frame between. The new ships also carry no last-contact time from this case.
            Object::DestroyImmediate(rammed->gameObject());
            Object::DestroyImmediate(rammer->gameObject());
        }
    }
}

TEST_F(ShipSinkingTest, OneContactIn3SecondsCountsAndThePlayersShipsTakeNoRammingOutsideAMatch) {
    Ship* a = SetOut(3, 0, 0, 100, 113);
    Ship* b = SetOut(4, 40, 0, 100, 113);
    Seconds(3.1f);
    Collision hit = Contact(ZoneCollider(a, hpType::hull), ZoneCollider(b, hpType::hull), 4);
    const int hull = a->manifest->hull;
    a->OnCollisionEnter(hit);
    a->OnCollisionEnter(hit);
    EXPECT_EQ(a->manifest->hull, hull - 3);
    Seconds(3.1f);
    a->OnCollisionEnter(hit);
    EXPECT_EQ(a->manifest->hull, hull - 6);
    // The contact of a hull zone with a sail zone is no ship contact.
    Seconds(3.1f);
    // The wait before this contact rules out the interval as the reason for no damage: hull to
    // hull, speed 9 would have cost 6.
    a->OnCollisionEnter(Contact(ZoneCollider(a, hpType::hull), ZoneCollider(b, hpType::sail), 9));
    EXPECT_EQ(a->manifest->hull, hull - 6);

    Ship* mine = SetOut(0, -40, 0, 100, 113);
    const int mineHull = mine->manifest->hull;
    // By now 9.3 s have passed, so the 3 s rule cannot be what protects this ship. On a nation's
    // ship the same hit would cost 13 × 4 = 52.
    mine->OnCollisionEnter(Contact(ZoneCollider(mine, hpType::hull), ZoneCollider(b, hpType::bow), 30));
    EXPECT_EQ(mine->manifest->hull, mineHull);
}

// Ramming a nation's ship with the active ship's bow is an attack: within sight of that
// nation the player turns pirate, as after a shot. Only the active ship's ram counts.
TEST_F(ShipSinkingTest, RammingANationsShipWithTheActiveShipMakesThePlayerAPirate) {
    Ship* mine = SetOut(0, -40, 0, 100, 113);
    Ship* escort = SetOut(0, 40, 0, 100, 113);
    Ship* rammed = SetOut(3, 0, 0, 100, 113);
    Controls({mine, escort})->SelectShipLocal(mine);
    ASSERT_EQ(ShipControl::GetShip(), mine);
    // The waits before the hits matter: a contact dropped by the interval would also leave
    // isPirate false, and the negative checks would then pass without testing the rule.
    Seconds(3.1f);
    rammed->OnCollisionEnter(Contact(ZoneCollider(rammed, hpType::hull), ZoneCollider(escort, hpType::bow), 9));
    EXPECT_FALSE(mine->manifest->isPirate);
    EXPECT_FALSE(escort->manifest->isPirate);
    Seconds(3.1f);
    rammed->OnCollisionEnter(Contact(ZoneCollider(rammed, hpType::hull), ZoneCollider(mine, hpType::hull), 9));
    EXPECT_FALSE(mine->manifest->isPirate) << "a touch of the hull is no ram";
    Seconds(3.1f);
    rammed->OnCollisionEnter(Contact(ZoneCollider(rammed, hpType::hull), ZoneCollider(mine, hpType::bow), 9));
    EXPECT_TRUE(mine->manifest->isPirate);
}

TEST_F(ShipSinkingTest, TheRamMultiplier) {
    Ship* s = SetOut(3, 0, 0, 100, 113);  // hull 300: min(300, 200) / 50 = 4
    EXPECT_FLOAT_EQ(s->GetRamMul(), 4);
    // The changes pile up on one ship, so the figures depend on their order: the ram upgrade turns
    // 4 into 8, `nautilus` brings it back to 4, and a captain's factor of 3 makes that 12.
    s->manifest->upgrade->Add(static_cast<int>(eUpgrade::ram));
    EXPECT_FLOAT_EQ(s->GetRamMul(), 8);
    s->manifest->nautilus = true;
    EXPECT_FLOAT_EQ(s->GetRamMul(), 4);
    s->captainRamMul = 3;
    EXPECT_FLOAT_EQ(s->GetRamMul(), 12);
}

TEST_F(ShipSinkingTest, AReefHurtsOnlyThePlayersActiveShip) {
    Ship* mine = SetOut(0, 0, 0, 100, 112);  // maximum hull 200
    Ship* other = SetOut(3, 60, 0, 100, 112);
    Controls({mine})->SelectShipLocal(mine);
    ASSERT_EQ(ShipControl::GetShip(), mine);
    IngameUI::go = GameObject::Create("HUD");  // the player's hull takes damage while the HUD shows
    Seconds(3.1f);
    GameObject* reef = GameObject::Create("Reef");
    reef->SetTag("ColReef");
    auto* rc = reef->AddComponent<BoxCollider>();
    const int hull = mine->manifest->hull;
    mine->OnCollisionEnter(Contact(ZoneCollider(mine, hpType::hull), rc, 1));
    EXPECT_EQ(mine->manifest->hull, hull) << "relative speed 1 is not above 1";
    // No time passes after the contact at speed 1, so a contact too slow to do harm must not keep
    // this one from counting.
    mine->OnCollisionEnter(Contact(ZoneCollider(mine, hpType::hull), rc, 3));
    EXPECT_EQ(hull - mine->manifest->hull, 42);  // 3 × 200 × 0.07
    const int otherHull = other->manifest->hull;
    other->OnCollisionEnter(Contact(ZoneCollider(other, hpType::hull), rc, 3));
    EXPECT_EQ(other->manifest->hull, otherHull);
}

TEST_F(ShipSinkingTest, ALostShipSinksToMinus20IsRemovedAndLeavesItsWreck6SecondsLater) {
    Ship* s = SetOut(3, 0, 0, 100, 112);
    s->manifest->hold->SetSize(3000);
    // The Ref reads as null once the ship is destroyed, while `s` would be left dangling, so the
    // loop below watches the removal through `ref`.
    Ref<Ship> ref = s;
    CannonBall::hitPos = s->transform()->position() + Vector3(3, 0, 0);
    s->HitHull(1000, 4);
    ASSERT_TRUE(s->sinking);
    Seconds(5.9f);
    EXPECT_EQ(Wrecks(), 0);
    Seconds(0.2f);
    std::vector<Ship*> wrecks;
    ASSERT_EQ(Wrecks(&wrecks), 1);
    const CargoHold& hold = *wrecks[0]->manifest->hold;
    // The wreck's hold is sized from what was put into it, not from the lost ship's hold: a load
    // of 700 gives a size of 1200.
    EXPECT_EQ(hold.GetSize(), hold.GetTotalWeight() + 500);
    EXPECT_LE(hold.GetTotalWeight(), 1000) << "filled from a hold of min(3000 / 2, 1000)";
    EXPECT_GT(hold.GetTotalWeight(), 0);
    float lowest = 0;
    for (int i = 0; i < 60 * 60 && ref; ++i) {
        // The height is read before the frame that may remove the ship, so `lowest` is the last
        // height seen before removal. That is why it may stop just short of −20, and why the
        // bounds below leave some room.
        lowest = std::min(lowest, ref->transform()->position().y);
        Frames(1);
    }
    EXPECT_FALSE(ref) << "the wreck was removed";
    EXPECT_LE(lowest, -19.9f);
    EXPECT_GT(lowest, -21.0f);
    // A second sunk ship makes no second wreck from the same ship.
    EXPECT_EQ(Wrecks(), 1);
}

TEST_F(ShipSinkingTest, TheWreckNeverHoldsUpTheShipItCameFrom) {
    // The wreck's heading and place come from the random draws; with some of them its
    // hull comes up under the sinking ship (seeds 19 and 23 did so before the two were
    // made to pass through each other, and the ship hung at y = -0.93 for good).
    for (int seed = 16; seed < 24; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding comes before the ship is set out, so the draws that follow repeat for a given
        // seed and a failure can be replayed.
        Random::InitState(seed);
        Ship* s = SetOut(3, 0, 0, 100, 112);
        s->manifest->hold->SetSize(3000);
        Ref<Ship> ref = s;
        CannonBall::hitPos = s->transform()->position() + Vector3(3, 0, 0);
        s->HitHull(1000, 4);
        float lowest = 0;
        for (int i = 0; i < 60 * 60 && ref; ++i) {
            lowest = std::min(lowest, ref->transform()->position().y);
            Frames(1);
        }
        EXPECT_FALSE(ref) << "removed; the lowest height was " << lowest;
        std::vector<Ship*> wrecks;
        EXPECT_EQ(Wrecks(&wrecks), 1);
        // Destroy takes effect at the end of a frame, so one more frame is run. A wreck left over
        // would be counted again with the next seed.
        for (Ship* w : wrecks) Object::Destroy(w->gameObject());
        Frames(1);
    }
}

TEST_F(ShipSinkingTest, ASinkingShipThatReachesTheIslandGroundStopsColliding) {
    Ship* s = SetOut(3, 0, 0, 100, 113);
    GameObject* ground = GameObject::Create("Ground");
    ground->SetTag("Island");
    auto* gc = ground->AddComponent<BoxCollider>();
    Collision touch = Contact(ZoneCollider(s, hpType::hull), gc, 0);
    s->OnCollisionStay(touch);
    EXPECT_FALSE(s->sinkingHitGround) << "only a sinking ship";
    CannonBall::hitPos = s->transform()->position() + Vector3(3, 0, 0);
    s->HitHull(1000, 4);
    ASSERT_TRUE(s->sinking);
    s->OnCollisionStay(touch);
    EXPECT_TRUE(s->sinkingHitGround);
    Frames(1);
    int onLayers = 0;
    // Counts the objects of the ship, children included, that are still on a layer other than 0.
    // Checking the root alone would miss a zone collider left on its old layer.
    s->gameObject()->VisitHierarchy([&](const GameObject& g) { onLayers += g.layer() != 0; });
    EXPECT_EQ(onLayers, 0);
}

TEST_F(ShipSinkingTest, WreckHoldsAndShipsThatLeaveNone) {
    struct Case {
        int type;
        int wrecks;
        int maxWeight;
    };
    // Type 113 carries 1500, so its wreck is filled from a hold of min(1500 / 2, 1000) = 750. The
    // whaler and the cargo type leave no wreck at all.
    for (Case c : {Case{113, 1, 750}, Case{2390, 0, 0}, Case{3, 0, 0}}) {
        Ship* s = SetOut(3, 0, 0, 0, c.type);
        s->manifest->hold->SetSize(ShipData::Get(c.type)->cargo);
        Ref<Ship> ref = s;
        CannonBall::hitPos = s->transform()->position() + Vector3(3, 0, 0);
        s->HitHull(1000, 4);
        if (c.type == 3) { EXPECT_FALSE(s->sinking) << "a cargo type is removed at once"; }
        Seconds(6.5f);
        std::vector<Ship*> wrecks;
        EXPECT_EQ(Wrecks(&wrecks), c.wrecks) << c.type;
        if (!wrecks.empty()) { EXPECT_LE(wrecks[0]->manifest->hold->GetTotalWeight(), c.maxWeight); }
        for (Ship* w : wrecks) Object::Destroy(w->gameObject());
        Frames(1);
        // At 6.5 s a ship may still be going down, so it is cleared away before the next case. The
        // check on `ref` covers one that is already gone, such as the cargo type.
        if (ref) Object::DestroyImmediate(ref->gameObject());
    }
}

TEST_F(ShipSinkingTest, AFloatingWreckStays300SecondsInCalmAnd60InAStorm) {
    for (float storm : {0.0f, 0.5f}) {
        Weather::storm = storm;
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, 3, 14);
        Ship* w = m->SpawnShip(0, 0, 0, 0);
        ASSERT_NE(w, nullptr);
        Ref<Ship> ref = w;
        // The lifetime runs from this call, and the two checks fall on either side of its end: at
        // 299 and 301 s in calm, at 59 and 61 s in a storm.
        w->DelayedDestroyCargo();
        const float life = storm > 0 ? 60 : 300;
        Seconds(life - 1);
        EXPECT_TRUE(ref) << storm;
        Seconds(2);
        EXPECT_FALSE(ref) << storm;
    }
}

TEST_F(ShipSinkingTest, TheFreePointSearchHasABound) {
    Ship* s = SetOut(3, 0, 0, 100, 113);
    GameObject* shoal = GameObject::Create("Shoal");
    auto* box = shoal->AddComponent<BoxCollider>();
    // The box reaches 5000 units to each side, so the search keeps meeting the shoal and has to
    // give up with an empty result instead of trying without end.
    box->SetSize(Vector3(10000, 10, 10000));
    EXPECT_FALSE(s->FindFreePointForCargo(Vector3(0, 0, 0)).has_value());
    Object::DestroyImmediate(shoal);
    std::optional<Vector3> p = s->FindFreePointForCargo(Vector3(0, 0, 0));
    ASSERT_TRUE(p.has_value());
    EXPECT_FLOAT_EQ(p->y, 0);
    EXPECT_GT(std::abs(p->z), 4) << "moved back clear of the ship itself";
}

TEST_F(ShipSinkingTest, ALostPremiumShipWaitsAtTheHomePortAndAnyOtherLeavesTheFleet) {
    auto* ui = GameObject::Create("MissionUI")->AddComponent<Mission_UI>();
    ui->DefeatWindow = GameObject::Create("DefeatWindow");
    ui->DefeatWindow->SetActive(false);
    Mission_UI::inst = ui;
    for (bool premium : {true, false}) {
        auto m = Record(-1, 112);
        if (premium) m->inAppPurchaseInfo = "bought";
        Ship* s = m->SpawnShip(0, 0, 0, 0);
        ASSERT_NE(s, nullptr);
        Ship::SetParty(s, 0);  // the player's, as the fleet's spawn seats it
        Frames(3);
        s->RemovePlayerShip();
        EXPECT_EQ(s->party, 14);
        bool inFleet = false;
        // The record is looked for by pointer, so the premium one kept from the first round does
        // not upset the count in the second.
        for (const auto& r : *Player::manifest) inFleet = inFleet || r == m;
        EXPECT_EQ(inFleet, premium);
        if (premium) {
            EXPECT_EQ(m->area, 0);
            EXPECT_EQ(m->mapPos, Player::TortugaMoveToPos);
        }
        EXPECT_FALSE(ui->DefeatWindow->activeSelf()) << "an ordinary loss is no defeat";
        Object::DestroyImmediate(s->gameObject());
    }
    auto m = Record(-1, 112);
    Ship* held = m->SpawnShip(0, 0, 0, 0);
    Ship::SetParty(held, 0);
    Frames(3);
    // The hold has to be in place before the loss. RemovePlayerShip then opens the defeat window
    // and leaves both the party and the fleet alone.
    held->KrakenAttack(true);
    held->RemovePlayerShip();
    EXPECT_EQ(held->party, 0) << "the record is left as it was";
    EXPECT_EQ(Player::manifest->back(), m);
    EXPECT_TRUE(ui->DefeatWindow->activeSelf()) << "the monster's hold loses the game";
    Mission_UI::ResetForTests();
}

}  // namespace

