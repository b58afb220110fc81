// Tests of repairs: the repair operations, repair mode's passes (timing, steps per plank and
// cloth, the cannons), and the repair kit's threshold and full repair. Ships are set out
// from the sloop's model at sea, with hull and sails of 100 points unless a test says.
#include <gtest/gtest.h>

#include <vector>

#include "looks/Sail.h"
#include "ships/CannonBattery.h"
#include "ships/RepairKit.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "state/Special.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

constexpr int planks = ToInt(eCargo::planks), cloth = ToInt(eCargo::sailCloth), cannons = ToInt(eCargo::cannon);

class ShipRepairsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // Type 111: hull 100, sails 100, two guns a side; 112 the same with hull 3000.
        AddTypes({{111, eShipType::sloop, 100, 100, 30, 100}, {112, eShipType::sloop, 3000, 3000, 30, 100}});
        if (!PlayerWrite(Player::special)) PlayerWrite(Player::special) = std::make_shared<Special>();
        Player::special->SetRepairKitCount(0);
    }

    // A ship with nothing in its hold but what the test puts there.
    Ship* Damaged(int right, int left, int type = 111) {
        Ship* s = SetOut(playerParty, 0, 0, 0, type);
        s->manifest->hull = right;
        s->manifest->hullLeft = left;
        s->captainRepairMul = 1;
        return s;
    }
    static void Put(Ship* s, int good, int n) { s->manifest->hold->SetHold(good, n); }
    // Knocks out the cannon at this place of a battery, as a hit does (a hit picks one at
    // random and misses one already out).
    static void KnockOut(Ship* s, int battery, int cannon) {
        CannonBattery* b = s->GetBattery(battery);
        ASSERT_NE(b, nullptr);
        ASSERT_GE(b->Hit(cannon), 0);
        s->manifest->SetGuns(battery, b->GetExistingCannons());
    }
};

TEST_F(ShipRepairsTest, APlankGoesOnePointAtATimeToTheWeakerSide) {
    struct Case {
        const char* name;
        float mul;
        int right, left;
        int rightAfter, leftAfter;
    };
    const Case cases[] = {
        {"all five to the much weaker right side", 1, 10, 50, 15, 50},
        {"the left side when it is weaker", 1, 60, 20, 60, 25},
        {"ties go to the right: 3 right, 2 left", 1, 40, 40, 43, 42},
        {"a multiplier of 1.5 gives 8 steps", 1.5f, 10, 50, 18, 50},
        {"a whole right side leaves all to the left", 1, 100, 97, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* s = Damaged(c.right, c.left);
        s->captainRepairMul = c.mul;
        Put(s, planks, 1);
        EXPECT_TRUE(s->AutoRepairHull());
        EXPECT_EQ(s->manifest->hull, c.rightAfter);
        EXPECT_EQ(s->manifest->hullLeft, c.leftAfter);
        EXPECT_EQ(Hold(s, planks), 0) << "one plank used";
        EXPECT_FALSE(s->AutoRepairHull()) << "no plank left";
        Object::DestroyImmediate(s->gameObject());
    }
    Ship* whole = Damaged(100, 100);
    Put(whole, planks, 3);
    EXPECT_FALSE(whole->AutoRepairHull());
    EXPECT_EQ(Hold(whole, planks), 3) << "a whole hull takes no plank";
}

TEST_F(ShipRepairsTest, SailClothMendsTheWeakerGroupTiesToTheFront) {
    Ship* s = Damaged(100, 100);
    s->manifest->sail = 50;
    s->manifest->sailBack = 50;
    Put(s, cloth, 1);
    EXPECT_TRUE(s->AutoRepairSail());
    EXPECT_EQ(s->manifest->sail, 53);
    EXPECT_EQ(s->manifest->sailBack, 52);
    EXPECT_EQ(Hold(s, cloth), 0);
}

TEST_F(ShipRepairsTest, SailPointsMendTheGroupsTornSailsOneAfterTheOther) {
    // The sloop's two sails are both in the front group.
    Ship* s = Damaged(100, 100);
    Frames(5);
    std::vector<Sail*> sails = s->GetComponentsInChildren<Sail>(true);
    ASSERT_EQ(sails.size(), 2u);
    ASSERT_EQ(s->sailsCount[0], 2);
    ASSERT_FALSE(sails[0]->IsBack() || sails[1]->IsBack());
    for (Sail* sail : sails) sail->state = 0.3f;
    s->manifest->sail = 10;

    // Nothing to mend in the back group.
    s->RepairSail(true, 45);
    EXPECT_EQ(sails[0]->state, 0.3f);
    EXPECT_EQ(sails[1]->state, 0.3f);
    // 45 of 100 points over two sails: 0.9 of a sail's cloth; the first takes the 0.7 it
    // lacks, the second the rest.
    s->RepairSail(false, 45);
    EXPECT_EQ(s->manifest->sail, 55);
    EXPECT_FLOAT_EQ(sails[0]->state, 1.0f);
    EXPECT_NEAR(sails[1]->state, 0.5f, 1e-5f);
    // More than they lack: both whole, never above.
    s->RepairSail(false, 1000);
    EXPECT_FLOAT_EQ(sails[1]->state, 1.0f);
    EXPECT_EQ(s->manifest->sail, 100);
}

TEST_F(ShipRepairsTest, CannonsComeBackOnePerBatteryInTurn) {
    Ship* s = Damaged(100, 100);
    CannonBattery* right = s->GetBattery(0);
    CannonBattery* left = s->GetBattery(1);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    const int rightFull = right->GetExistingCannons(), leftFull = left->GetExistingCannons();
    KnockOut(s, 0, 0);
    KnockOut(s, 0, 1);
    KnockOut(s, 1, 0);
    EXPECT_EQ(s->RepairCannons(2), 2);
    EXPECT_EQ(right->GetExistingCannons(), rightFull - 1) << "first the right";
    EXPECT_EQ(left->GetExistingCannons(), leftFull) << "then the left";
    EXPECT_EQ(s->RepairCannons(3), 1) << "only one was still out";
    EXPECT_EQ(right->GetExistingCannons(), rightFull);
    EXPECT_EQ(s->manifest->GetGunsCount(0), rightFull) << "the record follows the batteries";
    EXPECT_EQ(s->manifest->GetGunsCount(1), leftFull);
}

TEST_F(ShipRepairsTest, CannonsFromTheHoldUpToTheMultiplierAndOnlyWhenOneWasMounted) {
    Ship* s = Damaged(100, 100);
    CannonBattery* right = s->GetBattery(0);
    // The sloop carries two cannons a side: three are knocked out.
    KnockOut(s, 0, 0);
    KnockOut(s, 0, 1);
    KnockOut(s, 1, 0);
    ASSERT_EQ(s->manifest->GetTotalGunsCount(), 1);
    Put(s, cannons, 10);
    s->captainRepairMul = 1.5f;
    EXPECT_TRUE(s->AutoMountCannon());
    EXPECT_EQ(Hold(s, cannons), 8) << "a multiplier of 1.5 mounts up to 2";
    s->captainRepairMul = 3;
    EXPECT_TRUE(s->AutoMountCannon());
    EXPECT_EQ(Hold(s, cannons), 7) << "one more was out; nothing taken for the rest";
    EXPECT_FALSE(right->HasDamagedCannons());
    EXPECT_EQ(s->manifest->GetTotalGunsCount(), 4);

    // The type lists gun places the model does not carry: the record stays short of them,
    // but with no cannon to put back none leaves the hold and the pass did nothing.
    ShipData::GetOrNull(111)->SetGuns(0, 40);
    EXPECT_FALSE(s->AutoMountCannon());
    EXPECT_EQ(Hold(s, cannons), 7);
}

TEST_F(ShipRepairsTest, RepairModePassesAtOnceThenEverySevenSecondsAndEndsByItself) {
    Ship* s = Damaged(80, 100);
    Put(s, planks, 2);
    // Gun places the model lacks, and cannons in the hold: they must not keep the mode on.
    ShipData::GetOrNull(111)->SetGuns(0, 40);
    Put(s, cannons, 5);
    s->SwitchRepairMode();
    EXPECT_TRUE(s->IsRepairMode());
    Frames(1);
    EXPECT_EQ(s->manifest->hull, 85) << "the first pass runs at the next frame";
    Seconds(6.8f);
    EXPECT_EQ(s->manifest->hull, 85);
    Seconds(0.4f);
    EXPECT_EQ(s->manifest->hull, 90) << "the second pass 7 s later";
    EXPECT_TRUE(s->IsRepairMode());
    Seconds(7.1f);
    EXPECT_FALSE(s->IsRepairMode()) << "no planks left and nothing else to do";
    EXPECT_EQ(Hold(s, cannons), 5);
}

TEST_F(ShipRepairsTest, RepairModeOnAWholeShipSwitchesItselfOff) {
    Ship* s = Damaged(100, 100);
    Put(s, planks, 5);
    Put(s, cloth, 5);
    s->SwitchRepairMode();
    Frames(1);
    EXPECT_FALSE(s->IsRepairMode());
    EXPECT_EQ(Hold(s, planks), 5);
}

TEST_F(ShipRepairsTest, RepairKitRefusesANearlyWholeShipAndRepairsTheRestFully) {
    struct Case {
        const char* name;
        int type, right, left, sailBack;
        int kits;
        bool repairs;
    };
    const Case cases[] = {
        {"conditions add up to 3.96: nothing", 111, 100, 100, 96, 1, false},
        {"3.94: a full repair", 111, 100, 100, 94, 1, true},
        {"no kit and no video: nothing", 111, 50, 50, 50, 0, false},
        {"a lost ship: nothing", 111, 0, 50, 50, 1, false},
        {"more than 1000 points missing on a side: all of them", 112, 1, 1, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship* s = Damaged(c.right, c.left, c.type);
        Manifest& m = *s->manifest;
        const int max = ShipData::GetHull(m);
        if (c.type == 111) m.sail = 100;
        m.sailBack = c.sailBack;
        KnockOut(s, 0, 0);
        const int guns = m.GetTotalGunsCount();
        ShipControl* sc = Controls({s});
        sc->ship = s;
        Player::special->SetRepairKitCount(c.kits);
        s->SwitchRepairMode();
        GameObject* go = GameObject::Create("RepairKit");
        auto* kit = go->AddComponent<RepairKit>();
        kit->RepairNow();
        if (c.repairs) {
            EXPECT_EQ(m.hull, max);
            EXPECT_EQ(m.hullLeft, max);
            EXPECT_EQ(m.sail, ShipData::GetSail(m));
            EXPECT_EQ(m.sailBack, ShipData::GetSail(m));
            EXPECT_EQ(m.GetTotalGunsCount(), guns + 1) << "the knocked-out cannon is back";
            EXPECT_EQ(Player::special->GetRepairKitCount(), c.kits - 1);
            EXPECT_EQ(s->usedRepairKits, 1);
            EXPECT_FALSE(s->IsRepairMode()) << "a kit ends repair mode";
        } else {
            EXPECT_EQ(m.hull, c.right);
            EXPECT_EQ(m.sailBack, c.sailBack);
            EXPECT_EQ(Player::special->GetRepairKitCount(), c.kits);
            EXPECT_EQ(s->usedRepairKits, 0);
            EXPECT_TRUE(s->IsRepairMode());
        }
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(sc->gameObject());
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(ShipRepairsTest, ACompletedVideoRepairsWithoutTouchingTheKits) {
    Ship* s = Damaged(30, 40);
    ShipControl* sc = Controls({s});
    sc->ship = s;
    GameObject* go = GameObject::Create("RepairKit");
    auto* kit = go->AddComponent<RepairKit>();
    kit->ShowText();
    kit->RewardVideoAdFinishedCallback(false, eVideoRewardType::doubleReward, 0, 0);
    EXPECT_EQ(s->manifest->hull, 30) << "an unfinished video gives nothing";
    kit->RewardVideoAdFinishedCallback(true, eVideoRewardType::doubleReward, 0, 0);
    EXPECT_EQ(s->manifest->hull, 100);
    EXPECT_EQ(s->manifest->hullLeft, 100);
    EXPECT_EQ(Player::special->GetRepairKitCount(), 0);
    EXPECT_EQ(s->usedRepairKits, 0);
}

TEST_F(ShipRepairsTest, CrewUpToTheFullCrewAlsoOnALostShip) {
    Ship* s = Damaged(0, 0);
    s->manifest->crew = 5;
    s->RepairCrew(10.7f);
    EXPECT_EQ(s->manifest->crew, 15);
    s->RepairCrew(1000);
    EXPECT_EQ(s->manifest->crew, 30);
    s->RepairHull(0, 10);
    EXPECT_EQ(s->manifest->hull, 0) << "a lost ship's hull is not repaired";
}

}  // namespace
