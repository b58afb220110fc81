// The cargo exchange: goods and crew move between two of the player's records in this
// town, and nothing is lost or made on the way (what the receiving hold cannot take stays
// with the giver, goods the giver no longer holds are not moved); a full hold shows the
// no-space notice; a crew move is bounded by the receiving ship's room and sets a ship
// left below its minimum crew to stay; a ship and the warehouse of the player's own town
// trade both ways; stepping a slot passes the other slot's record and selects the left
// ship; one record fills both slots.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/port/Ship_UI_CargoExchange.h"
#include "state/CargoHold.h"
#include "state/eAI.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"
#include "world/eBuilding.h"

namespace {

constexpr int townArea = 9;
const int ball = ToInt(eCargo::ball);

TEST(CargoHoldMove, NothingIsLostOrMadeBetweenTwoHolds) {
    struct Row {
        const char* name;
        int giverHas, receiverRoom, asked, moved;
    } rows[] = {
        {"all of it fits", 50, 100, 20, 20},
        {"the overflow stays with the giver", 50, 30, 45, 30},
        {"no more than the giver holds", 10, 100, 25, 10},
        {"nothing asked", 10, 100, 0, 0},
        {"a full receiver takes nothing", 10, 0, 5, 0},
    };
    for (const Row& r : rows) {
        CargoHold from, to;
        from.Init(1000);
        to.Init(r.receiverRoom);
        from.SetHold(ball, r.giverHas);
        EXPECT_EQ(CargoHold::Move(from, to, ball, r.asked), r.moved) << r.name;
        EXPECT_EQ(to.GetCount(ball), r.moved) << r.name;
        EXPECT_EQ(from.GetCount(ball) + to.GetCount(ball), r.giverHas) << r.name;
    }
}

class Ship_UI_CargoExchangeTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddLocation(townArea, true, playerParty);
        PlayerWrite(Player::area) = townArea;
        PlayerWrite(Player::anchored) = true;
        for (Ship** s : {&ship1, &ship2}) {
            *s = SetOut(playerParty, s == &ship1 ? 0.0f : 30.0f);
            ASSERT_NE(*s, nullptr);
            (*s)->manifest->area = townArea;
            (*s)->manifest->hold->Clear();
            (*s)->manifest->hold->SetSize(1000);
            PlayerWrite(Player::manifest)->push_back((*s)->manifest);
        }
        ShipControl::instance = Controls({ship1, ship2});
        ShipControl::SelectShip(ship1);

        GameObject* go = GameObject::Create("Exchange");
        go->SetActive(false);
        exchange = go->AddComponent<Ship_UI_CargoExchange>();
        exchange->noSpaceWondow = Child("NoSpace", go);
        exchange->noSpaceWondow->SetActive(false);
        exchange->helper = Child("Helper", go);
        exchange->cargo1 = Child("Cargo1", go)->transform();
        exchange->cargo2 = Child("Cargo2", go)->transform();
        exchange->crew1 = Child("Crew1", go)->AddComponent<TextMesh>();
        exchange->crew2 = Child("Crew2", go)->AddComponent<TextMesh>();
        exchange->weight2 = Child("Weight2", go)->AddComponent<TextMesh>();
        exchange->selectWarehouse1 = Child("Warehouse1", go);
        exchange->selectWarehouse2 = Child("Warehouse2", go);
    }
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* c = GameObject::Create(name);
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }
    void Open() {
        exchange->gameObject()->SetActive(true);
        Frames(1);
    }
    // The slider at its end: the picker's largest amount.
    void PickAll() {
        MUI_data::SetFloat(eSlider::tmp, 1);
        exchange->PrintSlider();
    }
    Manifest& m1() { return *ship1->manifest; }
    Manifest& m2() { return *ship2->manifest; }
    Ship* ship1 = nullptr;
    Ship* ship2 = nullptr;
    Ship_UI_CargoExchange* exchange = nullptr;
};

TEST_F(Ship_UI_CargoExchangeTest, GoodsMoveToTheOtherShipAndWhatNoLongerFitsComesBack) {
    m1().hold->SetHold(ball, 50);
    m2().hold->SetSize(40);
    Open();
    ASSERT_EQ(exchange->m1, ship1->manifest) << "the active ship on the left";
    ASSERT_EQ(exchange->m2, ship2->manifest);
    exchange->ManagePutCargo(ball);
    ASSERT_TRUE(exchange->helper->activeSelf());
    EXPECT_EQ(exchange->maxCargoAmount + 1, 40) << "what fits into the other hold";
    PickAll();
    ASSERT_EQ(exchange->moveAmount, 40);
    // The receiving hold fills up while the picker is open: 15 units of room are left.
    m2().hold->SetHold(ToInt(eCargo::chainball), 25);
    exchange->ProceedMove();
    EXPECT_FALSE(exchange->helper->activeSelf());
    EXPECT_EQ(m2().hold->GetCount(ball), 15);
    EXPECT_EQ(m1().hold->GetCount(ball), 35) << "the 25 that did not fit stay with the giver";
    EXPECT_EQ(exchange->weight2->text(), "40/40");

    // And back the other way; the giver has lost goods before the confirmation.
    exchange->ManageGetCargo(ball);
    PickAll();
    ASSERT_EQ(exchange->moveAmount, 15);
    m2().hold->SetHold(ball, 5);
    exchange->ProceedMove();
    EXPECT_EQ(m1().hold->GetCount(ball), 40);
    EXPECT_EQ(m2().hold->GetCount(ball), 0) << "no more than the giver holds; nothing is made";
}

TEST_F(Ship_UI_CargoExchangeTest, AFullHoldShowsTheNoSpaceNoticeAndOpensNoPicker) {
    m1().hold->SetHold(ball, 50);
    m2().hold->SetSize(0);
    Open();
    exchange->ManagePutCargo(ball);
    EXPECT_TRUE(exchange->noSpaceWondow->activeSelf());
    EXPECT_FALSE(exchange->helper->activeSelf());
    // An empty giver: the picker's largest amount would be 0, so it stays shut.
    exchange->ManageGetCargo(ball);
    EXPECT_FALSE(exchange->helper->activeSelf());
}

TEST_F(Ship_UI_CargoExchangeTest, ACrewMoveIsBoundedByTheRoomAndLeavesAShortShipAtStay) {
    const int full = ShipData::GetCrew(m2());
    const int minCrew = ShipData::GetMinCrew(m1().typeID);
    ASSERT_GT(minCrew, 1);
    m1().crew = full;
    m2().crew = full - 3;
    m1().aiType = eAI::follow;
    Open();
    EXPECT_EQ(exchange->crew2->text(), std::to_string(full - 3) + "/" + std::to_string(full));
    exchange->MoveCrew1();
    ASSERT_TRUE(exchange->helper->activeSelf());
    EXPECT_EQ(exchange->maxCargoAmount + 1, 3);
    // The picker was told of more than there is room for by the time it is confirmed.
    exchange->moveAmount = 10;
    exchange->ProceedMove();
    EXPECT_EQ(m2().crew, full);
    EXPECT_EQ(m1().crew, full - 3);

    // Ship 1 gives men it needs to sail: it is set to stay.
    m1().crew = minCrew;
    m2().crew = full - 1;
    exchange->MoveCrew1();
    PickAll();
    exchange->ProceedMove();
    EXPECT_LT(m1().crew, minCrew);
    EXPECT_EQ(m1().crew + m2().crew, minCrew + full - 1) << "no sailor lost or made";
    EXPECT_EQ(m1().aiType, eAI::stay);
}

TEST_F(Ship_UI_CargoExchangeTest, AShipAndTheWarehouseOfTheOwnTownTradeBothWays) {
    Player::AddTown(townArea);
    auto warehouse = Building(static_cast<int>(eBuilding::Warehouse), townArea);
    m1().hold->SetHold(ball, 12);
    Open();
    EXPECT_TRUE(exchange->selectWarehouse2->activeSelf()) << "two ships in the player's town with a warehouse";
    exchange->SelectWarehouse2();
    ASSERT_EQ(exchange->m2, warehouse);
    EXPECT_FALSE(exchange->crew2->gameObject()->activeSelf()) << "a building has no crew";
    EXPECT_FALSE(exchange->selectWarehouse1->activeSelf());
    exchange->ManagePutCargo(ball);
    PickAll();
    exchange->ProceedMove();
    EXPECT_EQ(warehouse->hold->GetCount(ball), 12);
    EXPECT_EQ(m1().hold->GetCount(ball), 0);
    exchange->MoveCrew1();
    EXPECT_FALSE(exchange->helper->activeSelf()) << "no crew moves into a building";
    exchange->ManageGetCargo(ball);
    MUI_data::SetFloat(eSlider::tmp, 0);
    exchange->PrintSlider();
    exchange->ProceedMove();
    EXPECT_EQ(m1().hold->GetCount(ball), 1);
    EXPECT_EQ(warehouse->hold->GetCount(ball), 11);
}

TEST_F(Ship_UI_CargoExchangeTest, SteppingPassesTheOtherSlotAndSelectsTheLeftShip) {
    Player::AddTown(townArea);
    auto warehouse = Building(static_cast<int>(eBuilding::Warehouse), townArea);
    GameObject* next = Child("Next1", exchange->gameObject());
    exchange->nextButton.emplace_back(next);
    Open();
    EXPECT_TRUE(next->activeSelf()) << "three records with a hold";
    ASSERT_EQ(exchange->m2, ship2->manifest);
    exchange->NextManifest(2);
    EXPECT_EQ(exchange->m2, warehouse);
    exchange->NextManifest(2);
    EXPECT_EQ(exchange->m2, ship2->manifest) << "record 1 is passed over";
    exchange->NextManifest(1);
    EXPECT_EQ(exchange->m1, warehouse);
    exchange->PrevManifest(1);
    EXPECT_EQ(exchange->m1, ship1->manifest);
    ASSERT_EQ(ShipControl::GetShip(), ship1);
    exchange->SelectWarehouse2();
    exchange->NextManifest(1);
    EXPECT_EQ(exchange->m1, ship2->manifest);
    EXPECT_EQ(ShipControl::GetShip(), ship2) << "the left ship is selected";
}

TEST_F(Ship_UI_CargoExchangeTest, WithOneRecordInTownBothSlotsShowIt) {
    ship2->manifest->area = townArea + 1;
    m1().hold->SetHold(ball, 5);
    Open();
    EXPECT_EQ(exchange->m1, exchange->m2);
    exchange->ManagePutCargo(ball);
    exchange->moveAmount = 5;
    exchange->ProceedMove();
    EXPECT_EQ(m1().hold->GetCount(ball), 5) << "a move into the same hold changes nothing";
}

}  // namespace
