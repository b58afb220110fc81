// Tests of the ship pilot: its orders and when it is on duty, the steering rules (chase,
// bring abeam, dead angle, upwind, flee, follow), guns and sail mode by distance, the
// collision probe, the leash, targets (attack-player, attack-weaker), firing through the
// probe, holding fire and the choice of the next ammunition.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

class ShipAITest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Weather::windDir = Vector3(1, 0, 0);
        ShipAI::ResetForTests();
        Random::InitState(5);
    }
    void TearDown() override {
        Weather::windDir = Vector3(1, 0, 0);
        ShipAI::ResetForTests();
        BroadsideFixture::TearDown();
    }

    static ShipAI* Pilot(Ship* s) { return s->GetComponent<ShipAI>(); }

    // A ship of the party at (x, z) heading +z with the order given, its pilot on duty.
    static Ship* Piloted(int party, eAI order, float x = 0, float z = 0, int balls = 100, int type = 101) {
        Ship* s = SetOut(party, x, z, balls, type);
        if (s == nullptr) return nullptr;
        Pilot(s)->SetBehaviour(static_cast<int>(order));
        Pilot(s)->ready = true;
        return s;
    }
    // A ship that lies still: its pilot is off duty.
    static Ship* Still(int party, float x, float z, int type = 101) {
        Ship* s = SetOut(party, x, z, 100, type);
        if (s != nullptr) Pilot(s)->SetBehaviour(static_cast<int>(eAI::stay));
        return s;
    }
    // Removes the ships of one row of a table before the next.
    static void Remove(std::initializer_list<Ship*> ships) {
        for (Ship* s : ships)
            if (s != nullptr) Object::Destroy(s->gameObject());
        Frames(1);
    }
    static void Place(Ship* s, float x, float z) { s->transform()->SetPosition(Vector3(x, 0, z)); }
    // The pilot's own step, n times at the last frame's time step, with nothing else
    // running (the ships do not move).
    static void Step(ShipAI* p, int n = 1) {
        for (int i = 0; i < n; ++i) p->Update();
    }
};

TEST_F(ShipAITest, OrdersAreKeptInTheRecordAndCargoSailsAsEscape) {
    Ship* s = Piloted(2, eAI::attack);
    ASSERT_NE(s, nullptr);
    ShipAI* p = Pilot(s);
    struct Row { eAI order, stored; eShipMode mode; bool onlyPlayer; };
    const Row rows[] = {
        {eAI::cargo, eAI::escape, eShipMode::cargo, false},
        {eAI::attack, eAI::attack, eShipMode::sail, false},  // cargo mode ends
        {eAI::attackPlayer, eAI::attack, eShipMode::sail, true},
        {eAI::attackWeaker, eAI::attack, eShipMode::sail, false},
        {eAI::sailAway, eAI::sailAway, eShipMode::sail, false},
        {eAI::follow, eAI::follow, eShipMode::sail, false},
    };
    for (const Row& r : rows) {
        p->SetBehaviour(static_cast<int>(r.order));
        EXPECT_EQ(s->manifest->aiType, r.stored) << static_cast<int>(r.order);
        EXPECT_EQ(p->GetBehaviour(), r.stored) << static_cast<int>(r.order);
        EXPECT_EQ(s->mode, r.mode) << static_cast<int>(r.order);
        EXPECT_EQ(p->attackOnlyPlayer, r.onlyPlayer) << static_cast<int>(r.order);
        EXPECT_EQ(s->aiStayAtArea, -1);
    }
    s->manifest->area = 42;
    s->FullSail();
    p->SetBehaviour(static_cast<int>(eAI::stay));
    EXPECT_EQ(s->aiStayAtArea, 42);
    EXPECT_EQ(s->sailState, eSailState::none);
    // A value that names no behaviour changes nothing.
    p->SetBehaviour(11);
    EXPECT_EQ(s->manifest->aiType, eAI::stay);
}

TEST_F(ShipAITest, ThePilotIsOffDutyInTownInAFightBeforeAMatchAndUnderTheWhiteFlag) {
    Ship* s = Piloted(2, eAI::attack);
    ASSERT_NE(s, nullptr);
    ShipAI* p = Pilot(s);
    EXPECT_TRUE(p->IsOnDuty());
    PlayerWrite(Player::anchored) = true;
    EXPECT_FALSE(p->IsOnDuty()) << "in town";
    PlayerWrite(Player::anchored) = false;
    p->StartFight();
    EXPECT_FALSE(p->IsOnDuty()) << "boarding fight";
    p->EndFight();
    p->ready = false;
    EXPECT_FALSE(p->IsOnDuty()) << "before the start-up";
    p->ready = true;
    s->party = 14;
    EXPECT_FALSE(p->IsOnDuty()) << "white flag";
    s->party = 2;
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    EXPECT_FALSE(p->IsOnDuty()) << "a match not yet started";
    game->round.gameStarted = true;
    EXPECT_TRUE(p->IsOnDuty());
    Object::DestroyImmediate(game->gameObject());
    p->SetBehaviour(static_cast<int>(eAI::stay));
    EXPECT_FALSE(p->IsOnDuty()) << "stay";
}

// In a match a ship that leaves the allowed area sails back to its start point until it is
// within 3 lengths of it, or back inside the area shrunk by 10 lengths.
TEST_F(ShipAITest, InAMatchAShipOutsideTheAllowedAreaSailsBack) {
    auto* game = GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    game->round.gameStarted = true;
    game->gameAreaMin = Vector3(-1000, 0, -1000);
    game->gameAreaMax = Vector3(1000, 0, 1000);
    Ship* s = Piloted(2, eAI::attack, 0, 1010);
    ASSERT_NE(s, nullptr);
    ShipAI* p = Pilot(s);
    const float length = s->sizeV.z, band = 1000 - 5 * length;  // between the area and the shrunk one
    GameObject* anchor = GameObject::Create("Anchor");
    p->startPoint = anchor->transform();
    Step(p);
    EXPECT_TRUE(p->multiBackToAllowedArea) << "outside the area";
    s->stern = 0;
    Step(p);
    EXPECT_TRUE(p->multiBackToAllowedArea) << "far from the start point";
    EXPECT_GT(s->stern, 0) << "the start point lies astern: it turns toward it";
    Place(s, 0, band);
    Step(p);
    EXPECT_TRUE(p->multiBackToAllowedArea) << "inside the area, not the shrunk one";
    anchor->transform()->SetPosition(Vector3(0, 0, band + 10));
    Step(p);
    EXPECT_FALSE(p->multiBackToAllowedArea) << "within 3 lengths of the start point";
    Place(s, 0, 1010);
    Step(p);
    ASSERT_TRUE(p->multiBackToAllowedArea);
    Place(s, 0, 0);
    Step(p);
    EXPECT_FALSE(p->multiBackToAllowedArea) << "inside the shrunk area";
    Object::DestroyImmediate(game->gameObject());
}

TEST_F(ShipAITest, TheStartUpMakesTheLeashAnchorWhichGoesWithThePilot) {
    Ship* s = SetOut(2, 30, 40);
    ASSERT_NE(s, nullptr);
    ShipAI* p = Pilot(s);
    EXPECT_FALSE(p->ready);
    Seconds(1.1f);
    EXPECT_TRUE(p->ready);
    ASSERT_TRUE(p->startPoint);
    EXPECT_EQ(p->startPoint->gameObject()->name(), "Start Point for " + s->gameObject()->name());
    EXPECT_EQ(p->startPoint->parent(), nullptr);
    EXPECT_NEAR((p->startPoint->position() - Vector3(30, 0, 40)).magnitude(), 0, 1.0f);
    GameObject* anchor = p->startPoint->gameObject();
    Ref<GameObject> held = anchor;
    p->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(held) << "the anchor goes when the pilot is disabled";
    EXPECT_EQ(p->SailBackToStartPoint(), 0) << "no anchor, no distance";
}

// One step of the pilot from a rudder at `stern`, with the target at (x, z) of a ship at the
// origin heading +z (right is +x), and the wind given: the way the rudder moved.
TEST_F(ShipAITest, SteeringRules) {
    struct Row {
        const char* name;
        eAI order;
        float x, z;
        Vector3 wind;
        float stern;
        int turn;  // +1 right, -1 left, 0 held
    };
    // A wind 62° off the bow's reverse: heading close to it (wf = −0.47 with deadAngleCos 0.5)
    // but outside the dead angle.
    const float a = std::acos(0.47f);
    const Vector3 closeWind(std::sin(a), 0, -0.47f);
    const Row rows[] = {
        {"attack: an enemy far to starboard draws the bow to it", eAI::attack, 200, 50, {1, 0, 0}, 0, +1},
        {"attack: an enemy far to port", eAI::attack, -200, 50, {1, 0, 0}, 0, -1},
        {"attack: dead ahead holds the course", eAI::attack, 0, 200, {1, 0, 0}, 0, 0},
        {"attack: right astern turns to starboard", eAI::attack, 0, -200, {1, 0, 0}, 0, +1},
        {"attack: close ahead to starboard is brought abeam by turning to port", eAI::attack, 20, 20, {1, 0, 0}, 0, -1},
        {"attack: close astern to starboard, by turning to starboard", eAI::attack, 20, -20, {1, 0, 0}, 0, +1},
        {"attack: an upwind target while close-hauled turns across the wind", eAI::attack, -200 * closeWind.x,
         -200 * closeWind.z, closeWind, 0, +1},
        {"dead angle: the rudder's way to starboard is kept", eAI::attack, -200, 0, {0, 0, -1}, 5, +1},
        {"dead angle: the rudder's way to port is kept", eAI::attack, 200, 0, {0, 0, -1}, -5, -1},
        {"sail away: an enemy to starboard turns the ship to port", eAI::sailAway, 50, 50, {1, 0, 0}, 0, -1},
        {"sail away: an enemy dead ahead turns it to starboard", eAI::sailAway, 0, 50, {1, 0, 0}, 0, +1},
        {"escape: an enemy to port turns the ship to starboard", eAI::escape, -60, 60, {1, 0, 0}, 0, +1},
        {"follow: a far leader to port", eAI::follow, -400, 0, {1, 0, 0}, 0, -1},
        {"follow: a leader within 250 holds the course", eAI::follow, -200, 0, {1, 0, 0}, 0, 0},
    };
    Ship* s = Piloted(2, eAI::attack);
    Ship* t = Still(1, 0, 500);
    ASSERT_TRUE(s && t);
    ShipAI* p = Pilot(s);
    for (const Row& r : rows) {
        p->SetBehaviour(static_cast<int>(r.order));
        p->attackDistBias = 0;
        p->emergencyTurn = 0;
        s->deadAngleCos = 0.5f;
        s->mode = eShipMode::sail;
        t->party = r.order == eAI::follow ? 2 : 1;
        t->FullSail();  // a leader under sail: the follower does not wait
        Weather::windDir = r.wind;
        Place(t, r.x, r.z);
        p->target = t;
        s->stern = r.stern;
        Step(p);
        const float moved = s->stern - r.stern;
        const int turn = moved > 1e-4f ? 1 : moved < -1e-4f ? -1 : 0;
        EXPECT_EQ(turn, r.turn) << r.name;
    }
}

TEST_F(ShipAITest, AnAttackerInsideItsDistanceKeepsBringingTheTargetAbeamUntilFortyFurther) {
    Ship* s = SetOut(2);
    Ship* t = SetOut(1, 30, 30);
    ASSERT_TRUE(s && t);
    s->sizeV.z = 40;
    t->sizeV.z = 30;
    Pilot(t)->SetBehaviour(static_cast<int>(eAI::stay));
    ShipAI* p = Pilot(s);
    p->SetBehaviour(static_cast<int>(eAI::attack));
    // The start-up (1 s), then the first target check (0.7 s and 2 to 5 s).
    Seconds(7);
    ASSERT_EQ(p->target.get(), t);
    EXPECT_NEAR(p->attackDistance, 59, 1e-4f) << "(40 + 30) × 0.7 + 10";
    // Ahead to starboard: turning to port brings it abeam; chasing would turn to starboard.
    struct Row { float distance; int turn; };
    const Row rows[] = {{50, -1}, {95, -1}, {105, +1}, {80, +1}, {55, -1}};
    for (const Row& r : rows) {
        Place(s, 0, 0);
        s->transform()->SetRotation(Quaternion::identity);
        Place(t, r.distance * 0.8f, r.distance * 0.6f);
        s->stern = 0;
        s->mode = eShipMode::sail;
        p->emergencyTurn = 0;
        Step(p);
        EXPECT_EQ(s->stern > 0 ? 1 : -1, r.turn) << "at " << r.distance;
    }
}

TEST_F(ShipAITest, GunsWithin290AndBackToSailFiveSecondsAfterLeaving320) {
    Ship* s = Piloted(2, eAI::attack);
    Ship* t = Still(1, 0, 280);
    ASSERT_TRUE(s && t);
    ShipAI* p = Pilot(s);
    p->target = t;
    Step(p);
    EXPECT_EQ(s->mode, eShipMode::guns) << "at once within 290";
    Place(t, 0, 330);
    const int fiveSeconds = static_cast<int>(5 / frameSeconds + 0.5f);
    Step(p, fiveSeconds - 3);
    EXPECT_EQ(s->mode, eShipMode::guns);
    // Coming back within 320 pauses the count without resetting it.
    Place(t, 0, 300);
    Step(p, 100);
    EXPECT_EQ(s->mode, eShipMode::guns);
    Place(t, 0, 330);
    Step(p, 5);
    EXPECT_EQ(s->mode, eShipMode::sail);
    // Cargo mode is never changed by distance.
    s->mode = eShipMode::cargo;
    Place(t, 0, 100);
    Step(p);
    EXPECT_EQ(s->mode, eShipMode::cargo);
}

TEST_F(ShipAITest, TargetsOfTheOwnPartyOrUnderTheWhiteFlagAreDropped) {
    Ship* s = Piloted(2, eAI::attack);
    Ship* t = Still(1, 0, 200);
    ASSERT_TRUE(s && t);
    ShipAI* p = Pilot(s);
    for (int party : {2, 14}) {
        t->party = party;
        p->target = t;
        Step(p);
        EXPECT_EQ(p->target.get(), nullptr) << party;
    }
}

TEST_F(ShipAITest, AFollowerWaitsUntilItsStillLeaderHasMovedOff150EvenAcrossAnOriginShift) {
    Ship* s = Piloted(0, eAI::follow);
    Ship* t = Still(0, 0, 300);
    ASSERT_TRUE(s && t);
    ShipAI* p = Pilot(s);
    s->Stop();
    t->Stop();
    p->target = t;
    Step(p);
    EXPECT_TRUE(p->waitTillFollowTargetMoves);
    EXPECT_EQ(p->currFollowTargetUID, t->manifest->uid);
    Place(t, 0, 440);
    Step(p);
    EXPECT_TRUE(p->waitTillFollowTargetMoves) << "140 off";
    EXPECT_EQ(s->sailState, eSailState::none);
    // The world is shifted by (−1000, 0, −1000): the leader stays 140 from where it stood.
    const Vector3 shift(-1000, 0, -1000);
    p->OnOffsetPositions(shift);
    Place(s, -1000, -1000);
    Place(t, -1000, -560);
    Step(p);
    EXPECT_TRUE(p->waitTillFollowTargetMoves) << "the shift is no move";
    Place(t, -1000, -540);
    Step(p);
    EXPECT_FALSE(p->waitTillFollowTargetMoves) << "160 off";
    EXPECT_EQ(s->sailState, eSailState::full);
}

TEST_F(ShipAITest, TheCollisionProbeTurnsAwayFromAShipAheadForNineTenthsOfASecond) {
    struct Row { const char* name; bool obstacle; };
    for (const Row& r : {Row{"clear water", false}, Row{"a ship ahead to starboard", true}}) {
        Random::InitState(9);
        Ship* s = SetOut(2);
        ASSERT_NE(s, nullptr);
        Pilot(s)->SetBehaviour(static_cast<int>(eAI::attack));
        // Of the same party: no target, just something in the way of the right sweep (which
        // runs 0.6 × width + 2 to starboard of the keel), half a length ahead.
        const float sweep = 0.6f * s->sizeV.x + 2;
        Ship* obstacle = r.obstacle ? Still(2, sweep + 1, s->sizeV.z) : nullptr;
        ASSERT_EQ(obstacle != nullptr, r.obstacle);
        ShipAI* p = Pilot(s);
        int turning = 0, firstTurnFrames = 0;
        bool turned = false, ended = false;
        for (int i = 0; i < static_cast<int>(6 / frameSeconds) && !ended; ++i) {
            s->FullSail();
            Place(s, 0, 0);  // kept in place, so the obstacle stays where it is
            Frames(1);
            if (p->emergencyTurn < 0 && !turned) {
                turned = true;
                EXPECT_EQ(s->sailState, eSailState::full);
            }
            if (turned && p->emergencyTurn < -0.5f) {
                const float before = s->stern;
                p->Update();  // one more step of the turn: the rudder goes to port
                EXPECT_LT(s->stern, before) << r.name;
                p->emergencyTurn -= frameSeconds;  // that step's time given back
            }
            if (turned && !ended) {
                if (p->emergencyTurn != 0) ++turning;
                else ended = true;
            }
            if (ended) firstTurnFrames = turning;
            EXPECT_LE(p->emergencyTurn, 0) << r.name << ": never to starboard";
        }
        EXPECT_EQ(turned, r.obstacle) << r.name;
        if (r.obstacle) {
            EXPECT_TRUE(ended) << r.name;
            EXPECT_NEAR(firstTurnFrames * frameSeconds, 0.9f, 3 * frameSeconds) << r.name;
        }
        Remove({s, obstacle});
    }
}

TEST_F(ShipAITest, TheLeashPullsBeyond700OrAnEscortBeyond3000AndLetsGoWithin550) {
    Ship* computer = Piloted(2, eAI::attack, 0, 0);
    Ship* escort = Piloted(0, eAI::attack, 20000, 0);
    ASSERT_TRUE(computer && escort);
    Seconds(1.1f);  // the start-up makes the anchors
    struct Row { Ship* ship; float away; bool before, after; };
    const Row rows[] = {
        {computer, 800, false, true},  {computer, 600, true, true}, {computer, 600, false, false},
        {computer, 500, true, false},  {escort, 2900, false, false}, {escort, 3100, false, true},
        {escort, 2000, true, true},    {escort, 540, true, false},
    };
    ASSERT_TRUE(Pilot(computer)->startPoint && Pilot(escort)->startPoint);
    // The check runs first 30 to 45 s after the start-up, then every 10 s: one check a row.
    for (int i = 0; i < 46 * 4; ++i) Engine::Get().RunFrame(0.25f);
    for (const Row& r : rows) {
        ShipAI* p = Pilot(r.ship);
        p->startPoint->SetPosition(r.ship->transform()->position() - Vector3(0, 0, r.away));
        p->backToStartPoint = r.before;
        for (int i = 0; i < 10 * 4; ++i) Engine::Get().RunFrame(0.25f);
        EXPECT_EQ(p->backToStartPoint, r.after) << (r.ship == escort ? "escort " : "computer ship ") << r.away;
    }
}

TEST_F(ShipAITest, AttackPlayerFightsOnlyThePlayersShips) {
    struct Row { eAI order; int expectParty; };
    for (const Row& r : {Row{eAI::attack, 1}, Row{eAI::attackPlayer, 0}}) {
        Ship* s = SetOut(2);
        Ship* nation = Still(1, 0, 100);
        Ship* player = Still(0, 0, -300);
        ASSERT_TRUE(s && nation && player);
        Pilot(s)->SetBehaviour(static_cast<int>(r.order));
        for (int i = 0; i < 7 * 10; ++i) Engine::Get().RunFrame(0.1f);
        ASSERT_NE(Pilot(s)->target.get(), nullptr) << static_cast<int>(r.order);
        EXPECT_EQ(Pilot(s)->target->party, r.expectParty) << static_cast<int>(r.order);
        Remove({s, nation, player});
    }
}

TEST_F(ShipAITest, AnAttackWeakerShipEscapesFromAStrongerPlayerShipWithin200) {
    // Type 101 is of tier 1, 653 (a brig) of tier 3.
    struct Row { int playerType; bool escapes; };
    for (const Row& r : {Row{653, true}, Row{101, false}}) {
        Ship* s = SetOut(2);
        Pilot(s)->SetBehaviour(static_cast<int>(eAI::attackWeaker));
        Ship* player = Still(0, 0, 150, r.playerType);
        ASSERT_TRUE(s && player);
        player->manifest->hull = player->manifest->hullLeft = 100000;
        ShipAI::holdFire = true;
        bool escaped = false;
        for (int i = 0; i < 21 * 10 && !escaped; ++i) {
            Place(s, 0, 0);
            Engine::Get().RunFrame(0.1f);
            escaped = s->manifest->aiType == eAI::escape;
        }
        EXPECT_EQ(escaped, r.escapes) << r.playerType;
        Remove({s, player});
    }
}

TEST_F(ShipAITest, ItFiresTheBatteryWhoseProbeMeetsTheTargetUnlessFireIsHeld) {
    Ship* s = Still(2, 0, 0);
    Ship* t = Still(1, 50, 0);  // abeam to starboard
    Ship* other = Still(3, -50, 0);  // abeam to port, not the target
    ASSERT_TRUE(s && t && other);
    // Plain balls only: the choice of the next ammunition changes nothing (a change would
    // reload every battery).
    s->manifest->hold->SetHold(static_cast<int>(eCargo::chainball), 0);
    s->manifest->hold->SetHold(static_cast<int>(eCargo::explball), 0);
    Seconds(15);  // the batteries load
    ASSERT_TRUE(s->CanFire(0));
    ASSERT_TRUE(s->CanFire(1));
    ShipAI* p = Pilot(s);
    p->SetBehaviour(static_cast<int>(eAI::attack));
    p->target = t;
    EXPECT_TRUE(p->CastFire(0));
    EXPECT_FALSE(p->CastFire(1)) << "another ship is not the target";
    EXPECT_FALSE(p->CastFire(2));
    ShipAI::holdFire = true;
    Step(p, 10);
    EXPECT_TRUE(s->CanFire(0)) << "fire is held";
    ShipAI::holdFire = false;
    Step(p);
    EXPECT_FALSE(s->CanFire(0)) << "the right battery fired";
    EXPECT_TRUE(s->CanFire(1)) << "the left did not";
    // Beyond 100 nothing fires.
    p->target = other;
    Place(other, -120, 0);
    Step(p);
    EXPECT_TRUE(s->CanFire(1));
}

TEST_F(ShipAITest, AfterABroadsideAComputerShipChoosesItsNextAmmunition) {
    struct Row { const char* name; int party; eAI order; int chain, expl; float targetSails; int ammo; };
    const int ball = static_cast<int>(eCargo::ball), chain = static_cast<int>(eCargo::chainball),
              expl = static_cast<int>(eCargo::explball);
    const Row rows[] = {
        {"explosive shells while it has more than 10", 2, eAI::attack, 100, 11, 1, expl},
        {"plain balls with 10 shells", 2, eAI::attack, 100, 10, 1, ball},
        {"no chain shot at torn sails", 2, eAI::escape, 100, 5, 0.3f, ball},
        {"a player's escort keeps its choice", 0, eAI::attack, 100, 100, 1, chain},
    };
    for (const Row& r : rows) {
        Ship* s = Piloted(r.party, r.order);
        Ship* t = Still(5, 50, 0);
        ASSERT_TRUE(s && t) << r.name;
        s->manifest->hold->SetHold(chain, r.chain);
        s->manifest->hold->SetHold(expl, r.expl);
        s->SetAmmoAll(chain);
        t->manifest->sail = static_cast<int>(r.targetSails * float(ShipData::GetSail(*t->manifest)));
        t->manifest->sailBack = t->manifest->sail;
        Pilot(s)->target = t;
        Pilot(s)->Fire(0);
        EXPECT_EQ(s->GetBattery(0)->GetAmmo(), r.ammo) << r.name;
        EXPECT_EQ(s->manifest->isPirate, r.party == 0) << r.name << ": a player's ship that fires turns pirate";
        Remove({s, t});
    }
}

}  // namespace
