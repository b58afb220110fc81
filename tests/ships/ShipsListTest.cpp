// Tests of a fleet's spawn list.
#include <gtest/gtest.h>

#include <vector>

#include "ships/ShipsList.h"

namespace {

// Checks that Init fills the parallel type, party and ai arrays together and that RemoveShip
// handles them by index.
TEST(ShipsListTest, InitGivesEveryEntryThePartyAndBehaviour) {
    ShipsList list;
    EXPECT_EQ(list.Count(), 0) << "a new list has no arrays";
    list.Init(3, eParty::spain, eAI::cargo);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ((*list.type)[i], 0);
        EXPECT_EQ((*list.party)[i], eParty::spain);
        EXPECT_EQ((*list.ai)[i], eAI::cargo);
    }
}

TEST(ShipsListTest, RemoveShipMovesTheLastEntryAndEmptiesAListOfOne) {
    ShipsList list;
    list.Init(3);
    *list.type = {10, 20, 30};
    *list.party = {eParty::british, eParty::spain, eParty::french};
    list.RemoveShip(99);
    EXPECT_EQ(*list.type, (std::vector<int32_t>{10, 20, 30})) << "no such type: unchanged";
    // Type 10 is at index 0, so the last entry (30, french) takes its place and the list shortens
    // by one; order is not kept.
    list.RemoveShip(10);
    EXPECT_EQ(*list.type, (std::vector<int32_t>{30, 20}));
    EXPECT_EQ((*list.party)[0], eParty::french);

    ShipsList one;
    one.Init(1);
    (*one.type)[0] = 5;
    one.RemoveShip(77);  // even a type not in it
    // A list of one drops its type array but keeps party, so Count has to go by type.
    EXPECT_FALSE(one.type.has_value());
    EXPECT_EQ(one.Count(), 0);
    EXPECT_TRUE(one.party.has_value());
}

}  // namespace
