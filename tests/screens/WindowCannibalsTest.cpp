// The cannibal trade: wood for two men a unit, the offer drawn from the spare crew (a spare
// of 8 or more cut to a random 6 to min(spare, 50) - 1) and the room in the hold; a ship
// without two spare men or without room gets no offer; after a trade no new one comes in
// the same area on the same day, nor on a later day without a voyage away and back; after
// one, the same ship is offered a new trade, as is a ship whose hold has room again.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "screens/port/WindowCannibals.h"
#include "state/CargoHold.h"
#include "state/Cargo.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

constexpr int villageArea = 14;
const int wood = ToInt(eCargo::wood);

class WindowCannibalsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // Crew 60: minimum crew 21 (60 × 0.35).
        AddTypes({{131, eShipType::sloop, 100, 100, 60, 100}});
        ship = SetOut(playerParty, 0, 0, 0, 131);
        ASSERT_NE(ship, nullptr);
        ship->manifest->hold->Clear();
        ShipControl::instance = Controls({ship});
        ShipControl::SelectShip(ship);
        PlayerWrite(Player::area) = villageArea;
        PlayerWrite(Player::prevArea) = -1;
        PlayerWrite(Player::day) = 3;
        GameObject* go = GameObject::Create("Cannibals");
        go->SetActive(false);
        window = go->AddComponent<WindowCannibals>();
        window->text = go->AddComponent<TextMesh>();
        GameObject* buy = GameObject::Create("Buy");
        window->buyButton = buy;
    }
    void Room(int units) { ship->manifest->hold->SetSize(Cargo::GetWeight(wood, units)); }
    Ship* ship = nullptr;
    WindowCannibals* window = nullptr;
};

TEST_F(WindowCannibalsTest, TheOfferFollowsTheSpareCrewAndTheRoom) {
    struct Row {
        const char* name;
        int crew, room, minAmount, maxAmount;
        bool offered;
    } rows[] = {
        {"spare 39, room 100: a draw of 6 to 38", 60, 100, 3, 19, true},
        {"spare 5, room 1", 26, 1, 1, 1, true},
        {"spare 5, room 10: no draw below 8", 26, 10, 2, 2, true},
        {"spare 1: no crew to give", 22, 10, 0, 0, false},
        {"no room", 60, 0, 0, 0, false},
    };
    for (const Row& r : rows) {
        for (int seed = 1; seed <= 20; ++seed) {
            Random::InitState(seed);
            window->manifest = nullptr;
            ship->manifest->crew = r.crew;
            Room(r.room);
            window->ShowOffer();
            EXPECT_EQ(window->buyButton->activeSelf(), r.offered) << r.name;
            if (!r.offered) continue;
            EXPECT_GE(window->offerAmount, r.minAmount) << r.name;
            EXPECT_LE(window->offerAmount, r.maxAmount) << r.name;
            EXPECT_EQ(window->offerCrewPrice, 2 * window->offerAmount) << r.name;
        }
    }
}

TEST_F(WindowCannibalsTest, ATradeGivesWoodForCrewOncePerVisit) {
    ship->manifest->crew = 26;
    Room(10);
    window->gameObject()->SetActive(true);
    ASSERT_EQ(window->offerAmount, 2);
    window->Trade();
    EXPECT_EQ(ship->manifest->hold->GetCount(wood), 2);
    EXPECT_EQ(ship->manifest->crew, 22);
    EXPECT_FALSE(window->buyButton->activeSelf());
    EXPECT_FALSE(WindowCannibals::CanShowTradeButton());
    window->Trade();
    EXPECT_EQ(ship->manifest->crew, 22) << "the offer is spent";

    // Days skipped in the village do not renew it; a voyage away and back does.
    PlayerWrite(Player::day) = 5;
    PlayerWrite(Player::prevArea) = villageArea;
    EXPECT_FALSE(WindowCannibals::CanShowTradeButton());
    PlayerWrite(Player::prevArea) = villageArea + 1;
    EXPECT_TRUE(WindowCannibals::CanShowTradeButton());
    ship->manifest->crew = 26;
    window->ShowOffer();
    EXPECT_TRUE(window->buyButton->activeSelf()) << "the same ship is offered a new trade";
    EXPECT_EQ(window->offerAmount, 2);
    // A standing offer whose ship lost its room, then got it back, is offered again.
    Room(0);
    window->ShowOffer();
    EXPECT_FALSE(window->buyButton->activeSelf());
    Room(10);
    window->ShowOffer();
    EXPECT_TRUE(window->buyButton->activeSelf());
    PlayerWrite(Player::day) = 3;
    EXPECT_FALSE(WindowCannibals::CanShowTradeButton()) << "the same day";
}

}  // namespace
