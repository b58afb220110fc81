// Flag sets: the signed mask save form, Has and its always-present 0, pirate flags by
// party number, and reading texts that are not 32-bit integers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "state/Upgrade.h"
#include "support/LogCapture.h"

namespace {

std::vector<int> SetFlags(const Upgrade& up) {
    std::vector<int> set;
    for (int i = 0; i < Upgrade::flagCount; ++i)
        if (up.GetVal(i) != 0) set.push_back(i);
    return set;
}

TEST(UpgradeTest, SaveFormRoundTrips) {
    struct Case {
        std::vector<int> flags;
        const char* text;
    } cases[] = {
        {{}, "0"},
        {{1, 3}, "10"},
        {{0}, "1"},
        {{31}, "-2147483648"},
        {{0, 31}, "-2147483647"},
        {{30}, "1073741824"},
    };
    for (const auto& c : cases) {
        Upgrade up;
        up.Init();
        for (int f : c.flags) up.Add(f);
        EXPECT_EQ(up.GetSaveString(), c.text);
        Upgrade back;
        ASSERT_TRUE(back.LoadFromString(c.text));
        EXPECT_EQ(SetFlags(back), c.flags) << c.text;
    }
    // Every set value counts as a flag, not only 1; a set without flags saves as "0".
    Upgrade up;
    up.Init();
    up.SetVal(2, 7);
    EXPECT_EQ(up.GetSaveString(), "4");
    EXPECT_EQ(Upgrade().GetSaveString(), "0");
    // All 32 flags.
    Upgrade all;
    ASSERT_TRUE(all.LoadFromString("-1"));
    EXPECT_EQ(all.Count(), 32);
    EXPECT_EQ(all.GetSaveString(), "-1");
}

TEST(UpgradeTest, HasAcceptsAnyNumber) {
    Upgrade never;
    EXPECT_TRUE(never.Has(0));
    EXPECT_FALSE(never.Has(1));

    Upgrade up;
    up.Init();
    up.Add(5);
    up.Add(31);
    for (int i : {-1, 32, INT_MIN, INT_MAX, 4}) EXPECT_FALSE(up.Has(i)) << i;
    EXPECT_TRUE(up.Has(5));
    EXPECT_TRUE(up.Has(31));
    up.Remove(5);
    EXPECT_FALSE(up.Has(5));
    EXPECT_EQ(up.Count(), 1);
    EXPECT_EQ(Upgrade::Num(), 29);
    EXPECT_EQ(Upgrade::SkillNum(), 29);
}

TEST(UpgradeTest, PirateFlagsByParty) {
    Upgrade flags;
    flags.Init();
    for (int p : {21, 54, INT_MIN, INT_MAX}) flags.AddFlag(p);
    EXPECT_EQ(flags.Count(), 0);
    flags.AddFlag(22);
    EXPECT_TRUE(flags.HasFlag(22));
    EXPECT_EQ(flags.GetVal(0), 1);
    flags.AddFlag(53);
    EXPECT_TRUE(flags.HasFlag(53));
    EXPECT_TRUE(flags.Has(31));
    EXPECT_FALSE(flags.HasFlag(23));
    EXPECT_FALSE(flags.HasFlag(INT_MIN));
    EXPECT_EQ(flags.Count(), 2);

    // A set that was never initialised has no flags, and gets them on the first AddFlag.
    Upgrade fresh;
    EXPECT_FALSE(fresh.HasFlag(22));
    fresh.AddFlag(25);
    EXPECT_TRUE(fresh.HasFlag(25));
    EXPECT_EQ(fresh.GetSaveString(), "8");
}

TEST(UpgradeTest, RejectsTextsThatAreNotInt32) {
    for (const char* text : {"", "x", "1.5", "2147483648", "-2147483649", "10,", "0x10"}) {
        LogCapture log;
        Upgrade up;
        up.Init();
        up.Add(4);
        EXPECT_FALSE(up.LoadFromString(text)) << text;
        EXPECT_EQ(log.errors.size(), 1u) << text;
        EXPECT_EQ(up.GetSaveString(), "16") << text;
    }
    // The number style of the save: optional sign and white space around.
    Upgrade up;
    EXPECT_TRUE(up.LoadFromString(" +10 "));
    EXPECT_EQ(SetFlags(up), (std::vector<int>{1, 3}));
}

TEST(UpgradeTest, OutOfRangeAccessIsLoggedAndHarmless) {
    LogCapture log;
    Upgrade up;
    up.Add(3);  // no flags yet
    EXPECT_EQ(up.GetVal(3), 0);
    up.Init();
    up.Add(32);
    up.SetVal(-1, 1);
    EXPECT_EQ(up.GetVal(40), 0);
    EXPECT_EQ(up.Count(), 0);
    EXPECT_EQ(log.errors.size(), 5u);
}

}  // namespace
