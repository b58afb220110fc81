// The price events: expiry outside the player's area, the full table, the first event of
// an area deciding the price, the save form and its damaged variants, and new events in
// the towns the economy may choose.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"
#include "support/PriceWorld.h"

namespace {

// Takes its arguments in the order of the save text: kind, start day, area, good. MakePriceEvent
// expects the start day last.
std::shared_ptr<EconomyEvent> Event(eEconomyEvent type, int startDay, int area, int cargo) {
    return MakePriceEvent(type, area, cargo, startDay);
}

// Counts filled slots, not the size of the list: an expired event leaves a null in its slot, and
// the list itself is absent until a first event is added.
int CountEvents() {
    int n = 0;
    if (Economy::events)
        for (const auto& e : *Economy::events) n += e ? 1 : 0;
    return n;
}

// The events are static state, so they are reset on both sides of a test. The fixed seed makes the
// drawn slots, towns and goods repeatable.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ResetPriceWorld();
        Random::InitState(7);
    }
};

TEST_F(EconomyTest, EventsEndFifteenDaysAfterTheirStartUnlessThePlayerIsInTheirTown) {
    struct Case {
        int playerArea;
        int day;
        bool stays;
    };
    const Case cases[] = {
        {5, 25, true},   // day 10 + 15 is not less than 25
        {5, 26, false},  // ... but less than 26
        {3, 26, true},   // the player is in the event's town
        {3, 400, true},
    };
    for (const Case& c : cases) {
        // Without this, an event that stayed in one row would still answer for area 3 in the next
        // and hide a wrong expiry.
        Economy::ClearAll();
        Economy::AddEvent(Event(eEconomyEvent::expensive, 10, 3, 7));
        PlayerWrite(Player::area) = c.playerArea;
        PlayerWrite(Player::day) = c.day;
        Economy::Process();
        EXPECT_EQ(Economy::IsEventInArea(3), c.stays) << "area " << c.playerArea << " day " << c.day;
    }
}

TEST_F(EconomyTest, ProcessEmptiesOnlyTheExpiredSlots) {
    Economy::AddEvent(Event(eEconomyEvent::cheap, 0, 1, 5));
    Economy::AddEvent(Event(eEconomyEvent::cheap, 20, 2, 6));
    // Area -1 matches neither event, so age alone decides on day 30: 0 + 15 = 15 is past, 20 + 15
    // = 35 is not.
    PlayerWrite(Player::area) = -1;
    PlayerWrite(Player::day) = 30;
    Economy::Process();
    ASSERT_TRUE(Economy::events.has_value());
    // The expired slot becomes null instead of being erased, so the second event keeps index 1.
    EXPECT_EQ((*Economy::events)[0], nullptr);
    ASSERT_NE((*Economy::events)[1], nullptr);
    EXPECT_EQ((*Economy::events)[1]->area, 2);
    // The freed slot is the first empty one again.
    Economy::AddEvent(Event(eEconomyEvent::expensive, 30, 9, 8));
    EXPECT_EQ((*Economy::events)[0]->area, 9);
}

// The originals fill all slots with areas 100 to 131, and the newcomers use areas from 900 up, so
// the two groups can be told apart by area.
TEST_F(EconomyTest, AThirtyThirdEventReplacesOneOfTheThirtyTwo) {
    for (int i = 0; i < Economy::maxEvents; ++i) Economy::AddEvent(Event(eEconomyEvent::cheap, 0, 100 + i, 5));
    std::set<int> replaced;
    for (int round = 0; round < 40; ++round) {
        Economy::AddEvent(Event(eEconomyEvent::expensive, 1, 900 + round, 6));
        EXPECT_EQ(CountEvents(), Economy::maxEvents);
        EXPECT_TRUE(Economy::IsEventInArea(900 + round));
        // Counts originals lost in this round; insert().second is false for one already noted. The
        // number may be 0, when the newcomer lands on a slot that an earlier newcomer took.
        int missingOriginals = 0;
        for (int i = 0; i < Economy::maxEvents; ++i) {
            if (!Economy::IsEventInArea(100 + i) && replaced.insert(100 + i).second) ++missingOriginals;
        }
        EXPECT_LE(missingOriginals, 1);
    }
    EXPECT_GT(replaced.size(), 1u) << "the replaced slot is drawn, not fixed";
}

// The events go into slots 0 to 3. For area 4 the search for an expensive good passes over the
// cheap event in slot 0, finds good 7 in slot 1 and never gets to good 11 in slot 2. 14 stands for
// no such good, as for a cheap one in area 5.
TEST_F(EconomyTest, TheLowerSlotDecidesThePriceOfAnArea) {
    EXPECT_EQ(Economy::GetExpensiveCargo(4), 14) << "no events at all";
    EXPECT_FALSE(Economy::IsEventInArea(4));
    Economy::AddEvent(Event(eEconomyEvent::cheap, 0, 4, 9));
    Economy::AddEvent(Event(eEconomyEvent::expensive, 0, 4, 7));
    Economy::AddEvent(Event(eEconomyEvent::expensive, 0, 4, 11));
    Economy::AddEvent(Event(eEconomyEvent::expensive, 0, 5, 12));
    EXPECT_EQ(Economy::GetExpensiveCargo(4), 7);
    EXPECT_EQ(Economy::GetCheapCargo(4), 9);
    EXPECT_EQ(Economy::GetCheapCargo(5), 14);
    EXPECT_EQ(Economy::GetExpensiveCargo(6), 14);
    EXPECT_TRUE(Economy::IsEventInArea(5));
    Economy::ClearAll();
    EXPECT_FALSE(Economy::events.has_value());
}

// The text is the count, then kind, start day, area and good for each event: 1,10,3,7 is an
// expensive event from day 10 in area 3 for good 7. The emptied slot 1 is neither written nor
// counted, so the count is 2. With no events the text is 0.
TEST_F(EconomyTest, SaveFormListsTheEventsInSlotOrder) {
    EXPECT_EQ(Economy::GetSaveString(), "0");
    Economy::AddEvent(Event(eEconomyEvent::expensive, 10, 3, 7));
    Economy::AddEvent(Event(eEconomyEvent::cheap, 12, 150, 13));
    Economy::AddEvent(Event(eEconomyEvent::cheap, 0, 8, 4));
    (*Economy::events)[1].reset();
    const std::string saved = Economy::GetSaveString();
    EXPECT_EQ(saved, "2,1,10,3,7,2,0,8,4");
    Economy::LoadFromString(saved);
    EXPECT_EQ(Economy::GetSaveString(), saved);
    EXPECT_EQ(Economy::GetExpensiveCargo(3), 7);
}

TEST_F(EconomyTest, LoadingReadsWhatADamagedTextHolds) {
    struct Case {
        const char* text;
        const char* loaded;
    };
    // Two kinds of damage are treated differently. A missing or unreadable number ends the reading
    // and keeps the complete events before it. A complete event with an unknown kind or good is
    // left out, but the reading goes on with the next four numbers.
    const Case cases[] = {
        {"0", "0"},
        {"", "0"},
        {"3", "0"},
        {"-1,1,2,3,4", "0"},
        {"x,1,2,3,4", "0"},
        {"3,1,2,3,4,2,5,6,7", "2,1,2,3,4,2,5,6,7"},  // promises three, holds two
        {"2,1,2,3,4,2,5,6", "1,1,2,3,4"},          // the second is cut short
        {"2,1,2,3,4,2,x,6,7", "1,1,2,3,4"},        // stops at the first non-number
        {"1,1,2,3,4,2,5,6,7", "1,1,2,3,4"},        // reads no more than the count
        {"3,1,2,3,14,0,5,6,7,2,5,6,7", "1,2,5,6,7"},  // no good 14, no kind 0: left out
        {"2,1,2,3,-1,9,5,6,7", "0"},
    };
    for (const Case& c : cases) {
        // Loading must replace what is there: if this event survived, its 99s would show up in the
        // saved text.
        Economy::AddEvent(Event(eEconomyEvent::cheap, 99, 99, 9));
        Economy::LoadFromString(c.text);
        EXPECT_EQ(Economy::GetSaveString(), c.loaded) << '"' << c.text << '"';
    }
}

TEST_F(EconomyTest, NewEventsGoToKnownTownsOfThePlayerAndTheNations) {
    // Asked before a place exists, so the call has no town to choose; it must return null and
    // leave the event list uncreated.
    EXPECT_EQ(Economy::CreateAndAddEvent(), nullptr) << "no location registry";
    EXPECT_FALSE(Economy::events.has_value());

    struct Place {
        int area;
        int type;
        int party;
        bool known;
    };
    // Type 1 is a town, party 0 the player, and 1 to 12 are the nations. Areas 4, 5 and 201 each
    // fail exactly one condition, so a dropped check shows up as an extra area in the set below.
    const Place places[] = {
        {1, 1, 1, true},    // a nation town
        {2, 1, 0, true},    // the player's town
        {3, 1, 12, true},   // the last nation
        {4, 1, 13, true},   // not a nation
        {5, 1, 1, false},   // not known
        {201, 0, 1, true},  // not a town
    };
    // The list of known locations is optional and has to be created before the loop appends to it.
    PlayerWrite(Player::knownLocations).emplace();
    for (const Place& p : places) {
        PlaceLocation(p.area, p.type)->party = p.party;
        if (p.known) PlayerWrite(Player::knownLocations)->push_back(p.area);
    }
    Map::InitLocations();
    PlayerWrite(Player::day) = 42;
    std::set<int> areas;
    // With three towns to choose from, 200 rounds are ample to meet each of them, and they also
    // overfill the 32 slots, so the count at the end must be exactly the maximum.
    for (int i = 0; i < 200; ++i) {
        auto e = Economy::CreateAndAddEvent();
        ASSERT_NE(e, nullptr);
        areas.insert(e->area);
        EXPECT_TRUE(e->type == eEconomyEvent::expensive || e->type == eEconomyEvent::cheap);
        EXPECT_GE(e->cargo, 4) << "never ammunition";
        EXPECT_LE(e->cargo, 13);
        EXPECT_EQ(e->startDay, 42);
    }
    EXPECT_EQ(areas, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(CountEvents(), Economy::maxEvents);
}

}  // namespace
