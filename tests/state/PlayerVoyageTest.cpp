// Tests of the voyages on the world map: where a voyage or a switch ends, which ships go
// along, how many hours pass, and the processing of passed time that follows (buildings,
// ships left at sea, price events, changes counter, save); also skipped days, the move of
// the player in open sea, crew wages and deserters.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "quests/SideQuestData.h"
#include "quests/SideQuestsManager.h"
#include "state/Cargo.h"
#include "state/Economy.h"
#include "state/GameDate.h"
#include "state/eCargo.h"
#include "support/FleetFixture.h"
#include "support/PlayerWrite.h"
#include "world/BData.h"
#include "world/Fleet.h"
#include "world/eBuilding.h"

namespace {

constexpr float mapUnitsPerMile = 1.0f / 55.3f;  // map units per mile without a map screen

// Lays out places in miles, puts ships to sea and starts voyages. The usual order is places first,
// then the ships, then Fleet, which takes over the ships spawned so far, and at last the voyage.
class PlayerVoyageTest : public FleetFixture {
protected:
    static Location* Place(int area, bool town, float xMiles, float yMiles = 0) {
        Location* l = AddLocation(area, town);
        l->transform()->SetLocalPosition(Vector3(xMiles * mapUnitsPerMile, yMiles * mapUnitsPerMile, 0));
        return l;
    }
    // A ship record of type 101 in the area with its ship at sea, in the player's
    // controls (so that the save writes).
    std::shared_ptr<Manifest> ShipAtSea(int area, eAI ai = eAI::follow) {
        auto m = Record(area);
        m->aiType = ai;
        // Each ship is placed 30 units further along than the one before (0, 30, 60), so that they
        // do not spawn on top of each other.
        m->SpawnShip(0, 0, 30.0f * float(ships_.size()), 0);
        EXPECT_TRUE(m->ship) << "the ship model spawns";
        ships_.push_back(m->ship.get());
        return m;
    }
    // This method hides the class of the same name, which is why the class is written ::Fleet in
    // this fixture and its tests. The index is set before ActivateShip, so that the wanted ship
    // becomes the active one.
    ShipControl* Fleet(int active = 0) {
        ShipControl* c = Controls(ships_);
        c->index = active;
        c->ActivateShip();
        return c;
    }
    // MapSailing takes no target of its own; the destination has to be set before it.
    static void SailTo(int area, const Vector3& pos) {
        Player::SetDestinationPos(area, pos);
        Player::MapSailing();
    }
    static ::Fleet* MilitaryFleetTo(int area, const Vector3& from) {
        ::Fleet* f = ::Fleet::CreateMarker(true);
        f->destinationArea = area;
        f->SetPos(from);
        ::Fleet::Register(f);
        return f;
    }

    // Plain pointers to ships that the records hold. Clear the list whenever the records are
    // dropped, or it points to ships that are gone.
    std::vector<Ship*> ships_;
};

TEST_F(PlayerVoyageTest, TripHoursAndWhatAVoyageOfThemChanges) {
    struct Case {
        float miles;
        int hours;
    };
    // The rows fit 5 miles an hour, rounded down to whole hours: 24 / 5 gives 4, 4 / 5 gives 0 and
    // 120 / 5 gives 24.
    for (const Case& c : {Case{24.9f, 4}, Case{4.9f, 0}, Case{120.0f, 24}}) {
        SCOPED_TRACE(c.miles);
        // The rows share one test and thus one SetUp, so the state is reset by hand for each of
        // them.
        Player::ResetForTests();
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        ::Fleet::ResetForTests();
        Map::ResetForTests();
        ships_.clear();
        Place(300, false, 1000);  // the fleet's destination, far away
        ShipAtSea(-1);
        Fleet();
        PlayerWrite(Player::mapPos) = Vector3(0, 0, 0);
        PlayerWrite(Player::day) = 2;
        PlayerWrite(Player::hour) = 13;
        PlayerWrite(Player::minute) = 20;
        PlayerWrite(Player::changesCounter) = 5;
        ::Fleet* f = MilitaryFleetTo(300, Vector3(0, 0, 0));
        // Removes any record, so that the one found afterwards must have been written by this
        // voyage.
        Player::DeleteGameSave(false);

        SailTo(-1, Vector3(c.miles * mapUnitsPerMile, 0, 0));

        EXPECT_EQ(Player::TripHours(int(c.miles)), c.hours);
        // For 4 hours: 2880 + 800 + 240 - 20 = 3900 minutes, which is day 2 at 17:00. With 0 hours
        // the 20 minutes stay.
        const int total = 2 * 24 * 60 + 13 * 60 + 20 + c.hours * 60 - (c.hours > 0 ? 20 : 0);
        EXPECT_EQ(Player::day * 24 * 60 + Player::hour * 60 + Player::minute, total)
            << "whole hours; an hour change starts at minute 0";
        EXPECT_NEAR(Map::Map2Miles(f->mapPos.x), 3.0f * float(c.hours), 0.01f) << "fleets sail 3 miles an hour";
        // Processing and the save run also when no hour passes.
        EXPECT_EQ(Player::changesCounter, c.hours > 0 ? 1 : 6);
        EXPECT_TRUE(Player::HaveGameSave());
        EXPECT_TRUE(Player::canShowAdsInCurrentTrip);
        EXPECT_EQ(Player::prevArea, 0);
    }
}

TEST_F(PlayerVoyageTest, ArrivalBesideAMissionMarkerButOnATownAndOpenSeaBeyondReach) {
    Place(12, true, 100);
    Place(250, false, 0, 100);
    PlayerWrite(Player::area) = 7;

    SailTo(12, Vector3(100 * mapUnitsPerMile, 0, 0));
    EXPECT_EQ(Player::area, 12);
    EXPECT_EQ(Player::prevArea, 7);
    EXPECT_FLOAT_EQ(Player::mapPos.x, 100 * mapUnitsPerMile);

    // A place that is no town puts the player beside its marker instead of on it. The shift of 0.2
    // map units is about 11 miles, still within the 25 miles that belong to the place.
    SailTo(250, Vector3(0, 100 * mapUnitsPerMile, 0));
    EXPECT_EQ(Player::area, 250);
    EXPECT_FLOAT_EQ(Player::mapPos.x, -0.2f) << "0.2 map units toward lower x";
    EXPECT_FLOAT_EQ(Player::mapPos.y, 100 * mapUnitsPerMile);

    // Exactly 25 miles from the nearest location is open sea; just inside is its area.
    SailTo(-1, Vector3(100 * mapUnitsPerMile, 25 * mapUnitsPerMile, 0));
    EXPECT_EQ(Player::area, -1);
    SailTo(-1, Vector3(100 * mapUnitsPerMile, 24.9f * mapUnitsPerMile, 0));
    EXPECT_EQ(Player::area, 12);
}

TEST_F(PlayerVoyageTest, ASideQuestEncounterEndsTheVoyageAtAFreeIslandBetween) {
    Place(101, true, 0);
    Location* to = Place(102, true, 100);
    Place(250, false, 50, 5);  // a free island near the middle of the way
    auto passenger = std::make_shared<SideQuestData>();
    passenger->giver = eSideQuestsGiver::Merchant;
    passenger->currentMissionType = eSideQuestMissionType::passengerTransport;
    passenger->currentMissionTarget2Location = 102;
    // Together with the target 102 this makes the voyage to that town part of a running mission,
    // which an encounter can interrupt.
    passenger->currentMissionProgressParam1 = 1;  // the passenger is aboard
    SideQuestsManager::questsData.push_back(passenger);
    ShipAtSea(101);
    Fleet();
    PlayerWrite(Player::area) = 101;
    PlayerWrite(Player::mapPos) = Vector3(0, 0, 0);
    // A seed whose first draw wins the 50 % chance.
    uint32_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        if (Random::Range(0, 100) <= 50) break;
    }
    // The search above has used up the first draw, so the generator is set to the same seed again
    // to let the voyage get the winning one.
    Random::InitState(seed);
    SailTo(102, to->Pos());
    EXPECT_EQ(Player::area, 250);
    EXPECT_EQ(Player::destinationArea, 250);
    EXPECT_TRUE(passenger->currentMissionWasBrakenByEncounter);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterArea, 250);
    EXPECT_EQ(SideQuestsManager::currentBreakingByEncounterGiver, eSideQuestsGiver::Merchant);

    // Each mission is interrupted once: the next voyage to the town arrives.
    PlayerWrite(Player::area) = 250;
    // The same winning seed once more: the voyage could be interrupted again, so arriving at 102
    // shows that the mark on the mission prevents it.
    Random::InitState(seed);
    SailTo(102, to->Pos());
    EXPECT_EQ(Player::area, 102);
    // The quest list is static and still holds the passenger, so it is emptied for the tests that
    // follow.
    SideQuestsManager::ResetForTests();
}

TEST_F(PlayerVoyageTest, WhoSailsAlong) {
    Place(12, true, 100);
    Place(20, true, 0, 300);
    // Town 20 has to be known, because a ship left behind remains in a known town and is taken
    // along from anywhere else.
    Player::UncoverLocation(20);
    auto active = ShipAtSea(0, eAI::stay);
    auto follower = ShipAtSea(0, eAI::attack);
    auto stayInOpenSea = ShipAtSea(-1, eAI::stay);
    auto stayInKnownTown = ShipAtSea(20, eAI::stay);
    // This record has no ship at sea and its area 30 is unknown; it still travels, although it is
    // set to stay.
    auto stayAtUnknownPlace = Record(30);
    stayAtUnknownPlace->aiType = eAI::stay;
    Fleet(0);
    const Vector3 knownTownPos = stayInKnownTown->mapPos;

    SailTo(12, Vector3(100 * mapUnitsPerMile, 0, 0));

    const Vector3 dest(100 * mapUnitsPerMile, 0, 0);
    // The order to stay is replaced by follow, so the active ship does not keep an order that
    // contradicts its voyage.
    EXPECT_EQ(active->aiType, eAI::follow) << "the active ship always travels";
    for (const auto& m : {active, follower, stayInOpenSea, stayAtUnknownPlace}) {
        EXPECT_EQ(m->area, 12);
        EXPECT_FLOAT_EQ(m->mapPos.x, dest.x);
    }
    EXPECT_EQ(stayInKnownTown->area, 20) << "a ship set to stay in a known town remains";
    EXPECT_FLOAT_EQ(stayInKnownTown->mapPos.x, knownTownPos.x);
}

TEST_F(PlayerVoyageTest, MissionDamageBecomesExperienceWhenTheVoyageBegins) {
    PlayerWrite(Player::missionDamage) = 30;
    const int before = Player::GetExperience();
    // Sails to where the player already is, so no hour passes, and the damage is still turned into
    // experience one to one. Setting it to 0 keeps the next voyage from paying it again.
    SailTo(-1, Vector3(0, 0, 0));
    EXPECT_EQ(Player::GetExperience(), before + 30);
    EXPECT_EQ(Player::missionDamage, 0);
}

TEST_F(PlayerVoyageTest, SkipDaysMovesTheClockAndTheFleetsByWholeDaysThenProcesses) {
    Place(300, false, 1000);
    ShipAtSea(0);
    Fleet();
    PlayerWrite(Player::day) = 0;
    PlayerWrite(Player::hour) = 13;
    PlayerWrite(Player::minute) = 40;
    ::Fleet* f = MilitaryFleetTo(300, Vector3(0, 0, 0));
    // A planned interception is cancelled by the skip: the time goes to -1 and the fleet sails the
    // full 72 hours, 216 miles, instead of 7.9.
    f->interceptTime = 7.9f;
    // A price event elsewhere that ends once more than 15 days have passed since its start.
    PlayerWrite(Player::area) = 5;
    auto e = std::make_shared<EconomyEvent>();
    e->type = eEconomyEvent::expensive;
    // At day 0 the event is 14 days old and still valid; after the skip it is 17 days old and
    // ends. Ageing the events before moving the clock would leave it in place.
    e->startDay = -14;
    e->area = 6;
    e->cargo = 4;
    Economy::AddEvent(e);
    Player::DeleteGameSave(false);

    Player::SkipDays(3);

    EXPECT_EQ(Player::day, 3);
    EXPECT_EQ(Player::hour, 13);
    EXPECT_EQ(Player::minute, 0);
    EXPECT_EQ(Player::prevArea, 5);
    EXPECT_EQ(GameDate::day, 22) << "the calendar follows: 19 March + 3";
    EXPECT_EQ(f->interceptTime, -1.0f);
    EXPECT_NEAR(Map::Map2Miles(f->mapPos.x), 3.0f * 72, 0.05f) << "a planned interception does not shorten it";
    EXPECT_FALSE(Economy::IsEventInArea(6)) << "price events age after the clock moved";
    EXPECT_EQ(Player::changesCounter, 1);
    EXPECT_TRUE(Player::HaveGameSave());
}

TEST_F(PlayerVoyageTest, SwitchToTownTakesTheNearestWithinFiveHundredMilesWithoutTime) {
    Place(12, true, 400);
    Place(250, false, 0, 450);
    auto elsewhere = ShipAtSea(20);
    Player::UncoverLocation(20);
    Fleet();
    PlayerWrite(Player::area) = 3;
    PlayerWrite(Player::hour) = 9;
    PlayerWrite(Player::minute) = 10;

    // The town is 400 miles from the start, yet the clock stays at 9:10: a switch moves the player
    // without a voyage.
    Player::SetDestinationPos(12, Vector3(400 * mapUnitsPerMile, 0, 0));
    Player::SwitchToTown();
    EXPECT_EQ(Player::area, 12);
    EXPECT_EQ(Player::prevArea, 3);
    EXPECT_EQ(Player::hour, 9);
    EXPECT_EQ(Player::minute, 10);
    EXPECT_EQ(elsewhere->area, 20) << "records keep their areas";
    EXPECT_TRUE(Player::canShowAdsInCurrentTrip);
    EXPECT_TRUE(Player::HaveGameSave());

    // A non-town exactly at the destination puts the player beside it; one merely near
    // does not.
    Player::SetDestinationPos(250, Vector3(0, 450 * mapUnitsPerMile, 0));
    Player::SwitchToTown();
    EXPECT_EQ(Player::area, 250);
    EXPECT_FLOAT_EQ(Player::mapPos.x, -0.2f);
    Player::SetDestinationPos(250, Vector3(1 * mapUnitsPerMile, 450 * mapUnitsPerMile, 0));
    Player::SwitchToTown();
    EXPECT_FLOAT_EQ(Player::mapPos.x, 1 * mapUnitsPerMile);

    // The nearest place is 1600 miles away, beyond the 500 mile reach, so the switch ends in open
    // sea.
    Player::SetDestinationPos(-1, Vector3(2000 * mapUnitsPerMile, 0, 0));
    Player::SwitchToTown();
    EXPECT_EQ(Player::area, -1);
}

TEST_F(PlayerVoyageTest, MoveInOpenSeaTakesAlongOnlyTheShipsAtTheOldPosition) {
    Place(12, true, 100);
    auto near = ShipAtSea(-1);
    auto far = ShipAtSea(-1);
    auto notAtSea = Record(-1);
    // Half the distance to the town away from the player, so this ship does not count as being in
    // his company, although its area is -1 as well.
    far->mapPos = Vector3(50 * mapUnitsPerMile, 0, 0);
    PlayerWrite(Player::mapPos) = Vector3(0, 0, 0);

    const Vector3 to(90 * mapUnitsPerMile, 0, 0);
    Player::MoveTo(to, false);
    // The new position is 10 miles from the town at 100, so the player and the ship beside him
    // take over area 12.
    EXPECT_EQ(Player::area, 12) << "within 25 miles of the town";
    EXPECT_FLOAT_EQ(near->mapPos.x, to.x);
    EXPECT_EQ(near->area, 12);
    EXPECT_FLOAT_EQ(far->mapPos.x, 50 * mapUnitsPerMile);
    EXPECT_EQ(notAtSea->area, -1);

    // The way back starts where the near ship now lies, so it is taken along again. The origin is
    // 100 miles from the town, which is open sea.
    Player::MoveTo(Vector3(0, 0, 0), true);
    EXPECT_EQ(Player::area, -1);
    EXPECT_EQ(near->area, -1);
}

TEST_F(PlayerVoyageTest, BuildingsOfThePlayersTownPayWhatTheGuildSold) {
    PlayerWrite(Player::area) = 5;
    Player::AddTown(5);
    PlayerWrite(Player::day) = 10;
    auto warehouse = Building(int(eBuilding::Warehouse), 5);
    warehouse->hold->SetHold(int(eCargo::wood), 100);
    warehouse->hold->SetMerchantAuto(int(eCargo::planks), true);
    auto mill = Building(int(eBuilding::Lumbermill), 5);
    mill->b_level = 1;
    // Last processed on day 8 and now day 10, so two days of production are due.
    mill->b_day = 8;
    Building(int(eBuilding::Shop), 5);
    auto guild = Building(int(eBuilding::MerchantGuild), 5);
    const int gold = Player::GetGold();

    Player::ProcessBuildings();

    // Two days of a level-1 lumbermill: 8 planks, sold by the guild at the town's price.
    const int sold = 8 * Cargo::SellPrice(int(eCargo::planks));
    // The guild's share is a percentage of the sale, rounded up to whole gold, and comes on top of
    // the sale itself.
    const int bonus = int(std::ceil(float(sold) * float(BData::Production(*guild)) / 100.0f));
    EXPECT_EQ(Player::GetGold(), gold + sold + bonus);
    EXPECT_EQ(Player::infoMerchantsAutoGold, sold + bonus);
    EXPECT_EQ(Player::infoMerchantsExtraAutoGold, bonus);
    EXPECT_EQ(Player::infoMerchantsAutoCargo[size_t(eCargo::planks)], 8);
    EXPECT_EQ(warehouse->hold->GetCount(int(eCargo::planks)), 0) << "sold goods are not stored";
    // The 8 planks used up 4 wood, two planks from each.
    EXPECT_EQ(warehouse->hold->GetCount(int(eCargo::wood)), 96);

    // Outside the player's own town nothing is processed.
    PlayerWrite(Player::day) = 12;
    PlayerWrite(Player::area) = 6;
    Player::ProcessBuildings();
    EXPECT_EQ(mill->b_day, 10);
}

TEST_F(PlayerVoyageTest, CrewWagesAndDeserters) {
    EXPECT_EQ(Player::GetCrewPayment(), 1) << "at least 1 without ships";
    const int minCrew = ShipData::GetMinCrew(101);
    auto a = Record(0);
    auto b = Record(0);
    // A building is in the same list as the ships but adds nothing to the wages, which come to one
    // gold for each man: (min + 3) + (min + 9).
    Building(int(eBuilding::Warehouse), 0);
    a->crew = minCrew + 3;
    b->crew = minCrew + 9;
    EXPECT_EQ(Player::GetCrewPayment(), 2 * minCrew + 12);

    bool sawOne = false;
    // The number of deserters is random, so many seeds are tried, and sawOne makes sure that the
    // special case of a single one really came up.
    for (int seed = 0; seed < 40; ++seed) {
        Random::InitState(seed);
        // Deserters changes the crews, so both are filled up again for each seed.
        a->crew = minCrew + 3;
        b->crew = minCrew + 9;
        const int reported = Player::Deserters();
        EXPECT_EQ(a->crew, minCrew + 3) << "three above the minimum never desert";
        const int left = minCrew + 9 - b->crew;
        EXPECT_GE(left, 0);
        // Half of the surplus of 9, rounded down, is 4, and fewer than that leave: 0 to 3. For a
        // surplus of 3 the half is 1, so nobody goes.
        EXPECT_LT(left, 4) << "fewer than half the surplus";
        // A single deserter is reported as 2, while the crew loses just one man. Other numbers are
        // reported as they are.
        EXPECT_EQ(reported, left == 1 ? 2 : left);
        sawOne |= left == 1;
    }
    EXPECT_TRUE(sawOne);
}

}  // namespace
