// Tests of the bought-feature counters: the save form, its reading, the repair kits and
// the feature flags.
#include <gtest/gtest.h>

#include <string>

#include "state/Special.h"
#include "state/eSpecial.h"
#include "support/LogCapture.h"

// Checks the eight counters of Special through their text form, in which each number is followed
// by a bar. Most tests set counters through one way in, such as a setter or a loaded text, and
// compare the whole saved string, so a change to a neighbouring counter shows as well. Index 0
// holds the repair kits and has rules of its own: it stays between 0 and the largest 32-bit
// number.
TEST(SpecialTest, NewCountersSaveAsEightZerosWithBars) {
    Special s;
    EXPECT_EQ(s.GetSaveString(), "0|0|0|0|0|0|0|0|");
    for (int i = 0; i < Special::count; ++i) EXPECT_FALSE(s.Has(i));
}

TEST(SpecialTest, LoadReadsGivenPartsAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* saved;
    };
    const Case cases[] = {
        // Three parts set three counters; the other counters keep their values (5 at 4).
        {"3|0|1|", "3|0|1|0|5|0|0|0|"},
        // Empty parts leave their counters; parts after the eighth are ignored.
        {"|2||||||9|77|", "0|2|0|0|5|0|0|9|"},
        // Negative repair kits become 0; other counters may be anything.
        {"-4|-1|", "0|-1|0|0|5|0|0|0|"},
        {"", "0|0|0|0|5|0|0|0|"},
    };
    for (const Case& c : cases) {
        Special s;
        // A value set before loading shows which counters the text leaves alone.
        s.SetVal(4, 5);
        EXPECT_TRUE(s.LoadFromString(c.text)) << c.text;
        EXPECT_EQ(s.GetSaveString(), c.saved) << c.text;
    }
    Special s;
    ASSERT_TRUE(s.LoadFromString("3|0|1|"));
    EXPECT_EQ(s.GetRepairKitCount(), 3);
    EXPECT_TRUE(s.HasRemovedAds());
}

TEST(SpecialTest, RoundTripsEveryCounter) {
    Special a;
    // Negative numbers stand only at indexes above 0, because a negative repair kit count would be
    // loaded as 0 and break the comparison.
    const int32_t values[Special::count] = {12, -1, 2, 1000, 0, 6, INT32_MAX, INT32_MIN};
    for (int i = 0; i < Special::count; ++i) a.SetVal(i, values[i]);
    Special b;
    ASSERT_TRUE(b.LoadFromString(a.GetSaveString()));
    EXPECT_EQ(a.u, b.u);
}

TEST(SpecialTest, DamagedTextIsRejectedAndChangesNothing) {
    // A letter, a number too large for 32 bits and a fraction. In the first two, valid parts come
    // before the bad one, yet counter 1 must keep its 7, so nothing may be stored until the whole
    // text has been read.
    for (const char* text : {"1|x|3|", "1|2|99999999999|", "1.5|"}) {
        LogCapture log;
        Special s;
        s.SetVal(1, 7);
        EXPECT_FALSE(s.LoadFromString(text)) << text;
        EXPECT_EQ(s.GetSaveString(), "0|7|0|0|0|0|0|0|") << text;
        EXPECT_EQ(log.errors.size(), 1u) << text;
    }
}

TEST(SpecialTest, RepairKitsNeverGoBelowZero) {
    Special s;
    s.SetRepairKitCount(2);
    s.AddRepairKit(-5);
    EXPECT_EQ(s.GetRepairKitCount(), 0);
    s.AddRepairKit(4);
    s.AddRepairKit(-1);
    EXPECT_EQ(s.GetRepairKitCount(), 3);
    s.SetRepairKitCount(-2);
    EXPECT_EQ(s.GetRepairKitCount(), 0);
    s.SetRepairKitCount(INT32_MAX);
    // The sum stops at the largest value instead of overflowing into a negative count.
    s.AddRepairKit(10);
    EXPECT_EQ(s.GetRepairKitCount(), INT32_MAX);
}

TEST(SpecialTest, FeatureSettersAndDeveloperReset) {
    Special s;
    s.SetPremiumHouses();
    s.SetRemovedAds();
    s.SetPremiumCustomization();
    s.SetPremiumGiftGiver();
    s.SetPremiumClanLeader();
    s.SetPremiumSpecialBonus(static_cast<int>(eSpecial::customizationFree));
    s.SetPremiumSpecialBonus(7);
    s.AddRepairKit(3);
    EXPECT_TRUE(s.HasPremiumHouses() && s.HasRemovedAds() && s.HasPremiumCustomization() &&
                s.HasPremiumGiftGiver() && s.HasPremiumClanLeader() && s.Has(7));
    EXPECT_EQ(s.GetSaveString(), "3|1|1|1|1|1|1|1|");
    // Clears the repair kits too, but leaves the counter at index 6 as it was.
    s.TestResetPremiumSpecials();
    EXPECT_EQ(s.GetSaveString(), "0|0|0|0|0|0|1|0|");
}

TEST(SpecialTest, IndexesOutsideTheCountersAreRefused) {
    LogCapture log;
    Special s;
    s.SetVal(8, 1);
    s.SetVal(-1, 1);
    s.SetPremiumSpecialBonus(100);
    EXPECT_EQ(s.GetVal(8), 0);
    EXPECT_FALSE(s.Has(-1));
    EXPECT_FALSE(s.Has(8));
    EXPECT_EQ(s.GetSaveString(), "0|0|0|0|0|0|0|0|");
    // Six calls use a bad index and four errors are expected, so not every refused call is logged.
    EXPECT_EQ(log.errors.size(), 4u);
}
