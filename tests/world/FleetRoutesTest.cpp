// Tests of the world-map fleets on the sea navigation graph: where fleets are created and
// what they carry, the quest fleets' checks, the interception plan of the map's click,
// and the markers the map shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlaceMarker.h"
#include "support/PlayerWrite.h"
#include "world/Fleet.h"
#include "world/Waynode.h"

namespace {

// Lays out small charts of towns and islands, links them by route nodes, and checks the fleets
// created, met and shown on them. In the routing tests the markers come first, then the links, and
// then Map::InitLocations, because fleet creation looks up places and nodes through the map.
// Created fleets go into the static registry of Fleet, which is reset around each test so that
// counts start from zero. Distances are given in miles and converted to map units, and the
// interception tests set the player's 5 miles an hour against the fleet's 3.
class FleetRoutesTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        Fleet::ResetForTests();
    }
    void TearDown() override {
        Fleet::ResetForTests();
        FleetFixture::TearDown();
    }
    // A place `milesEast` east of the map origin with a route node, registered with the
    // map (the markers are built first, then InitLocations registers places and nodes).
    static Waynode* Place(int area, float milesEast, bool town, int party = 2) {
        Location* l = PlaceMarker(area, Map::Miles2Map(milesEast), 0, town ? 1 : 0, party);
        l->originalParty = party;
        // The node starts without links. A test adds them afterwards, and each leads one way, from
        // the node that holds it to the one it names.
        return l->gameObject()->AddComponent<Waynode>();
    }
    static float MilesEast(const Vector3& p) { return Map::Map2Miles(p.x); }
};

// Both start and otherTown lead to the town, but they lie at 100 and 0 miles, so the fleet's
// position tells which of them was chosen.
TEST_F(FleetRoutesTest, AFleetHeadingToATownSetsOutFromItsStartNodeWithItsOwnersShips) {
    Waynode* town = Place(101, 300, true, 3);
    Waynode* start = Place(201, 100, false);
    Waynode* otherTown = Place(102, 0, true);
    otherTown->nodes = {town};  // a town leading to it is no start
    start->nodes = {town};
    Map::InitLocations();
    PlayerWrite(Player::day) = 13;  // 13 mod 5 + 2 = 5 warships

    Fleet* f = Fleet::CreateMilitaryFleetHeadingTo(101);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(MilesEast(f->mapPos), 100.0f, 0.01f);
    EXPECT_EQ(f->transform()->localPosition(), f->mapPos);
    EXPECT_EQ(f->destinationArea, 101);
    EXPECT_EQ(f->party, 3) << "the town's former owner";
    EXPECT_TRUE(f->military);
    EXPECT_EQ(f->arrivedDay, -1);
    EXPECT_GE(f->uid, 100000);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    ASSERT_EQ(f->ships.Count(), 5);
    for (size_t i = 0; i < 5; ++i) {
        // The types are drawn, so the test can only ask for an id above 0.
        EXPECT_GT((*f->ships.type)[i], 0);
        EXPECT_EQ((*f->ships.ai)[i], eAI::attack);
        EXPECT_EQ((*f->ships.party)[i], static_cast<eParty>(3));
    }
    EXPECT_EQ(Fleet::GetFleetByUID(f->uid), f);

    Fleet* c = Fleet::CreateCivilFleetHeadingTo(101);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->military);
    EXPECT_NE(c->uid, f->uid);
    EXPECT_GE(c->ships.Count(), 1);
    EXPECT_LE(c->ships.Count(), 2);
    EXPECT_EQ((*c->ships.ai)[0], eAI::cargo);
    EXPECT_EQ(Fleet::GetMilitaryCount(), 1);
}

// Each row must log exactly one error and create nothing. The capture is made anew per row, so the
// count is the row's own, and the ASSERT guards the access to errors[0].
TEST_F(FleetRoutesTest, CreationFailsWithItsReasonAndMakesNothing) {
    Waynode* town = Place(101, 300, true);
    Place(102, 0, true);  // a town no place leads to
    Waynode* island = Place(201, 100, false);
    Waynode* lonely = Place(202, 50, false);
    island->nodes = {town};
    Location* bare = PlaceMarker(103, 1, 1, 1, 2);  // a town without a node
    (void)bare;
    (void)lonely;
    Map::InitLocations();

    struct Row {
        const char* name;
        int dest;
        const char* log;
    } heading[] = {
        {"no place", 150, "No location: 150"},
        {"no node", 103, "No node for location: 103"},
        {"no start", 102, "No start node for location: 102"},
    };
    for (const Row& r : heading) {
        LogCapture log;
        EXPECT_EQ(Fleet::CreateMilitaryFleetHeadingTo(r.dest), nullptr) << r.name;
        ASSERT_EQ(log.errors.size(), 1u) << r.name;
        EXPECT_NE(log.errors[0].find(r.log), std::string::npos) << log.errors[0];
    }

    struct QuestRow {
        const char* name;
        int start, dest;
        const char* log;
    } quest[] = {
        {"no start place", 150, 101, "No start location: 150"},
        {"start without node", 103, 101, "No node for start location: 103"},
        {"no destination", 201, 150, "No destination location: 150"},
        {"destination without node", 201, 103, "No node for destination location: 103"},
        {"not linked", 202, 101, "destination location 101 isn't connected with start location 202"},
        {"links are one way", 101, 201, "destination location 201 isn't connected with start location 101"},
    };
    // CreateFleet returns a uid, so failure is -1 here, not null. In the last row both places have
    // nodes, but only the island holds the link, so sailing from 101 to 201 is refused.
    for (const QuestRow& r : quest) {
        LogCapture log;
        EXPECT_EQ(Fleet::CreateFleet(true, 4, r.start, r.dest, {254}), -1) << r.name;
        ASSERT_EQ(log.errors.size(), 1u) << r.name;
        EXPECT_NE(log.errors[0].find(r.log), std::string::npos) << log.errors[0];
    }
    EXPECT_EQ(Fleet::GetCount(), 0);
}

TEST_F(FleetRoutesTest, AQuestFleetSailsALinkOrStandsInItsStartTown) {
    Waynode* town = Place(101, 300, true);
    Waynode* island = Place(201, 100, false);
    island->nodes = {town};
    Map::InitLocations();
    PlayerWrite(Player::day) = 6;

    const int uid = Fleet::CreateFleet(false, 5, 201, 101, {300, -1});
    Fleet* f = Fleet::GetFleetByUID(uid);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->destinationArea, 101);
    EXPECT_EQ(f->party, 5);
    EXPECT_EQ(f->arrivedDay, -1);
    EXPECT_NEAR(MilesEast(f->mapPos), 100.0f, 0.01f);
    ASSERT_EQ(f->ships.Count(), 2);
    EXPECT_EQ((*f->ships.type)[0], 300);
    EXPECT_GT((*f->ships.type)[1], 0) << "a negative id is drawn";
    EXPECT_EQ((*f->ships.ai)[1], eAI::cargo);

    // Destination -1 means no voyage: the fleet stands in its start place, so destinationArea
    // becomes 101 and arrivedDay today's 6, which is what makes IsInTown true. The sailing fleet
    // above has -1 there instead.
    Fleet* standing = Fleet::GetFleetByUID(Fleet::CreateFleet(true, 5, 101, -1, {254}));
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->destinationArea, 101);
    EXPECT_EQ(standing->arrivedDay, 6);
    EXPECT_TRUE(standing->IsInTown());
    EXPECT_EQ((*standing->ships.ai)[0], eAI::attack);
}

TEST_F(FleetRoutesTest, AFreeUidIsDrawnAgainWhileALiveFleetHoldsIt) {
    Random::InitState(77);
    const int first = Fleet::GetFreeUID();
    EXPECT_GE(first, 100000);
    Fleet* holder = Fleet::CreateMarker(true);
    holder->uid = first;
    Fleet::Register(holder);
    // The same seed repeats the first draw. The registered holder has that number now, so the call
    // has to draw another one.
    Random::InitState(77);
    const int second = Fleet::GetFreeUID();
    EXPECT_NE(second, first);
    EXPECT_GE(second, 100000);
}

// The player at the origin; a fleet 100 miles east heading to a town further east.
class FleetInterceptTest : public FleetRoutesTest {
protected:
    // The fleet always stands at 100 miles, so the town's distance decides the outcome: 1000
    // leaves it 900 miles to sail, 110 only 10.
    Fleet* FleetTo(float townMiles) {
        Place(101, townMiles, true);
        Map::InitLocations();
        Fleet* f = Fleet::CreateMarker(false);
        f->destinationArea = 101;
        f->SetPos(Vector3(Map::Miles2Map(100), 0, 0));
        Fleet::Register(f);
        PlayerWrite(Player::mapPos) = Vector3(0, 0, 0);
        return f;
    }
};

TEST_F(FleetInterceptTest, TheMeetingPointIsWhereTheFleetIsAfterHalfThePlayersSail) {
    Fleet* f = FleetTo(1000);
    // 100 miles at 5 an hour, halved: 10 hours, in which the fleet sails 30 miles.
    const Vector3 p = f->FindInterceptPoint();
    EXPECT_NEAR(f->interceptTime, 10.0f, 1e-4f);
    EXPECT_NEAR(MilesEast(p), 130.0f, 0.01f);
    EXPECT_EQ(p.z, 0.0f);

    f->Click();
    EXPECT_EQ(Map::activeFleet.get(), f);
    // -1 marks a destination at sea, given by its position alone.
    EXPECT_EQ(Player::destinationArea, -1);
    EXPECT_NEAR(MilesEast(Player::destinationPos), 130.0f, 0.01f);
    // The voyage there (130 miles: 26 hours) moves the clicked fleet its planned 10 hours.
    Fleet::MoveFleets(Player::TripHours(130));
    // The plan is cut to whole hours: if rounding made it 9.9999, the fleet would sail 9 hours and
    // stop at 127 miles, hence the wide tolerance.
    EXPECT_NEAR(MilesEast(f->mapPos), 130.0f, 3.0f) << "at the meeting point, to within an hour";
    EXPECT_EQ(f->interceptTime, -1.0f);
}

TEST_F(FleetInterceptTest, AFleetThatArrivesFirstSendsThePlayerToItsTown) {
    Fleet* f = FleetTo(110);
    // 10 miles to go: 3 hours, before the 26 hours the player needs to meet it.
    f->Click();
    EXPECT_EQ(Player::destinationArea, 101);
    EXPECT_NEAR(MilesEast(Player::destinationPos), 110.0f, 0.01f);
    // No meeting is planned, and -1 lets the fleet sail the whole of the next trip.
    EXPECT_EQ(f->interceptTime, -1.0f);
}

TEST_F(FleetRoutesTest, WhetherANewFleetCouldBeMetDependsOnThePlayersDistanceToItsStart) {
    // Start 0 miles east, town 300 miles east: the fleet needs 100 hours.
    Waynode* town = Place(101, 300, true);
    Waynode* start = Place(201, 0, false);
    start->nodes = {town};
    Place(102, 50, true);  // no start node
    Map::InitLocations();
    // For a player d miles west of the start, the fleet is 0.3 d east of it after d / 10 hours,
    // and the player needs 1.3 d / 5 = 0.26 d hours to get there. Against the fleet's 100 hours
    // the limit lies near 385 miles, between the two western rows.
    struct Row {
        const char* name;
        float playerMilesEast;
        bool interceptable;
    } rows[] = {
        // At the start: met at once.
        {"at the start", 0, true},
        // 400 miles west: 40 hours, the fleet at 120 miles, 520 miles to sail: 104 > 100.
        {"too far west", -400, false},
        // 300 miles west: 30 hours, the fleet at 90 miles, 390 miles: 78 hours.
        {"far enough", -300, true},
    };
    for (const Row& r : rows) {
        PlayerWrite(Player::mapPos) = Vector3(Map::Miles2Map(r.playerMilesEast), 0, 0);
        EXPECT_EQ(Fleet::IsFleetDestinationInterceptableFromCurrentPlayerPosition(101), r.interceptable) << r.name;
    }
    EXPECT_FALSE(Fleet::IsFleetDestinationInterceptableFromCurrentPlayerPosition(102)) << "no start node";
    EXPECT_FALSE(Fleet::IsFleetDestinationInterceptableFromCurrentPlayerPosition(150)) << "no town";
}

TEST_F(FleetRoutesTest, TheMapShowsFleetsUnderWayOnItsChartAndHidesThemWhenItCloses) {
    GameObject* screen = GameObject::Create("Map_UI");
    // Kept inactive while the chart and the town are put under it, so that the map opens only at
    // the SetActive(true) below.
    screen->SetActive(false);
    screen->AddComponent<Map>();
    GameObject* chart = GameObject::Create("Chart");
    chart->transform()->SetParent(screen->transform(), false);
    Location* town = PlaceMarker(101, 3, 1, 1, 2);
    town->transform()->SetParent(chart->transform(), false);

    Fleet* sailing = Fleet::CreateMarker(true);
    sailing->uid = 1;
    sailing->SetPos(Vector3(1.5f, -2, 0));
    Fleet* inTown = Fleet::CreateMarker(true);
    inTown->uid = 2;
    // Day 0 is an arrival too; a fleet under way has -1.
    inTown->arrivedDay = 0;
    Fleet::Register(sailing);
    Fleet::Register(inTown);

    screen->SetActive(true);  // the map opens
    EXPECT_EQ(sailing->transform()->parent(), chart->transform());
    // Map positions are local to the chart, so moving the marker under it must leave the numbers
    // as they were.
    EXPECT_EQ(sailing->transform()->localPosition(), Vector3(1.5f, -2, 0));
    EXPECT_EQ(sailing->transform()->localScale(), Vector3(0.25f, 0.25f, 0.25f));
    EXPECT_TRUE(sailing->gameObject()->activeInHierarchy());
    EXPECT_FALSE(inTown->gameObject()->activeSelf()) << "a fleet in a town is not shown";

    screen->SetActive(false);  // it closes
    // The markers leave the chart when the map closes. Left under it, they would be destroyed
    // together with the screen below.
    EXPECT_EQ(sailing->transform()->parent(), nullptr);
    EXPECT_FALSE(sailing->gameObject()->activeSelf());
    Object::DestroyImmediate(screen);
    EXPECT_EQ(Fleet::GetCount(), 2) << "the markers outlive the map";
}

}  // namespace
