// Tests of the fort guns: the first shot's delay, holding fire at anchor and in open sea,
// the lead of a conquered town's gun on a moving target, the scatter of a hostile town's
// gun, and a gun knocked out by a hit. Ships are set out from the sloop's template; the
// gun stands on a post above the sea and looks along +x.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "ships/CannonBall_Fort.h"
#include "ships/CannonFort.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

constexpr int townId = 104;
constexpr int townParty = 1;
constexpr int enemyParty = 3;

class CannonFortTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddLocation(townId, true, townParty);
        PlayerWrite(Player::area) = townId;
    }

    // A gun at (0, 10, 0) looking along +x, its muzzle one unit ahead.
    static CannonFort* Gun() {
        GameObject* go = GameObject::Create("Gun");
        go->transform()->SetPosition(Vector3(0, 10, 0));
        go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        GameObject* muzzle = GameObject::Create("Muzzle");
        muzzle->transform()->SetParent(go->transform(), false);
        muzzle->transform()->SetLocalPosition(Vector3(0, 0, 1));
        auto* gun = go->AddComponent<CannonFort>();
        gun->pos = muzzle->transform();
        return gun;
    }

    static std::vector<CannonBall_Fort*> Balls() { return GameObject::FindObjectsOfType<CannonBall_Fort>(); }

    // Runs frames until the first fort ball exists or the seconds are over; the game time
    // of the shot, or -1.
    static float FirstShotWithin(float seconds) {
        const float end = Time::time() + seconds;
        while (Time::time() < end) {
            Frames(1);
            if (!Balls().empty()) return Time::time();
        }
        return -1;
    }
};

TEST_F(CannonFortTest, TheFirstShotComesElevenToSeventeenSecondsAfterTheGunIsMade) {
    SetOut(enemyParty, 200, 0);
    Gun();
    const float made = Time::time();
    const float shot = FirstShotWithin(30);
    ASSERT_GE(shot, 0) << "an enemy of the town's party in front of the gun";
    EXPECT_GE(shot - made, 11.0f);
    EXPECT_LE(shot - made, 17.0f + 2 * frameSeconds);
    CannonBall_Fort* ball = Balls().front();
    EXPECT_EQ(ball->party, noParty) << "fort shots carry no party";
    const Vector3 f = ball->transform()->forward();
    EXPECT_GT(f.x, 0.9f) << "the ball flies toward the ship, within the scatter";
}

TEST_F(CannonFortTest, NoGunFiresAtAnchorInOpenSeaOrAtTheTownsOwnShips) {
    struct Case {
        const char* what;
        int area;
        bool anchored;
        int shipParty;
    };
    const Case cases[] = {
        {"at anchor", townId, true, enemyParty},
        {"in open sea", -1, false, enemyParty},
        {"in an area without a place", 333, false, enemyParty},
        {"a ship of the town's own party", townId, false, townParty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerWrite(Player::area) = c.area;
        PlayerWrite(Player::anchored) = c.anchored;
        Ship* s = SetOut(c.shipParty, 200, 0);
        CannonFort* gun = Gun();
        EXPECT_LT(FirstShotWithin(40), 0);
        Object::DestroyImmediate(gun->gameObject());
        Object::DestroyImmediate(s->gameObject());
        Frames(1);
    }
    // Weighing anchor lets the polling gun fire within one more poll.
    PlayerWrite(Player::area) = townId;
    PlayerWrite(Player::anchored) = true;
    SetOut(enemyParty, 200, 0);
    Gun();
    Seconds(20);
    ASSERT_TRUE(Balls().empty());
    PlayerWrite(Player::anchored) = false;
    EXPECT_GE(FirstShotWithin(3.5f + 2 * frameSeconds), 0);
}

// A conquered town's gun aims at (target − gun) + speed × forward × k with k whole in
// [0, 20): the ball's heading must match one of those twenty aims.
TEST_F(CannonFortTest, AConqueredTownsGunLeadsAMovingTargetAlongItsCourse) {
    PlayerWrite(Player::towns).emplace();
    PlayerWrite(Player::towns)->push_back(townId);
    PlayerWrite(Player::flag) = 0;
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving);
        Ship* s = SetOut(enemyParty, 200, 0);
        // The sailing model stands still (its component is off), so the speed stays.
        s->SetEnabled(false);
        s->currentSpeed = moving ? 6.0f : 0.0f;
        CannonFort* gun = Gun();
        const float shot = FirstShotWithin(20);
        ASSERT_GE(shot, 0);
        CannonBall_Fort* ball = Balls().front();
        const Vector3 from = gun->transform()->position();
        const Vector3 target = s->transform()->position();
        const Vector3 heading = ball->transform()->forward();
        float bestCos = -2;
        int bestK = -1;
        for (int k = 0; k < 20; ++k) {
            const Vector3 aim = (target - from) + s->transform()->forward() * (s->GetSpeed() * k);
            const float c = Vector3::Dot(aim.normalized(), heading);
            if (c > bestCos) bestCos = c, bestK = k;
        }
        EXPECT_GT(bestCos, 0.99999f) << "best lead " << bestK;
        if (!moving) {
            EXPECT_NEAR(Vector3::Dot(heading, (target - from).normalized()), 1, 1e-5f) << "a stopped ship is aimed at directly";
        }
        Object::DestroyImmediate(gun->gameObject());
        Object::DestroyImmediate(s->gameObject());
        for (CannonBall_Fort* b : Balls()) Object::DestroyImmediate(b->gameObject());
        Frames(1);
    }
}

TEST_F(CannonFortTest, AHitGunExplodesAndGoes) {
    CannonFort* gun = Gun();
    Ref<GameObject> go = gun->gameObject();
    gun->Hit();
    Frames(1);
    EXPECT_FALSE(go) << "the gun's object is removed";
    EXPECT_NE(GameObject::Find("Expl_Cannon(Clone)"), nullptr) << "the cannon explosion stays a while";
}

}  // namespace
