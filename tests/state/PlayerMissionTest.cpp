// Tests of the fleet's start in an area: harbour and open-sea placement, the ship that
// was active at the last save, the side-quest giver's free place, the flag rules, fleets
// without waiting records, ships joining later, origin shifts and anchoring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "quests/SideQuestsManager.h"
#include "state/TimeManager.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

using PlayerMissionTest = FleetFixture;

// The fixture enters each record in the player's list as it is made, so the returned order is the
// list order, and out[i] is the i-th candidate for a place in the tests below.
std::vector<std::shared_ptr<Manifest>> Records(int n, int area) {
    std::vector<std::shared_ptr<Manifest>> out;
    for (int i = 0; i < n; ++i) out.push_back(FleetFixture::Record(area));
    return out;
}

TEST_F(PlayerMissionTest, HarbourPlacesShipsThirtyApartWithSmallXShifts) {
    PlayerWrite(Player::area) = 5;
    // The area and its location have to be in place before StartMission2, which takes the harbour
    // start and the flag 3 from them.
    AddLocation(5, true, 3);
    auto recs = Records(3, 5);
    Player::StartMission2();
    for (size_t i = 0; i < recs.size(); ++i) {
        ASSERT_TRUE(recs[i]->ship) << i;
        Vector3 p = Pos(recs[i]);
        // The harbour begins at z 600 and adds 30 per ship, so the three ships lie at 600, 630 and
        // 660. The x shift is random, hence a range of -20 to 19 in place of a fixed value.
        EXPECT_FLOAT_EQ(p.z, 600.0f + 30.0f * float(i)) << i;
        EXPECT_GE(p.x, -20.0f);
        EXPECT_LT(p.x, 20.0f);
        EXPECT_EQ(p.x, std::floor(p.x));  // an integer shift
        float yaw = recs[i]->ship->transform()->localEulerAngles().y;
        // The lower bound is a little under 70 because the angle is read back from the rotation
        // and may come out slightly smaller than the one that was set.
        EXPECT_GE(yaw, 69.99f);
        EXPECT_LT(yaw, 110.0f);
        // The town's flag on a ship of the player's party.
        EXPECT_EQ(recs[i]->flag, 3);
        EXPECT_EQ(recs[i]->ship->party, 0);
        EXPECT_EQ(recs[i]->area, 5);
    }
    EXPECT_EQ(Player::currSpawnShipsStartPos, Vector3(0, 0, 600));
}

// Ships fill a column of six, 50 apart in z, before the next column starts 90 further in x. For
// index 7, 7 / 6 = 1 gives x 90 and 7 % 6 = 1 gives z 50.
TEST_F(PlayerMissionTest, OpenSeaSetsOutColumnsOfSix) {
    auto recs = Records(8, 0);
    Player::StartMission2();
    const std::vector<Vector3> expected = {{0, 0, 0},  {0, 0, 50},  {0, 0, 100}, {0, 0, 150},
                                           {0, 0, 200}, {0, 0, 250}, {90, 0, 0},  {90, 0, 50}};
    for (size_t i = 0; i < recs.size(); ++i) {
        ASSERT_TRUE(recs[i]->ship) << i;
        EXPECT_EQ(Pos(recs[i]), expected[i]) << i;  // no x shift away from a harbour
    }
}

TEST_F(PlayerMissionTest, TheLastActiveShipTakesTheStartPointAndTheOthersBeginAtTheSecondPlace) {
    auto recs = Records(3, 0);
    // The uid has to be set before the spawn. The middle record is chosen so that its place
    // differs from its list order: it takes z 0, and records 0 and 2 follow at 50 and 100.
    ShipControl::lastSelectedShipUID = recs[1]->uid;
    Player::SpawnShips(Vector3(100, 0, 0), false, -1);
    EXPECT_EQ(Pos(recs[1]), Vector3(100, 0, 0));
    EXPECT_EQ(Pos(recs[0]), Vector3(100, 0, 50));
    EXPECT_EQ(Pos(recs[2]), Vector3(100, 0, 100));

    // In a harbour: the chosen ship moves only by its x shift, the others from z 30.
    Player::ResetForTests();
    ShipsManager::ResetForTests();
    PlayerWrite(Player::manifest) = Player::ManifestList{};
    recs = Records(3, 0);
    ShipControl::lastSelectedShipUID = recs[2]->uid;
    Player::SpawnShips(Vector3(0, 0, 0), true, -1);
    EXPECT_FLOAT_EQ(Pos(recs[2]).z, 0);
    EXPECT_FLOAT_EQ(Pos(recs[0]).z, 30);
    EXPECT_FLOAT_EQ(Pos(recs[1]).z, 60);
}

TEST_F(PlayerMissionTest, AGiversBaseKeepsTheSecondPlaceFree) {
    PlayerWrite(Player::area) = 7;
    // With a quest giver based here the place at 630 is left out, so the second and third ships
    // move up to 660 and 690.
    AddLocation(7, true)->sideQuestsGiverBase = true;
    auto recs = Records(3, 7);
    Player::StartMission2();
    EXPECT_FLOAT_EQ(Pos(recs[0]).z, 600);
    EXPECT_FLOAT_EQ(Pos(recs[1]).z, 660);
    EXPECT_FLOAT_EQ(Pos(recs[2]).z, 690);
}

TEST_F(PlayerMissionTest, SomeTownsLeaveTheFleetsFlagsAlone) {
    // The merchants' party is a variable, not a fixed number. Setting it to 9 makes the row for
    // party 9 one of those that leave the flag alone, next to 13, 15 and -1. Party 4 is the
    // ordinary case, where the flag changes.
    SideQuestsManager::merchantTownParty = static_cast<eParty>(9);
    struct Case {
        int townParty;
        int expectedFlag;
    };
    for (Case c : {Case{13, 22}, Case{15, 22}, Case{9, 22}, Case{4, 4}, Case{-1, 22}}) {
        // The list is emptied for each row so that the record of the row before is not set out
        // again.
        PlayerWrite(Player::manifest) = Player::ManifestList{};
        auto m = Record(0);
        m->flag = 22;
        Player::SpawnShips(Vector3(0, 0, 0), true, c.townParty);
        ASSERT_TRUE(m->ship) << c.townParty;
        EXPECT_EQ(m->flag, c.expectedFlag) << c.townParty;
        // Whatever becomes of the flag, the ship itself belongs to party 0, the player's.
        EXPECT_EQ(m->ship->party, 0);
    }
}

TEST_F(PlayerMissionTest, TheAreasFleetMarkerIsTheStartPoint) {
    // The marker is found by its object name, so it has to exist before StartMission2. Its
    // position replaces the usual start: the ships lie 30 apart from z -300, and x varies by up to
    // 20 around 40.
    GameObject::Create("PLAYER_FLEET")->transform()->SetPosition(Vector3(40, 0, -300));
    auto recs = Records(2, 0);
    Player::StartMission2();
    // Open sea with a marker sets out as in a harbour, with the fleets' own flags.
    EXPECT_FLOAT_EQ(Pos(recs[0]).z, -300);
    EXPECT_FLOAT_EQ(Pos(recs[1]).z, -270);
    EXPECT_GE(Pos(recs[1]).x, 20.0f);
    EXPECT_LT(Pos(recs[1]).x, 60.0f);
}

TEST_F(PlayerMissionTest, AFleetWithoutWaitingShipsBringsItsFirstShipOrGetsANewOne) {
    PlayerWrite(Player::area) = 4;
    PlayerWrite(Player::mapPos) = Vector3(1, 2, 0);
    // The building in the player's area is no ship, so it does not count as a waiting record, and
    // the fleet still has to be brought from elsewhere.
    Building(0, 4);
    auto elsewhere = Record(9);
    auto second = Record(9);
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    // The first ship record is moved here, with the player's area and map position written into it
    // before the test reads them. The second stays in area 9 without a ship.
    EXPECT_EQ(elsewhere->area, 4);
    EXPECT_EQ(elsewhere->mapPos, Vector3(1, 2, 0));
    EXPECT_TRUE(elsewhere->ship);
    EXPECT_FALSE(second->ship);

    PlayerWrite(Player::manifest) = Player::ManifestList{};
    Building(0, 4);
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    // With no ship record left to bring, a new one of type 861 is appended behind the building,
    // which makes two records.
    ASSERT_EQ(Player::manifest->size(), 2u);
    const auto& made = Player::manifest->back();
    EXPECT_EQ(made->typeID, 861);
    EXPECT_TRUE(made->ship);
}

TEST_F(PlayerMissionTest, StartMission2ReportsRecordsOutsideAnyAreaAndPicksAShipBookPoint) {
    PlayerWrite(Player::area) = 2;
    AddLocation(2, false);
    Record(2);
    // This record causes the one expected error; the record in area 2 starts normally beside it.
    Record(-1);
    GameObject* book1 = GameObject::Create("Book1");
    // The ship-book points are found by tag, not by name. Their height of 7 is there to show that
    // the chosen point is brought down to y 0.
    book1->SetTag("Start_ShipBook");
    book1->transform()->SetPosition(Vector3(500, 7, 0));
    GameObject* book2 = GameObject::Create("Book2");
    book2->SetTag("Start_ShipBook");
    book2->transform()->SetPosition(Vector3(-500, 7, 0));
    LogCapture log;
    Player::StartMission2();
    EXPECT_EQ(std::count(log.errors.begin(), log.errors.end(), "ship in area -1"), 1);
    EXPECT_FALSE(book1->activeSelf());
    EXPECT_FALSE(book2->activeSelf());
    Vector3 b = Player::currSpawnShipBookPos;
    // Either point may be picked, so both are accepted. Both marker objects are switched off, the
    // one that was not picked as well.
    EXPECT_TRUE(b == Vector3(500, 0, 0) || b == Vector3(-500, 0, 0));

    PlayerWrite(Player::manifest).reset();
    LogCapture log2;
    Player::StartMission2();
    EXPECT_EQ(std::count(log2.errors.begin(), log2.errors.end(), "No manifest in start mission"), 1);
    // A start without a record list reports its error and also sets the ship-book point to the
    // origin, so the point of the start before is not kept.
    EXPECT_EQ(Player::currSpawnShipBookPos, Vector3(0, 0, 0));
}

TEST_F(PlayerMissionTest, ANewShipTakesTheFirstFreeCandidate) {
    auto a = Record(0);
    auto b = Record(0);
    Player::SpawnShips(Vector3(0, 0, 0), true, -1);  // z 0 and 30 with x shifts
    // Fixed positions replace the random x shifts of the harbour start, so that the distances
    // below can be worked out exactly.
    a->ship->transform()->SetPosition(Vector3(0, 0, 0));
    b->ship->transform()->SetPosition(Vector3(0, 0, 65));
    // The controls get a alone. The ship b still blocks places, because the search looks at ships
    // outside the controls too.
    ShipControl* c = Controls({a->ship.get()});
    // Candidates start at the controls' count (one ship): z 30 lies 30 from a and 35 from
    // b, so it is free.
    auto n1 = Record(0);
    Player::SpawnNewShip(n1, false);
    EXPECT_EQ(Pos(n1), Vector3(0, 0, 30));
    EXPECT_EQ(c->ship.get(), n1->ship.get());
    EXPECT_EQ(n1->ship->party, Player::party);
    // Now z 60 lies 5 from b: the next free one is z 90.
    auto n2 = Record(0);
    // The controls now hold a and n1, so the candidates start at index 2, which is z 60. That is
    // taken, and z 90 lies 25 from b, which is far enough. The third argument, false, leaves the
    // selection with n1.
    Player::SpawnNewShip(n2, false, false);
    EXPECT_EQ(Pos(n2), Vector3(0, 0, 90));
    EXPECT_EQ(c->ship.get(), n1->ship.get());  // not selected
    ASSERT_TRUE(c->ships);
    // The three are a, n1 and n2. A ship joins the controls even when it is not selected, while b
    // was never given to them.
    EXPECT_EQ(c->ships->size(), 3u);
}

TEST_F(PlayerMissionTest, AShipBookShipTakesTheFirstCandidateAndOtherShipsStayHiddenInBookMode) {
    auto a = Record(0);
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    ShipControl* c = Controls({a->ship.get()});
    PlayerWrite(Player::currSpawnShipBookPos) = Vector3(0, 0, 0);
    auto book = Record(0);
    book->isShipBook = true;
    // The mode is set directly, without OnSetShipBookMode, so a is not hidden and no former ship
    // is noted before the calls below.
    PlayerWrite(Player::shipBookMode) = true;
    Player::SpawnNewShip(book, true);
    EXPECT_EQ(Pos(book), Vector3(0, 0, 30));  // the first candidate after one controlled ship
    EXPECT_EQ(c->ship.get(), book->ship.get());

    auto joined = Record(0);
    // An ordinary ship that arrives during the preview stays hidden and does not take the
    // selection from the book ship. It is noted instead as the ship to return to when the mode
    // ends.
    Player::SpawnNewShip(joined, false);
    EXPECT_FALSE(joined->ship->gameObject()->activeSelf());
    EXPECT_EQ(Player::shipBeforeBookMode, joined->ship.get());
    EXPECT_EQ(c->ship.get(), book->ship.get());
}

TEST_F(PlayerMissionTest, AnchoredNewShipsFaceTheHarbour) {
    PlayerWrite(Player::anchored) = true;
    auto m = Record(0);
    Player::SpawnNewShip(m, false);
    ASSERT_TRUE(m->ship);
    // Adding 360 before the remainder lets an angle of -90 count as 270: -90 + 360 = 270, and 270
    // + 360 = 630 also leaves 270.
    EXPECT_NEAR(std::fmod(m->ship->transform()->localEulerAngles().y + 360.0f, 360.0f), 270.0f, 0.01f);
}

TEST_F(PlayerMissionTest, OriginShiftsMoveTheSpawnPointsAndTheHiddenShips) {
    auto a = Record(0);
    auto b = Record(0);
    Player::SpawnShips(Vector3(10, 0, 10), false, -1);
    PlayerWrite(Player::currSpawnShipBookPos) = Vector3(1, 0, 1);
    // The offset is added to both stored points: (10, 0, 10) becomes (0, 0, 15) and (1, 0, 1)
    // becomes (-9, 0, 6). These are plain values without a scene object, so nothing else would
    // move them.
    Player::OnOffsetPositions(Vector3(-10, 0, 5));
    EXPECT_EQ(Player::currSpawnShipsStartPos, Vector3(0, 0, 15));
    EXPECT_EQ(Player::currSpawnShipBookPos, Vector3(-9, 0, 6));
    EXPECT_EQ(Pos(a), Vector3(10, 0, 10));  // outside book mode the ships shift with the world

    PlayerWrite(Player::shipBookMode) = true;
    // In book mode it is the inactive ship that this call moves: b goes from (10, 0, 60) to (0, 0,
    // 60). The active ship a stays where it is, or it would be shifted twice.
    b->ship->gameObject()->SetActive(false);
    Player::OnOffsetPositions(Vector3(-10, 0, 0));
    EXPECT_EQ(Pos(a), Vector3(10, 0, 10));
    EXPECT_EQ(Pos(b), Vector3(0, 0, 60));
}

TEST_F(PlayerMissionTest, AnchoringStopsTheFleetAndSavesAndWeighingAnchorSavesAgain) {
    auto a = Record(0);
    auto b = Record(0);
    Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    ShipControl* c = Controls({a->ship.get(), b->ship.get()});
    c->index = 0;
    c->ActivateShip();
    // Modes, sails, time scale and counter all start away from the values expected after
    // anchoring, so each check below shows a change made by Anchor.
    a->ship->mode = eShipMode::guns;
    b->ship->mode = eShipMode::cargo;
    a->ship->sailState = eSailState::full;
    GameObject::Create("SpeedButton")->AddComponent<TimeManager>();
    Time::SetTimeScale(3);
    PlayerWrite(Player::changesCounter) = 4;

    Player::Anchor();
    EXPECT_TRUE(Player::anchored);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(a->ship->mode, eShipMode::sail);
    EXPECT_EQ(b->ship->mode, eShipMode::sail);
    EXPECT_EQ(a->ship->sailState, eSailState::none);
    ASSERT_TRUE(Player::HaveGameSave());
    // The state in memory is wiped first, so the anchored flag and the counter read below can come
    // from the save alone. The saved 5 shows that the counter rises from 4 before the save is
    // written.
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(Player::LoadGameSave()));
    EXPECT_TRUE(Player::anchored);
    EXPECT_EQ(Player::changesCounter, 5);

    // Loading has replaced the record list, so the records whose ships are still in the scene are
    // put back before the anchor is weighed.
    PlayerWrite(Player::manifest) = Player::ManifestList{a, b};
    Player::UnAnchor();
    EXPECT_FALSE(Player::anchored);
    Player::ResetForTests();
    ASSERT_TRUE(Player::LoadFromString(Player::LoadGameSave()));
    EXPECT_FALSE(Player::anchored);
    EXPECT_EQ(Player::changesCounter, 6);
}

// With no record list there is no fleet to set going, and the counter staying at 2 shows that this
// path does not go through the step that raises it.
TEST_F(PlayerMissionTest, WeighingAnchorWithoutRecordsOnlyClearsTheFlag) {
    PlayerWrite(Player::anchored) = true;
    PlayerWrite(Player::manifest).reset();
    PlayerWrite(Player::changesCounter) = 2;
    Player::UnAnchor();
    EXPECT_FALSE(Player::anchored);
    EXPECT_EQ(Player::changesCounter, 2);
}

TEST_F(PlayerMissionTest, LocationSizeFallsBackToCapital) {
    PlayerWrite(Player::area) = 3;
    // No location is registered for area 3 yet, and the answer is then 4. The location's own size
    // of 1 counts as soon as it exists.
    EXPECT_EQ(Player::GetLocSize(), 4);
    AddLocation(3, true)->size = 1;
    EXPECT_EQ(Player::GetLocSize(), 1);
}

TEST_F(PlayerMissionTest, StartMission1ClearsTheMissionCounters) {
    // Both counters start away from zero so that the reset can be seen.
    PlayerWrite(Player::missionDamage) = 40;
    PlayerWrite(Player::captureExp) = 9;
    Player::StartMission1();
    EXPECT_EQ(Player::missionDamage, 0);
    EXPECT_EQ(Player::captureExp, 0);
}

TEST_F(PlayerMissionTest, ATownBuiltAroundThePlayerSetsOutOnlyItsOwnRecords) {
    PlayerWrite(Player::area) = 12;
    PlayerWrite(Player::mapPos) = Vector3(3, 4, 0);
    Location* loc = AddLocation(12, true, 13);  // no flag filter here, not even for 13
    GameObject* town = loc->gameObject();
    // The town does not lie at the origin, so the harbour place is worked out from its position:
    // 100 + 600 gives z 700 for the first ship and 730 for the second.
    town->transform()->SetPosition(Vector3(50, 0, 100));
    auto here = Records(2, 12);
    auto other = Record(11);
    // The controls begin empty, so the two ships counted at the end were added by the call under
    // test.
    ShipControl* c = Controls({});
    Player::SpawnShipsInOpenWorldCreatedTown(loc, town);
    EXPECT_FLOAT_EQ(Pos(here[0]).z, 700);
    EXPECT_FLOAT_EQ(Pos(here[1]).z, 730);
    EXPECT_EQ(here[0]->flag, 13);
    EXPECT_EQ(here[1]->mapPos, Vector3(3, 4, 0));
    EXPECT_FALSE(other->ship);  // no record is brought here, and other areas wait
    ASSERT_TRUE(c->ships);
    EXPECT_EQ(c->ships->size(), 2u);
}

}  // namespace
