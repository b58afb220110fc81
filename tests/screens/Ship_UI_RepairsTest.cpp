// The repair window: hull steps mend the weaker side and then alternate, each step takes
// its price and refuses without it, a full repair alternates the categories pass by pass
// and stops when the gold runs out, the full-repair button needs the whole cost, cannons
// come back one per step; and a free repair after a completed rewarded video mends the
// whole ship whatever the gold (an unfinished video mends nothing).
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "screens/port/Ship_UI_Repairs.h"
#include "ships/CannonBattery.h"
#include "shop/AdsManager.h"
#include "state/eParty.h"
#include "support/ReadyAds.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_click_Effect.h"

namespace {

class Ship_UI_RepairsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        ship = SetOutActive();
        ASSERT_NE(ship, nullptr);
        m = ship->manifest.get();
        GameObject* go = GameObject::Create("Repairs");
        go->SetActive(false);
        window = go->AddComponent<Ship_UI_Repairs>();
        window->statusSail = GameObject::Create("Sail")->AddComponent<TextMesh>();
        fullButton = GameObject::Create("Full")->AddComponent<MUI_click_Effect>();
        window->buttonFullRepair = fullButton->gameObject();
    }
    void Open(int gold) {
        PlayerWrite(Player::gold) = gold;
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
    }
    Ship* ship = nullptr;
    Manifest* m = nullptr;
    Ship_UI_Repairs* window = nullptr;
    MUI_click_Effect* fullButton = nullptr;
};

// The sloop of the test catalogue: hull 50 and sails 30 a side.
TEST_F(Ship_UI_RepairsTest, HullStepsMendTheWeakerSideThenAlternateAndCostTheirPrice) {
    m->hullLeft = 47;
    Open(100);
    EXPECT_TRUE(window->repair_hull);
    for (int left = 48; left <= 50; ++left) {
        ASSERT_TRUE(window->RepairHull(true, false));
        EXPECT_EQ(m->hullLeft, left);
        EXPECT_EQ(m->hull, 50);
    }
    EXPECT_EQ(Player::gold, 100 - 3 * 2);
    EXPECT_FALSE(window->RepairHull(true, false)) << "nothing left to mend";
    EXPECT_FALSE(window->repair_hull);

    m->hull = m->hullLeft = 48;
    window->RepairHull(false, false);
    EXPECT_EQ(m->hullLeft, 49) << "equal sides: the left first";
    window->RepairHull(false, false);
    EXPECT_EQ(m->hull, 49);
    window->RepairHull(false, false);
    EXPECT_EQ(m->hullLeft, 50);
}

TEST_F(Ship_UI_RepairsTest, OneStepOfGoldLeavesNothingAndTheNextRefuses) {
    m->hullLeft = 40;
    m->sail = 20;
    Open(2);
    EXPECT_TRUE(window->repair_hull);
    EXPECT_TRUE(window->repair_sails);
    EXPECT_FALSE(fullButton->IsEnabled()) << "the whole repair costs more than 2";
    EXPECT_TRUE(window->RepairHull(true, false));
    EXPECT_EQ(Player::gold, 0);
    EXPECT_FALSE(window->RepairSails(true, false));
    EXPECT_EQ(m->sail, 20);
    EXPECT_FALSE(window->repair_hull) << "no gold for the next step";
}

TEST_F(Ship_UI_RepairsTest, AFullRepairAlternatesAndStopsWhenTheGoldRunsOut) {
    m->hull = 45;  // 5 points on the right
    m->sailBack = 25;  // 5 points on the back sail
    Open(14);          // 7 steps of 2
    EXPECT_FALSE(fullButton->IsEnabled()) << "20 gold needed";
    window->DoFullRepair(false);
    EXPECT_EQ(Player::gold, 0);
    EXPECT_EQ(m->hull, 49) << "passes 1-4: hull, sail; pass 4 ends the gold after the hull";
    EXPECT_EQ(m->sailBack, 28);

    Open(100);
    EXPECT_TRUE(fullButton->IsEnabled());
    window->OnFullRepair();
    EXPECT_EQ(m->hull, 50);
    EXPECT_EQ(m->sailBack, 30);
    EXPECT_EQ(Player::gold, 100 - 3 * 2) << "one hull and two sail points were left";
}

TEST_F(Ship_UI_RepairsTest, CannonsComeBackOneAStepForTheirPrice) {
    CannonBattery* right = ship->GetBattery(0);
    ASSERT_NE(right, nullptr);
    ASSERT_GE(right->Hit(0), 0);
    ASSERT_GE(right->Hit(1), 0);
    for (int d = 0; d < 4; ++d) m->SetGuns(d, ship->GetGunsCount(d));
    const int full = m->GetTotalGunsCount() + 2;
    Open(15);
    EXPECT_TRUE(window->repair_guns);
    EXPECT_TRUE(window->RepairGuns(true, false));
    EXPECT_EQ(m->GetTotalGunsCount(), full - 1);
    EXPECT_EQ(Player::gold, 5);
    EXPECT_FALSE(window->repair_guns) << "5 gold is less than a cannon";
    EXPECT_FALSE(window->RepairGuns(true, false));
    EXPECT_EQ(Player::gold, 5);
}

TEST_F(Ship_UI_RepairsTest, AShipWithoutSailsOrGunsShowsDashesAndStepsRefuseForFree) {
    m->haveSails = false;
    m->guns.assign(4, 0);
    ShipData::Get(101)->guns = {0, 0, 0, 0};
    Open(100);
    EXPECT_EQ(window->statusSail->text(), Trl::Get("tSail") + "  ---");
    EXPECT_FALSE(window->repair_sails);
    EXPECT_TRUE(window->repair_guns) << "0 of 0 guns reads as 0 percent";
    EXPECT_FALSE(window->RepairGuns(true, false));
    EXPECT_EQ(Player::gold, 100);
}

TEST_F(Ship_UI_RepairsTest, ACompletedRewardedVideoRepairsEverythingWhateverTheGold) {
    ASSERT_NE(MakeReadyAdsManager(), nullptr);
    ASSERT_TRUE(AdsManager::IsRewardedVideoLoaded());
    m->hull = 10;
    m->hullLeft = 12;
    m->sail = 3;
    CannonBattery* right = ship->GetBattery(0);
    const int mounted = right->GetExistingCannons();
    ASSERT_GE(right->Hit(0), 0);
    for (int d = 0; d < 4; ++d) m->SetGuns(d, ship->GetGunsCount(d));
    Open(0);
    EXPECT_FALSE(window->repair_hull) << "no gold for a paid step";
    GameConditionResult offer;
    window->GameCondition_CanShowFreeRepairForVideo(offer);
    EXPECT_TRUE(offer.result) << "the free repair is offered to a damaged ship";

    window->OnResultFreeRepairForVideoAd(true);
    ASSERT_TRUE(AdsManager::instance->finishedRewardCallback);
    EXPECT_EQ(AdsManager::instance->showReward, eVideoRewardType::doubleReward);
    auto finished = AdsManager::instance->finishedRewardCallback;
    finished(false, eVideoRewardType::doubleReward, 0, 0);
    EXPECT_EQ(m->hull, 10) << "an unfinished video mends nothing";

    finished(true, eVideoRewardType::doubleReward, 0, 0);
    EXPECT_EQ(m->hull, 50);
    EXPECT_EQ(m->hullLeft, 50);
    EXPECT_EQ(m->sail, 30);
    EXPECT_EQ(right->GetExistingCannons(), mounted) << "cannons too";
    EXPECT_EQ(m->GetGunsCount(0), mounted);
    EXPECT_EQ(Player::gold, 0);
}

}  // namespace
