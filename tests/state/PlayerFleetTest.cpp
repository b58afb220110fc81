// Tests of the fleet operations: bought, gifted and removed ships, the fixed names, the
// fleet order, the ship-book preview, the next/previous walk of a town's records, and the
// queries over the record list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "looks/Flag.h"
#include "ships/CameraMovement.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

using PlayerFleetTest = FleetFixture;

// A fleet of the given ships at sea in area 0, in the player's controls, the first active.
ShipControl* SpawnFleet(const std::vector<std::shared_ptr<Manifest>>& recs) {
    // SpawnShips is what gives the records their ships, so it has to run before the loop reads
    // m->ship; in the other order the controls would receive empty pointers. The arguments stand
    // for an open-sea start at the origin with no town party (-1), which leaves the records' flags
    // as they are.
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    std::vector<Ship*> ships;
    for (const auto& m : recs) ships.push_back(m->ship.get());
    ShipControl* c = FleetFixture::Controls(ships);
    // The index is set before ActivateShip so that the first ship of the list becomes the active
    // one.
    c->index = 0;
    c->ActivateShip();
    return c;
}

// The first five types carry a fixed name that replaces the record's own. The last row, type 101,
// is the counter-example: it keeps both "Old name" and paint 6. Where a row expects 6, the paint
// ends as it began.
TEST_F(PlayerFleetTest, FixedNamesAndPaints) {
    struct Case {
        int type;
        std::string name;
        int paint;
    };
    for (const Case& c : {Case{1271, "HMS Victory", 1}, Case{1272, "Sant\u00edsima Trinidad", 4},
                          Case{1701, "Dutch flute", 10}, Case{1286, "Dante's Inferno", 6},
                          Case{2681, "Executor", 6}, Case{101, "Old name", 6}}) {
        // A fresh record for each row starts from the same name and paint, so a value given by one
        // type cannot carry over to the next.
        Manifest m;
        m.typeID = c.type;
        m.myName = "Old name";
        m.color = 6;
        Player::InitBoughtShipNameAndColor(m);
        EXPECT_EQ(m.myName, c.name) << c.type;
        EXPECT_EQ(m.color, c.paint) << c.type;
    }
}

TEST_F(PlayerFleetTest, ABoughtShipJoinsSelectedUnderTheActiveShipsFlag) {
    auto a = Record(0);
    ShipControl* c = SpawnFleet({a});
    // The flag 5 sits on the active ship's record, and the purchase below names no flag, so
    // finding 5 on the bought record shows that it was taken from there.
    a->flag = 5;
    // Cleared beforehand so that the true found further down comes from the purchase, which has to
    // ask for the flags to be redrawn.
    Flag::updateFlags = false;
    auto bought = Player::CreateBoughtShip(201, "sku|1", false, false);
    ASSERT_TRUE(bought->ship);
    // Index 1 means that the new record was appended behind a, which stays at 0.
    EXPECT_EQ(Player::FindManifestIndex(bought.get()), 1);
    EXPECT_EQ(c->ship.get(), bought->ship.get());
    EXPECT_EQ(bought->flag, 5);
    EXPECT_TRUE(Flag::updateFlags);
    EXPECT_EQ(bought->inAppPurchaseInfo, "sku|1");
    EXPECT_FALSE(bought->isShipBook);
    // An ordinary purchase brings an empty hold in the 14 cargo kinds, unlike the purchase in the
    // next test, which passes true as the third argument.
    for (int cargo = 0; cargo < 14; ++cargo) EXPECT_EQ(bought->hold->GetCount(cargo), 0) << cargo;
}

// No fleet is spawned and no controls are set up here, so the purchase has to work without an
// active ship to join or to copy a flag from.
TEST_F(PlayerFleetTest, APremiumShipComesWithAmmunitionAndStores) {
    auto m = Player::CreateBoughtShip(653, "", true, false);
    ASSERT_TRUE(m->ship);
    // The position in this table is the cargo number: 100 of cargo 0, 50 each of 1 to 3, 5 each of
    // 7 to 9, and nothing of the rest.
    const std::vector<int> expected = {100, 50, 50, 50, 0, 0, 0, 5, 5, 5, 0, 0, 0, 0};
    for (int cargo = 0; cargo < 14; ++cargo) EXPECT_EQ(m->hold->GetCount(cargo), expected[size_t(cargo)]) << cargo;
    // Without an active ship the record keeps the flag its ship took.
    EXPECT_EQ(m->flag, 0);
}

TEST_F(PlayerFleetTest, AGiftShipJoinsAndIsSelected) {
    auto a = Record(0);
    ShipControl* c = SpawnFleet({a});
    // The caller builds the gift's record itself, and it is not in the player's list until
    // CreateGiftShip puts it there. That is why the total goes from 1 to 2.
    auto gift = std::make_shared<Manifest>();
    gift->Init(eManifest::ship, 101, 0);
    Player::CreateGiftShip(gift);
    ASSERT_TRUE(gift->ship);
    EXPECT_EQ(c->ship.get(), gift->ship.get());
    EXPECT_EQ(Player::TotalShipsCount(), 2);
}

TEST_F(PlayerFleetTest, RemovingAShipTakesItOutOfTheSeaAndTheFleet) {
    auto a = Record(0);
    auto b = Record(0);
    auto d = Record(0);
    ShipControl* c = SpawnFleet({a, b, d});
    // The ship about to be removed is made the selected one, so the removal also has to hand the
    // selection over to a ship that stays.
    c->SelectShipLocal(b->ship.get());
    // The address is kept because b->ship becomes empty later on. It serves for comparison and is
    // not dereferenced.
    Ship* bs = b->ship.get();
    Player::RemoveShip(b);
    // An area of -1 marks the removed record as being nowhere, though the test still holds it.
    EXPECT_EQ(b->area, -1);
    EXPECT_EQ(Player::FindManifestIndex(b.get()), -1);
    EXPECT_TRUE(std::none_of(ShipsManager::ships.begin(), ShipsManager::ships.end(),
                             [&](const Ref<Ship>& r) { return r.get() == bs; }));
    ASSERT_TRUE(c->ships);
    EXPECT_EQ(c->ships->size(), 2u);
    EXPECT_NE(c->ship.get(), bs);
    EXPECT_TRUE(c->ship);
    // The record list, the ships at sea and the controls are checked straight after the removal,
    // but the record's link to its ship is checked after a frame has run, when the scene object
    // has been destroyed.
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_FALSE(b->ship);  // its scene object is gone

    // A record without a ship leaves the list all the same; none does nothing.
    auto away = Record(3);
    // This record waits in area 3 and was never spawned, so there is no ship to take from the sea
    // or the controls. After it has gone, a and d remain, which gives the total of 2 below.
    Player::RemoveShip(away);
    EXPECT_EQ(Player::FindManifestIndex(away.get()), -1);
    Player::RemoveShip(nullptr);
    EXPECT_EQ(Player::TotalShipsCount(), 2);
}

TEST_F(PlayerFleetTest, ChangingTheOrderSwapsEntriesAndPlaces) {
    auto a = Record(0);
    auto b = Record(0);
    auto d = Record(0);
    SpawnFleet({a, b, d});
    // Both places are read before the swap, since afterwards the old values are lost. In the
    // open-sea column, with 50 between ships, a lies at z 0 and d at z 100, and b between them
    // must keep its entry.
    Vector3 pa = Pos(a), pd = Pos(d);
    Player::ChangeShipOrder(a, d);
    EXPECT_EQ((*Player::manifest)[0], d);
    EXPECT_EQ((*Player::manifest)[1], b);
    EXPECT_EQ((*Player::manifest)[2], a);
    EXPECT_EQ(Pos(a), pd);
    EXPECT_EQ(Pos(d), pa);
}

TEST_F(PlayerFleetTest, ShipBookModeHidesTheFleetAndRestoresItWithTheFormerShip) {
    auto a = Record(0);
    auto b = Record(0);
    ShipControl* c = SpawnFleet({a, b});
    // The second ship is selected, not the first, so that finding it active at the end shows that
    // the former ship was remembered rather than the first one picked by default.
    c->SelectShipLocal(b->ship.get());
    // The preview point lies 300 away in x from the fleet's column, so the place of a preview
    // cannot be confused with a place in the fleet.
    PlayerWrite(Player::currSpawnShipBookPos) = Vector3(300, 0, 0);
    // The camera, which no frame runs here: it only takes the resets it is asked for.
    auto* cam = GameObject::Create("Camera")->AddComponent<CameraMovement>();
    CameraMovement::instance = cam;
    cam->resetLerp = 0;
    cam->resetFirstPerson = false;

    // Entering the mode hides both ships and notes the selected one, but brings no preview yet.
    // The controls therefore keep pointing to b, although it is hidden, until CreateShipBookShip
    // is called.
    Player::OnSetShipBookMode(true);
    EXPECT_EQ(cam->resetLerp, 1) << "the camera turns to the preview";
    EXPECT_TRUE(Player::shipBookMode);
    EXPECT_EQ(Player::shipBeforeBookMode, b->ship.get());
    EXPECT_FALSE(a->ship->gameObject()->activeSelf());
    EXPECT_FALSE(b->ship->gameObject()->activeSelf());
    EXPECT_EQ(c->ship.get(), b->ship.get());  // entering does not change the selection

    Player::CreateShipBookShip(201);
    EXPECT_TRUE(cam->resetFirstPerson) << "a new preview resets the deck view";
    // Taken now because the next preview replaces it in the controls, and the test still needs the
    // record to show that it has left the list.
    auto preview1 = c->ship->manifest;
    ASSERT_TRUE(preview1->isShipBook);
    EXPECT_TRUE(c->ship->lodDisabled);
    // Just x is compared. The z of a preview depends on the number of ships in the controls, as
    // the ship-book test in PlayerMissionTest.cpp shows, where it is 30 after one ship.
    EXPECT_FLOAT_EQ(Pos(preview1).x, 300);
    // A second preview replaces the first.
    Player::CreateShipBookShip(101);
    auto preview2 = c->ship->manifest;
    EXPECT_NE(preview1, preview2);
    EXPECT_EQ(Player::FindManifestIndex(preview1.get()), -1);
    EXPECT_EQ(preview2->typeID, 101);

    // Leaving drops the current preview, shows the fleet again and selects b. The camera count of
    // 2 is one turn for entering and one for leaving, so the two previews between them add none.
    Player::OnSetShipBookMode(false);
    EXPECT_EQ(cam->resetLerp, 2) << "and back to the fleet";
    EXPECT_FALSE(Player::shipBookMode);
    EXPECT_EQ(Player::FindManifestIndex(preview2.get()), -1);
    EXPECT_TRUE(a->ship->gameObject()->activeSelf());
    EXPECT_TRUE(b->ship->gameObject()->activeSelf());
    EXPECT_EQ(c->ship.get(), b->ship.get());
    EXPECT_EQ(Player::TotalShipsCount(), 2);
}

TEST_F(PlayerFleetTest, NextAndPreviousWalkTheTownsShipsAndItsWarehouse) {
    PlayerWrite(Player::area) = 5;
    // The list order matters, as the walks follow it: away, s1, shop, s2, warehouse. The ship in
    // area 6 and the shop in area 5 are there to be passed over by both walks.
    auto away = Record(6);
    auto s1 = Record(5);
    auto shop = Building(7, 5);
    auto s2 = Record(5);
    auto warehouse = Building(0, 5);

    // Not the player's town: the warehouse does not take part.
    EXPECT_EQ(Player::GetNextManifestInThisBase(s1.get(), nullptr), s2);
    EXPECT_EQ(Player::GetNextManifestInThisBase(s2.get(), nullptr), s1);  // wraps
    EXPECT_EQ(Player::GetPrevManifestInThisBase(s1.get(), nullptr), s2);
    // Without a starting record the next walk begins at the front of the list and finds s1, while
    // the previous walk begins at the back and finds s2.
    EXPECT_EQ(Player::GetNextManifestInThisBase(nullptr, nullptr), s1);
    EXPECT_EQ(Player::GetPrevManifestInThisBase(nullptr, nullptr), s2);
    EXPECT_EQ(Player::GetNumberOfManifestsInThisBaseForCargoExchange(), 2);

    // Once the town is the player's, its warehouse qualifies too. It is the last entry, so it
    // follows s2 and also comes before s1 when the previous walk wraps, and the count rises from 2
    // to 3.
    Player::AddTown(5);
    EXPECT_EQ(Player::GetNextManifestInThisBase(s2.get(), nullptr), warehouse);
    EXPECT_EQ(Player::GetPrevManifestInThisBase(s1.get(), nullptr), warehouse);
    EXPECT_EQ(Player::GetNumberOfManifestsInThisBaseForCargoExchange(), 3);
    // m2 is skipped: the ship on the other side of an exchange.
    EXPECT_EQ(Player::GetNextManifestInThisBase(s1.get(), s2.get()), warehouse);

    // A single qualifying record: both walks come back to it.
    Player::RemoveTown(5);
    EXPECT_EQ(Player::GetNextManifestInThisBase(s1.get(), s2.get()), s1);
    EXPECT_EQ(Player::GetPrevManifestInThisBase(s1.get(), s2.get()), s1);

    // Nothing to find.
    PlayerWrite(Player::area) = 9;
    // The capture starts after the successful walks. Each failed walk returns null and reports one
    // error, and the comparison below also fixes their order.
    LogCapture log;
    EXPECT_EQ(Player::GetNextManifestInThisBase(nullptr, nullptr), nullptr);
    EXPECT_EQ(Player::GetPrevManifestInThisBase(nullptr, nullptr), nullptr);
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Player next manifest not found", "Player prev manifest not found"}));
    (void)away;
    (void)shop;
}

TEST_F(PlayerFleetTest, SpawnedShipsAreNoneWithoutShipsAtSeaAndEmptyWithoutRecords) {
    auto a = Record(0);
    auto b = Record(0);
    // The result tells two cases apart: records exist but none has a ship, which gives no value,
    // and there is no record list, which gives an empty vector.
    auto spawned = Player::GetSpawnedShips();
    EXPECT_FALSE(spawned.has_value());
    PlayerWrite(Player::manifest).reset();
    spawned = Player::GetSpawnedShips();
    ASSERT_TRUE(spawned.has_value());
    EXPECT_TRUE(spawned->empty());

    PlayerWrite(Player::manifest) = Player::ManifestList{a, b};
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    // One man below the minimum makes a fail the crew condition while b passes it. The calls below
    // show the two arguments: the first true leaves out ships of another party, the second true
    // accepts ships short of crew.
    a->crew = ShipData::GetMinCrew(a->typeID) - 1;
    spawned = Player::GetSpawnedShips(true, false);
    EXPECT_EQ(spawned, (std::vector<Ship*>{b->ship.get()}));
    EXPECT_EQ(Player::GetSpawnedShips(true, true), (std::vector<Ship*>{a->ship.get(), b->ship.get()}));
    // Party 3 takes b out of the player's party. With (true, false), a then fails on crew and b on
    // party, and a filter that leaves nothing gives no value, not an empty vector.
    Ship::SetParty(b->ship.get(), 3);
    EXPECT_EQ(Player::GetSpawnedShips(true, true), (std::vector<Ship*>{a->ship.get()}));
    EXPECT_EQ(Player::GetSpawnedShips(false, true), (std::vector<Ship*>{a->ship.get(), b->ship.get()}));
    EXPECT_FALSE(Player::GetSpawnedShips(true, false).has_value());
}

TEST_F(PlayerFleetTest, ClearingCargoTakesFromHoldsInListOrder) {
    PlayerWrite(Player::area) = 2;
    auto a = Record(2);
    auto elsewhere = Record(3);
    auto b = Record(2);
    auto store = Building(0, 2);
    a->hold->SetHold(7, 5);
    b->hold->SetHold(7, 5);
    elsewhere->hold->SetHold(7, 50);
    store->hold->SetHold(7, 1);
    // The count covers the player's area and includes the warehouse: 5 + 5 + 1 = 11. The 50 in
    // area 3 stay out.
    EXPECT_EQ(Player::CountCargoInAllShips(7), 11);
    // The first argument is the cargo and the second the amount. Seven units are taken as 5 from a
    // and 2 from b, which keeps 3, and the warehouse at the end of the list is not reached.
    EXPECT_EQ(Player::ClearCargoInAllShips(7, 7), 7);
    EXPECT_EQ(a->hold->GetCount(7), 0);
    EXPECT_EQ(b->hold->GetCount(7), 3);
    EXPECT_EQ(store->hold->GetCount(7), 1);
    // Asking for more than there is takes what is left, 3 + 1, and the return value is the amount
    // taken, not the amount asked for.
    EXPECT_EQ(Player::ClearCargoInAllShips(7, 100), 4);
    EXPECT_EQ(elsewhere->hold->GetCount(7), 50);

    b->hold->SetHold(7, 6);
    // Without an amount the whole stock of the area goes.
    EXPECT_EQ(Player::ClearCargoInAllShips(7), 6);
    EXPECT_EQ(Player::CountCargoInAllShips(7), 0);
}

TEST_F(PlayerFleetTest, BuildingQueriesOfATown) {
    PlayerWrite(Player::area) = 4;
    // Two forts of different levels in one area separate the two lookups below: GetFortLevel stops
    // at the first record and gives 1, whereas the table of buildings ends up with the later one.
    auto fortOld = Building(12, 4);
    auto fort = Building(12, 4);
    fortOld->b_level = 1;
    fort->b_level = 3;
    Building(13, 6)->b_level = 2;
    Building(7, 4);
    Building(1, 6);
    Building(2, 6);
    Record(4);

    EXPECT_EQ(Player::GetFortLevel(), 1);  // the first fort of the area
    // Without an argument the player's area 4 is searched, which has no lighthouse, and 0 stands
    // for none. The one of level 2 is found when area 6 is named.
    EXPECT_EQ(Player::GetLighthouseLevel(), 0);
    EXPECT_EQ(Player::GetLighthouseLevel(6), 2);
    EXPECT_TRUE(Player::IsShopInThisBase());
    EXPECT_EQ(Player::GetShipyardManifestInThisBase(), nullptr);
    auto all = Player::GetBuildingsInThisBase();
    // The table has 16 places indexed by building type, with null where the area has no such
    // building. Type 1 exists in area 6 alone, so its place stays null here.
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all[12], fort);  // a later record of a type replaces an earlier one
    EXPECT_NE(all[7], nullptr);
    EXPECT_EQ(all[1], nullptr);
    // Areas 4 and 6 hold three buildings each. The ship record in area 4 is not counted here, but
    // it is in the two counts below, which give 4.
    EXPECT_EQ(Player::GetMaxHousesCountInBase(), 3);
    EXPECT_EQ(Player::GetNumberOfManifestsInThisArea(), 4);
    EXPECT_EQ(Player::GetNumberOfManifestsForShop(), 4);

    // Without a record list the table has no places at all, so a caller has to check its size
    // before using a building type as an index.
    PlayerWrite(Player::manifest).reset();
    EXPECT_TRUE(Player::GetBuildingsInThisBase().empty());
    EXPECT_EQ(Player::GetMaxHousesCountInBase(), 0);
}

TEST_F(PlayerFleetTest, CountsOverShipsTownsAndLocations) {
    PlayerWrite(Player::mapPos) = Vector3(0.5f, 0.5f, 0);
    AddLocation(1, true, 2);
    AddLocation(2, false, 2);
    AddLocation(3, true, 4);
    // The far map position keeps this ship out of the counts that go by nearness, and its location
    // 2 is not a town, so it is missing from the count of ships in towns as well.
    auto inTown = Record(1);
    inTown->mapPos = Player::mapPos;
    auto atSea = Record(2);
    atSea->mapPos = Vector3(9, 9, 0);
    auto cutter = Record(3, 201);
    cutter->mapPos = Player::mapPos;
    Building(0, 1);

    EXPECT_EQ(Player::TotalShipsCount(), 3);
    EXPECT_EQ(Player::ShipsInTownsCount(), 2);
    EXPECT_EQ(Player::GetNumberOfShipsInArea(1), 1);
    // Type 201 is the one cutter. The two records made without a type count as sloops, and the
    // building in area 1 is in neither figure.
    EXPECT_EQ(Player::CountShipOfType(static_cast<int>(eShipType::cutter)), 1);
    EXPECT_EQ(Player::CountShipOfType(static_cast<int>(eShipType::sloop)), 2);
    EXPECT_EQ(Player::GetShipsManifestsInArea(3), (Player::ManifestList{cutter}));
    EXPECT_EQ(Player::GetNumberOfShipsNear(), 2);
    EXPECT_EQ(Player::GetShipsManifestsAvailableForMultiplayer(), (Player::ManifestList{inTown, cutter}));
    EXPECT_EQ(Player::FindManifestByUID(cutter->uid), cutter);
    EXPECT_EQ(Player::FindManifestByUID(-5), nullptr);

    Player::AddTown(1);
    Player::AddTown(3);
    // AddTown hands a location to the player's party 0, so this count cannot go by the current
    // party; town 1 still counts for party 2, from which it was taken.
    EXPECT_EQ(Player::CountConqueredTownsOfParty(2), 1);
    EXPECT_TRUE(Player::IsPlayerTown(3));
    PlayerWrite(Player::area) = 1;
    EXPECT_TRUE(Player::IsInPlayerTown());
    Player::UncoverLocation(2);
    Player::UncoverLocation(3);
    // Location 1 also began with party 2 but was conquered without being uncovered, so location 2
    // alone is counted. Location 3 is the player's by now and still counts for party 4.
    EXPECT_EQ(Player::CountKnownLocationsOfParty(2), 1);
    EXPECT_EQ(Player::CountKnownLocationsOfParty(4), 1);
}

}  // namespace
