// The free-bonus promotion's configuration values: which one is in force at a time, what
// its words say, and the timed flag of the offer-wall promotion. Times are UTC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/FreeBonusPromotion.h"

namespace {

// The clock is fixed at noon on 1 June 2026 and passed in as an argument, so no result depends on
// the day the tests run. The boundary rows spell this same instant as 2026-06-01T12:00:00 and must
// change with it.
const DateTime now(2026, 6, 1, 12, 0, 0);

// Both ends of a period are exclusive. For the date-alone row, 2026-06-01 to 2026-06-02 holds noon
// of June 1 because a date without a time reads as its midnight.
TEST(FreeBonusPromotion, TheFirstActiveValueInFileOrderIsChosen) {
    const struct {
        const char* name;
        std::vector<std::string> values;
        // The whole configured string is expected back, outer blanks included, and an empty string
        // when no value is active.
        const char* chosen;
    } rows[] = {
        {"nothing configured", {}, ""},
        {"fewer than two words are skipped", {"5", "6 sku_a"}, "6 sku_a"},
        {"two words: always active", {"6 sku_a", "7 sku_b"}, "6 sku_a"},
        {"three words: the start alone does not count", {"6 sku_a 2030-01-01T00:00:00", "7 sku_b"},
         "6 sku_a 2030-01-01T00:00:00"},
        {"inside the period", {"6 sku_a 2026-05-01T00:00:00 2026-07-01T00:00:00"},
         "6 sku_a 2026-05-01T00:00:00 2026-07-01T00:00:00"},
        {"before the period, the next value", {"6 sku_a 2026-06-02T00:00:00 2026-07-01T00:00:00", "7 sku_b"}, "7 sku_b"},
        {"after the period", {"6 sku_a 2026-05-01T00:00:00 2026-05-31T00:00:00"}, ""},
        {"a start equal to now is not active yet", {"6 sku_a 2026-06-01T12:00:00 2026-07-01T00:00:00"}, ""},
        {"an end equal to now is over", {"6 sku_a 2026-05-01T00:00:00 2026-06-01T12:00:00"}, ""},
        {"'_' for 'T' and a final Z", {"* * 2026-05-01_00:00:00Z 2026-07-01_00:00Z"},
         "* * 2026-05-01_00:00:00Z 2026-07-01_00:00Z"},
        {"a date alone", {"6 sku_a 2026-06-01 2026-06-02"}, "6 sku_a 2026-06-01 2026-06-02"},
        {"a period that does not read is skipped", {"6 sku_a yesterday 2026-07-01T00:00:00", "7 sku_b"}, "7 sku_b"},
        {"February 30 does not read", {"6 sku_a 2026-02-30T00:00:00 2026-07-01T00:00:00"}, ""},
        {"blanks around the value", {"  6 sku_a  "}, "  6 sku_a  "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FreeBonusPromotion::ChooseActive(row.values, now), row.chosen);
    }
}

TEST(FreeBonusPromotion, TheWordsOfAValue) {
    const struct {
        const char* value;
        // No value means the first word is not a usable id. 0 is a real id, while -1 is the answer
        // for "*", so a written negative such as -3 is refused and cannot be mistaken for it.
        std::optional<int> id;
        const char* sku;
        bool hasEnd;
    } rows[] = {
        {"", std::nullopt, "", false},
        {"7 sku_galeborn2_gold_1000", 7, "sku_galeborn2_gold_1000", false},
        {"0 sku_a", 0, "sku_a", false},
        {"* *", -1, "*", false},
        {"seven sku_a", std::nullopt, "sku_a", false},
        {"-3 sku_a", std::nullopt, "sku_a", false},
        {"99999999999 sku_a", std::nullopt, "sku_a", false},
        {"7 sku_a 2026-05-01T00:00:00 2026-07-01T18:30:00", 7, "sku_a", true},
        {"7 sku_a 2026-05-01T00:00:00 never", 7, "sku_a", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(FreeBonusPromotion::Id(row.value), row.id);
        EXPECT_EQ(FreeBonusPromotion::Sku(row.value), row.sku);
        const DateTime end = FreeBonusPromotion::EndTime(row.value);
        // DateTime::minValue stands for "no end", both when the fourth word is absent and when it
        // does not read, as with "never".
        EXPECT_EQ(end.ticks() != DateTime::minValue.ticks(), row.hasEnd);
        if (row.hasEnd) {
            // The expected end is a literal matching the single row with hasEnd set; another such
            // row with a different end would need its own expected time.
            EXPECT_EQ(end.ticks(), DateTime(2026, 7, 1, 18, 30, 0).ticks());
        }
    }
}

// The first word must be "1", so "yes" is off. A lone start is ignored and leaves the flag on, but
// a full period with an unreadable end turns it off.
TEST(FreeBonusPromotion, TheOfferWallFlagIsOnInsideItsPeriod) {
    const struct {
        const char* value;
        bool on;
    } rows[] = {
        {"", false},
        {"1", true},
        {"0", false},
        {"yes", false},
        {"1 2026-05-01T00:00:00", true},  // two words: no period
        {"1 2026-05-01T00:00:00 2026-07-01T00:00:00", true},
        {"1 2026-06-02T00:00:00 2026-07-01T00:00:00", false},
        {"1 2026-05-01T00:00:00 broken", false},
        {"0 2026-05-01T00:00:00 2026-07-01T00:00:00", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(FreeBonusPromotion::IsTimedFlagOn(row.value, now), row.on);
    }
}

TEST(FreeBonusPromotion, FeaturesAreNamedExactly) {
    EXPECT_EQ(FreeBonusPromotion::SpecialNamed("removedAds"), eSpecial::removedAds);
    EXPECT_EQ(FreeBonusPromotion::SpecialNamed("sailSymbolsSpecialPromotion1"), eSpecial::sailSymbolsSpecialPromotion1);
    // Matching is case-sensitive, and eSpecial::num is the answer for an unknown name.
    EXPECT_EQ(FreeBonusPromotion::SpecialNamed("RemovedAds"), eSpecial::num);
    // The word "num" gives the same result as an unknown name, so it never selects a feature.
    EXPECT_EQ(FreeBonusPromotion::SpecialNamed("num"), eSpecial::num);
    EXPECT_EQ(FreeBonusPromotion::SpecialName(eSpecial::premiumClanLeader), "premiumClanLeader");
}

}  // namespace
