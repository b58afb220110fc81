// Tests of the sea monster's summoning: the cool-down after a summon that found a victim,
// its reset, and the one monster that may exist at a time.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ships/Kraken.h"
#include "support/FleetFixture.h"

namespace {

class KrakenTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        Kraken::ResetForTests();
    }
    void TearDown() override {
        Kraken::ResetForTests();
        FleetFixture::TearDown();
    }
};

TEST_F(KrakenTest, TheCoolDownCountsGameHoursFromTheLastVictim) {
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0) << "no summon yet";
    Kraken::lastSummonDay = 10;
    Kraken::lastSummonHour = 5;
    const struct {
        int day, hour, hours;
    } cases[] = {{13, 4, 1}, {13, 5, 0}, {11, 5, 48}, {20, 0, 0}};
    for (const auto& c : cases) {
        // The clock moves only forward, through the player's operations.
        Player::ResetForTests();
        Player::AddDays(c.day);
        Player::AddHours(c.hour);
        EXPECT_EQ(Kraken::HoursToSummonKraken(), c.hours) << c.day << " " << c.hour;
    }
    Kraken::ResetLastSummonDay();
    EXPECT_EQ(Kraken::HoursToSummonKraken(), 0);
}

TEST_F(KrakenTest, OnlyOneSummonedMonsterExistsAtATime) {
    ASSERT_TRUE(Kraken::Summon(false, true));
    EXPECT_EQ(Kraken::aliveCnt, 1);
    EXPECT_FALSE(Kraken::Summon(true, false)) << "one is alive";
    EXPECT_EQ(GameObject::FindObjectsOfType<Kraken>().size(), 1u);
    // The attack on the player places one without the count test.
    Kraken::AttackPlayer(true);
    std::vector<Kraken*> all = GameObject::FindObjectsOfType<Kraken>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(Kraken::aliveCnt, 2);
    for (Kraken* k : all) {
        if (!k->attackPlayer) continue;
        EXPECT_FALSE(k->attackEnemy);
        EXPECT_TRUE(k->defeatRegardlessOfPlayerShipsCount);
    }
    for (Kraken* k : all) Object::DestroyImmediate(k->gameObject());
    EXPECT_EQ(Kraken::aliveCnt, 0);
    EXPECT_TRUE(Kraken::Summon(false, true));
}

}  // namespace
