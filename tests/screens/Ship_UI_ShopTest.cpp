// The cargo shop: the picker offers what the hold, the gold and the stock allow, from 1 at
// the slider's start to all of it at its end; a purchase takes exactly its price and a
// sale pays the sell price, goods moving between the hold and the shop's stock; a full
// hold shows the no-space notice; gold gone by the confirmation buys nothing; a sale takes
// what was sold out of the hold's copy from spawning; a town without a shop says so.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/port/Ship_UI_Shop.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"
#include "world/eBuilding.h"

namespace {

constexpr int townArea = 9;
const int wood = ToInt(eCargo::wood);

TEST(Ship_UI_ShopAmount, TheLargestAmountIsTheLeastOfRoomGoldAndStock) {
    struct Row {
        int room, gold, price, stock, amount;
    } rows[] = {{50, 100, 18, 800, 5}, {50, 100, 0, 800, 0}, {3, 1000, 18, 800, 3},
                {50, 1000, 18, 2, 2},  {50, 17, 18, 800, 0}, {0, 1000, 1, 800, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(Ship_UI_Shop::BuyableAmount(r.room, r.gold, r.price, r.stock), r.amount)
            << r.room << " " << r.gold << " " << r.price << " " << r.stock;
}

class Ship_UI_ShopTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddLocation(townArea, true, ToInt(eParty::british));
        PlayerWrite(Player::area) = townArea;
        PlayerWrite(Player::anchored) = true;
        ship = SetOut(playerParty);
        ASSERT_NE(ship, nullptr);
        ship->manifest->area = townArea;
        ship->manifest->hold->Clear();
        ship->manifest->hold->SetSize(1000);
        PlayerWrite(Player::manifest)->push_back(ship->manifest);
        ShipControl::instance = Controls({ship});
        ShipControl::SelectShip(ship);

        GameObject* go = GameObject::Create("Shop");
        go->SetActive(false);
        shop = go->AddComponent<Ship_UI_Shop>();
        shop->noSpaceWondow = Child("NoSpace", go);
        shop->noSpaceWondow->SetActive(false);
        shop->noShopText = Child("NoShop", go)->AddComponent<TextMesh>();
        shop->helper = Child("Helper", go);
        shop->cargo1 = Child("Cargo1", go)->transform();
        shop->cargo2 = Child("Cargo2", go)->transform();
        shop->goldText = Child("Gold", go)->AddComponent<TextMesh>();
        shop->sliderText = Child("Amount", go)->AddComponent<TextMesh>();
    }
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* c = GameObject::Create(name);
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }
    // A shop building in the town and the screen opened past its set-up.
    void OpenWithShop() {
        shopRecord = Building(static_cast<int>(eBuilding::Shop), townArea);
        shopRecord->hold->Init(Cargo::shopSize);
        Open();
        ASSERT_EQ(shop->m2, shopRecord);
    }
    void Open() {
        shop->gameObject()->SetActive(true);
        Frames(2);
    }
    Ship* ship = nullptr;
    Ship_UI_Shop* shop = nullptr;
    std::shared_ptr<Manifest> shopRecord;
};

TEST_F(Ship_UI_ShopTest, APurchaseTakesExactlyItsPriceAndTheSliderRunsFromOneToAll) {
    OpenWithShop();
    EXPECT_EQ(shop->m1, ship->manifest);
    const int price = Cargo::BuyPrice(wood);
    const int stock = shopRecord->hold->GetCount(wood);
    ASSERT_GT(stock, 4);
    PlayerWrite(Player::gold) = price * 4 + price - 1;  // four units and change
    shop->BuyCargo(wood);
    EXPECT_TRUE(shop->helper->activeSelf());
    EXPECT_EQ(shop->maxCargoAmount + 1, 4);
    MUI_data::SetFloat(eSlider::tmp, 0);
    shop->PrintSlider();
    EXPECT_EQ(shop->moveAmount, 1);
    MUI_data::SetFloat(eSlider::tmp, 1);
    shop->PrintSlider();
    EXPECT_EQ(shop->moveAmount, 4);
    EXPECT_EQ(shop->goldText->text(), std::to_string(4 * price));

    shop->ProceedBuy();
    EXPECT_FALSE(shop->helper->activeSelf());
    EXPECT_EQ(Player::gold, price - 1);
    EXPECT_EQ(ship->manifest->hold->GetCount(wood), 4);
    EXPECT_EQ(shopRecord->hold->GetCount(wood), stock - 4);
    EXPECT_TRUE(shop->madeTransaction);
}

TEST_F(Ship_UI_ShopTest, ASalePaysTheSellPriceAndLeavesTheSpawningCopyWithoutWhatWasSold) {
    ship->manifest->hold->SetHold(wood, 6);
    ship->manifest->holdCopyAtStart = std::make_shared<CargoHold>();
    ship->manifest->holdCopyAtStart->Init(1000);
    ship->manifest->holdCopyAtStart->SetHold(wood, 2);
    OpenWithShop();
    const int stock = shopRecord->hold->GetCount(wood);
    PlayerWrite(Player::gold) = 0;
    shop->SellCargo(wood);
    EXPECT_EQ(shop->maxCargoAmount + 1, 6);
    MUI_data::SetFloat(eSlider::tmp, 0.5f);
    shop->PrintSlider();
    EXPECT_EQ(shop->moveAmount, 3) << "truncate(0.5 x 5 + 1)";
    shop->ProceedSell();
    EXPECT_EQ(Player::gold, 3 * Cargo::SellPrice(wood));
    EXPECT_EQ(ship->manifest->hold->GetCount(wood), 3);
    EXPECT_EQ(shopRecord->hold->GetCount(wood), stock + 3);
    EXPECT_EQ(ship->manifest->holdCopyAtStart->GetCount(wood), 0) << "at most what it carried at spawning";
}

TEST_F(Ship_UI_ShopTest, AFullHoldShowsTheNoSpaceNoticeAndGoldGoneBuysNothing) {
    ship->manifest->hold->SetSize(0);
    OpenWithShop();
    PlayerWrite(Player::gold) = 10000;
    shop->BuyCargo(wood);
    EXPECT_TRUE(shop->noSpaceWondow->activeSelf());
    EXPECT_FALSE(shop->helper->activeSelf());

    ship->manifest->hold->SetSize(1000);
    shop->BuyCargo(wood);
    ASSERT_TRUE(shop->helper->activeSelf());
    PlayerWrite(Player::gold) = 0;  // spent elsewhere before the confirmation
    shop->ProceedBuy();
    EXPECT_EQ(ship->manifest->hold->GetCount(wood), 0);
    EXPECT_EQ(Player::gold, 0);
    EXPECT_FALSE(shop->madeTransaction);
}

TEST_F(Ship_UI_ShopTest, ATownWithoutAShopSaysSoAndTradesNothing) {
    Open();
    EXPECT_EQ(shop->m2, nullptr);
    EXPECT_TRUE(shop->noShopText->gameObject()->activeSelf());
    EXPECT_EQ(shop->noShopText->text(), Trl::Get("tNoShopBuildShopOtherTown"));
    ship->manifest->hold->SetHold(wood, 6);
    shop->SellCargo(wood);
    EXPECT_FALSE(shop->helper->activeSelf());
}

}  // namespace
