// The shipyard: offers drawn per town and day (kept the same day, after skipping days in
// the town, and refilled after a voyage), seeded so that the global random sequence stays
// as it was, a single sloop in a cannibals' village, buying for exactly the price, the
// emptied shipyard closing for the visit; selling for the level and town factors, and a
// bought ship sold only after confirmation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "screens/port/Ship_UI_BuyShip.h"
#include "screens/port/Ship_UI_SellShip.h"
#include "state/ShipDataElement.h"
#include "state/eParty.h"
#include "state/eShipPurpose.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_click_ShowHideObjects.h"

namespace {

// The number only has to differ from `prevArea`, which SetUp places one below it so that the
// player counts as just arrived from elsewhere.
constexpr int townArea = 12;

// Holds a British town of size 1, one player ship lying in it and a shipyard window that stays
// closed until a test calls Open(). Tests change the town or the player first, because the offers
// are drawn while the window opens.
class ShipyardTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddTypes({{202, eShipType::cutter, 70, 40, 30, 180}, {301, eShipType::cutter, 90, 50, 40, 250},
                  {254, eShipType::brig, 200, 100, 90, 300}});
        // The purposes must be set before InitiateData runs, so that the call sees the finished
        // table of types. Types 101 and 201 are already there from the base fixture.
        for (int id : {101, 201, 202, 301}) ShipData::Get(id)->purpose = eShipPurpose::civil;
        ShipData::Get(254)->purpose = eShipPurpose::military;
        ShipData::inst->InitiateData();
        town = AddLocation(townArea, true, ToInt(eParty::british));
        town->size = 1;
        PlayerWrite(Player::area) = townArea;
        PlayerWrite(Player::prevArea) = townArea - 1;
        Ship* s = SetOut(playerParty);
        ASSERT_NE(s, nullptr);
        s->manifest->area = townArea;
        // The player's list therefore starts with one record, which is why the tests expect 1 when
        // nothing was bought and 2 after a purchase.
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        ShipControl::instance = Controls({s});
        ShipControl::SelectShip(s);

        GameObject* go = GameObject::Create("BuyShip");
        // The window object stays inactive while its slots and buttons are assigned, so its
        // opening code cannot run with half of them unset.
        go->SetActive(false);
        buy = go->AddComponent<Ship_UI_BuyShip>();
        for (int i = 0; i < 3; ++i) buy->shipSlot.push_back(GameObject::Create("Slot" + std::to_string(i)));
        close = GameObject::Create("Close");
        // A click on this button hides the window object. The purchase test relies on that link to
        // see the shipyard close by itself.
        close->AddComponent<MUI_click_ShowHideObjects>()->objectToHide = {go};
        buy->buttonClose = close;
        opener = GameObject::Create("OpenShipyard");
        buy->buttonOpenWindow = opener;
    }
    void Open() {
        // Switching the object off first matters: activating an object that is already active
        // changes nothing, so a second Open() would not count as a new opening.
        buy->gameObject()->SetActive(false);
        buy->gameObject()->SetActive(true);
    }
    // An emptied slot keeps its place in the list as a null record and is reported here as type 0,
    // so the positions still match the slots.
    std::vector<int> Types() const {
        std::vector<int> t;
        for (const auto& m : Ship_UI_BuyShip::m) t.push_back(m ? m->typeID : 0);
        return t;
    }
    Location* town = nullptr;
    Ship_UI_BuyShip* buy = nullptr;
    GameObject* close = nullptr;
    // A Ref tests false once its object has been destroyed, whereas a raw pointer would dangle.
    // The purchase test checks the removal of the button this way.
    Ref<GameObject> opener;
};

TEST_F(ShipyardTest, OffersStayForTheTownAndDayAndAreDrawnAgainAfterAVoyage) {
    Open();
    ASSERT_EQ(Ship_UI_BuyShip::m.size(), 3u);
    // A copy, because `m` is static and changes below: slot 1 becomes null there, while `first`
    // keeps the earlier records for comparison by identity.
    const auto first = Ship_UI_BuyShip::m;
    EXPECT_EQ(first[0]->typeID, ShipData::GetCivilShipForShop(0, townArea, 0));
    for (const auto& offer : first) {
        EXPECT_EQ(offer->hold->GetTotalWeight(), 0) << "offered ships carry nothing";
    }
    PlayerWrite(Player::gold) = 0;
    buy->OnBuyShip(1);  // not affordable: nothing bought, but the slot is gone for this visit
    EXPECT_EQ(Player::manifest->size(), 1u);
    Open();
    EXPECT_EQ(Ship_UI_BuyShip::m[0], first[0]) << "same day, same town";
    EXPECT_EQ(Ship_UI_BuyShip::m[1], nullptr);
    EXPECT_FALSE(buy->shipSlot[1]->activeSelf());

    // A redraw needs a later day and an arrival from another area together. The reopening above
    // had the other `prevArea` but the same day, this one has a later day but the same area, and
    // both keep the offers.
    PlayerWrite(Player::day) = Player::day + 2;  // days skipped in this town
    PlayerWrite(Player::prevArea) = townArea;
    Open();
    EXPECT_EQ(Ship_UI_BuyShip::m[0], first[0]);

    PlayerWrite(Player::prevArea) = townArea - 1;  // back from a voyage on a later day
    PlayerWrite(Player::day) = Player::day + 1;
    Open();
    // Identity and type are checked apart: the record in slot 0 is a new one, but its type is the
    // same as before, since the pick depends on the area and not on the day.
    EXPECT_NE(Ship_UI_BuyShip::m[0], first[0]);
    EXPECT_NE(Ship_UI_BuyShip::m[1], nullptr) << "refilled";
    EXPECT_EQ(Ship_UI_BuyShip::m[0]->typeID, first[0]->typeID) << "seeded by the area";
}

TEST_F(ShipyardTest, DrawingTheOffersLeavesTheGlobalRandomSequenceAsItWas) {
    // An area whose three seeded picks differ needs no redraw from the running sequence.
    int area = 1;
    // Searches areas 1 to 99 for one whose neighbouring picks differ. Without such an area the
    // counter ends at 100 and the assertion below stops the test, instead of letting it run on an
    // area that needs a redraw.
    for (; area < 100; ++area) {
        const int a = ShipData::GetCivilShipForShop(0, area, 0), b = ShipData::GetCivilShipForShop(0, area, 1),
                  c = ShipData::GetMilitaryShipForShop(0, area, 2);
        if (a != b && b != c) break;
    }
    ASSERT_LT(area, 100);
    AddLocation(area, true, ToInt(eParty::british));
    PlayerWrite(Player::area) = area;
    Random::InitState(4242);
    // Taken after seeding and before the opening, so it marks the exact point to which the
    // generator is rewound for the comparison.
    const Random::State before = Random::GetState();
    Open();
    EXPECT_EQ(Types()[1], ShipData::GetCivilShipForShop(0, area, 1));
    Random::State after = Random::GetState();
    // The generated names and colours of the new records draw from it; the types do not.
    Random::SetState(before);
    // Replays from the saved state just the record creation, with the same three types in the same
    // order. If the opening, or the shop pick called after it, had drawn one extra number, the two
    // end states would differ. One record can serve all three rounds because only its draws count.
    auto probe = std::make_shared<Manifest>();
    for (int i = 0; i < 3; ++i) {
        probe->Init(eManifest::ship, Types()[static_cast<size_t>(i)], playerParty);
    }
    EXPECT_EQ(after, Random::GetState()) << "only the records' own draws moved the generator";
}

TEST_F(ShipyardTest, ACannibalVillageOffersOneSloop) {
    // Must come before Open(), since the party decides at the opening how many ships are offered.
    town->party = cannibalParty;
    Open();
    // The list itself has one entry, not three with two nulls, and the slots beyond it are
    // switched off.
    EXPECT_EQ(Types(), std::vector<int>{101});
    EXPECT_TRUE(buy->shipSlot[0]->activeSelf());
    EXPECT_FALSE(buy->shipSlot[1]->activeSelf());
}

TEST_F(ShipyardTest, BuyingTakesThePriceAndTheLastOfferClosesTheShipyardForTheVisit) {
    town->party = cannibalParty;
    Open();
    const auto offer = Ship_UI_BuyShip::m[0];
    const int price = offer->GetBuyPrice();
    // Hold / 10 plus three times the flat price of a civil ship.
    const int flat = static_cast<int>(std::trunc(offer->hull + offer->hullLeft + offer->sail + offer->sailBack +
                                                 2.5 * offer->GetTotalGunsCount()));
    EXPECT_EQ(price, offer->hold->GetSize() / 10 + flat * 3);
    // Gold equal to the price is the boundary case: it must be enough, and nothing may remain.
    PlayerWrite(Player::gold) = price;
    buy->OnBuyShip(0);
    EXPECT_EQ(Player::gold, 0);
    ASSERT_EQ(Player::manifest->size(), 2u);
    EXPECT_EQ(Player::manifest->back(), offer);
    EXPECT_EQ(ShipControl::GetShip(), offer->ship.get()) << "the bought ship is active";
    // The closing and the removal of the opener are checked only after frames have run, because
    // destroyed objects disappear during a frame and not at the call.
    Frames(2);
    EXPECT_FALSE(buy->gameObject()->activeSelf()) << "the close button was clicked";
    EXPECT_FALSE(opener) << "the emptied shipyard's button is removed";
}

TEST_F(ShipyardTest, ASaleFetchesTheLevelAndTownFactorsAndABoughtShipAsksFirst) {
    Ship* second = SetOut(playerParty, 30, 0);
    second->manifest->area = townArea;
    PlayerWrite(Player::manifest)->push_back(second->manifest);
    // SetManifest below makes this ship the active one, so the control has to know it beforehand.
    ShipControl::instance->AddShipLocal(second);
    Manifest& m = *second->manifest;
    const int flat = static_cast<int>(std::trunc(m.hull + m.hullLeft + m.sail + m.sailBack + 2.5 * m.GetTotalGunsCount()));
    // The first factor belongs to the level (2.0, 1.7 and 1.0 for levels 1, 3 and 7), the second
    // to the town size (0.5 for 1, 1.1 for 4). With a flat price of 101, level 3 in a size 4 town
    // pays trunc(188.87) = 188.
    struct Row {
        int level, size, price;
    } rows[] = {{1, 1, static_cast<int>(std::trunc(2.0 * 0.5 * flat))},
                {7, 1, static_cast<int>(std::trunc(1.0 * 0.5 * flat))},
                {3, 4, static_cast<int>(std::trunc(1.7 * 1.1 * flat))}};
    for (const Row& r : rows) {
        PlayerWrite(Player::level) = r.level;
        town->size = r.size;
        EXPECT_EQ(m.GetSellPrice(), r.price) << r.level << " " << r.size;
    }

    GameObject* go = GameObject::Create("SellShip");
    go->SetActive(false);
    auto* sell = go->AddComponent<Ship_UI_SellShip>();
    sell->SetManifest(second->manifest);
    EXPECT_EQ(ShipControl::GetShip(), second);
    // Any text here marks the ship as bought, which turns OnSellShip into a question. Gold and
    // list must stay untouched until ConfirmSellCallback gets true.
    m.inAppPurchaseInfo = "bought";
    PlayerWrite(Player::gold) = 10;
    sell->OnSellShip();
    EXPECT_EQ(Player::manifest->size(), 2u) << "asked first: not sold";
    EXPECT_EQ(Player::gold, 10);
    // Read before the confirmation, while the ship is still the player's. The level 3 and size 4
    // of the last row are still in force.
    const int price = m.GetSellPrice();
    sell->ConfirmSellCallback(true);
    EXPECT_EQ(Player::gold, 10 + price);
    EXPECT_EQ(Player::manifest->size(), 1u);
}

}  // namespace
