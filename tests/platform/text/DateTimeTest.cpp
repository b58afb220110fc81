/*
 * Checks DateTime's text form, calendar fields, arithmetic, Unix conversion and clock against
 * values worked out by hand. The fixture clears the "now" override after each test, because that
 * override is static state which later tests would otherwise read. The time zone is process state
 * too, so the clock test changes it through a guard object that puts the old one back. Where input
 * is out of range, a LogCapture is created just before the calls, and its count shows that each
 * bad call logged exactly one message.
 */
#include "platform/text/DateTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

// Sets the process time zone for one test, then restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string at once, because the setenv below may invalidate
        // the pointer from getenv. An unset TZ stays nullopt, so the destructor can tell it from a
        // TZ that was set to an empty string.
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        // Changing the variable alone is not enough: tzset makes the C library read TZ again.
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous) setenv("TZ", previous->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous;
};

// Every test leaves the real clock in place.
class DateTimeTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT has ended the test early, so a fixed clock cannot leak into
    // the next test.
    void TearDown() override { DateTime::SetNowOverride(std::nullopt); }
};

TEST_F(DateTimeTest, SortableTextRoundTrip) {
    const DateTime d(2024, 5, 1, 18, 30, 0);
    EXPECT_EQ(d.toSortableString(), "2024-05-01T18:30:00");
    // The year is padded to four digits, and the 678 milliseconds are dropped because this form
    // ends at whole seconds.
    EXPECT_EQ(DateTime(7, 1, 2, 3, 4, 5, 678).toSortableString(), "0007-01-02T03:04:05");
    EXPECT_EQ(DateTime::minValue.toSortableString(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::maxValue.toSortableString(), "9999-12-31T23:59:59");

    struct Case {
        const char* text;
        std::optional<DateTime> value;
    };
    // The rows cover both separators, surrounding white space, calendar limits and wrong shapes.
    // 2024 is a leap year, so February 29 is read; 2023 is not, and neither is 1900, which is
    // divisible by 100 but not by 400. Fields need their full width, so "2024-5-1" is refused.
    const Case cases[] = {
        {"2024-05-01T18:30:00", d},
        {"2024-05-01 18:30:00", d},
        {" 2024-05-01T18:30:00\n", d},
        {"2024-02-29T00:00:00", DateTime(2024, 2, 29)},
        {"9999-12-31T23:59:59", DateTime(9999, 12, 31, 23, 59, 59)},
        {"2023-02-29T00:00:00", std::nullopt},
        {"1900-02-29T00:00:00", std::nullopt},
        {"2024-13-01T00:00:00", std::nullopt},
        {"2024-04-31T00:00:00", std::nullopt},
        {"2024-05-01T24:00:00", std::nullopt},
        {"2024-05-01T12:60:00", std::nullopt},
        {"2024-05-01T12:00:60", std::nullopt},
        {"0000-01-01T00:00:00", std::nullopt},
        {"2024-5-1T18:30:00", std::nullopt},
        {"2024-05-01", std::nullopt},
        {"2024-05-01T18:30:00Z", std::nullopt},
        {"2024-05-01x18:30:00", std::nullopt},
        {"2024-05-01T18:30:0a", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no row expects, so a refused text passes only if TryParse itself
        // wrote minValue.
        DateTime out(2000, 1, 1);
        EXPECT_EQ(DateTime::TryParse(c.text, out), c.value.has_value());
        EXPECT_EQ(out, c.value.value_or(DateTime::minValue));
    }
}

TEST_F(DateTimeTest, CalendarFields) {
    const DateTime d(2024, 12, 31, 23, 59, 58, 999);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 12);
    EXPECT_EQ(d.day(), 31);
    EXPECT_EQ(d.hour(), 23);
    EXPECT_EQ(d.minute(), 59);
    EXPECT_EQ(d.second(), 58);
    EXPECT_EQ(d.millisecond(), 999);
    EXPECT_EQ(d.dayOfYear(), 366);
    EXPECT_EQ(d.date(), DateTime(2024, 12, 31));
    // 31 days of January, 28 of February and one of March make 60.
    EXPECT_EQ(DateTime(2023, 3, 1).dayOfYear(), 60);
    EXPECT_EQ(DateTime(2024, 1, 1).dayOfYear(), 1);

    using W = DateTime::DayOfWeek;
    EXPECT_EQ(DateTime(2024, 5, 1).dayOfWeek(), W::Wednesday);
    EXPECT_EQ(DateTime(2000, 1, 1).dayOfWeek(), W::Saturday);
    EXPECT_EQ(DateTime(1970, 1, 1).dayOfWeek(), W::Thursday);
    EXPECT_EQ(DateTime::minValue.dayOfWeek(), W::Monday);
    EXPECT_EQ(DateTime(2024, 5, 5, 23, 59).dayOfWeek(), W::Sunday);

    // Every day of four centuries converts to its fields and back.
    DateTime day(1900, 1, 1);
    // Four hundred Gregorian years hold 400 * 365 + 97 leap days = 146097 days, so the loop must
    // end exactly on 2300-01-01.
    for (int i = 0; i < 146097; ++i, day = day.addDays(1)) {
        ASSERT_EQ(DateTime(day.year(), day.month(), day.day()), day) << day.toSortableString();
    }
    EXPECT_EQ(day, DateTime(2300, 1, 1));

    // Created after the valid dates, so the count covers just the three impossible ones: February
    // 29 in a common year, hour 24 and year 10000.
    LogCapture log;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::minValue);
    EXPECT_EQ(DateTime(2024, 1, 1, 24), DateTime::minValue);
    EXPECT_EQ(DateTime(10000, 1, 1), DateTime::minValue);
    EXPECT_EQ(log.count(), 3u);
}

TEST_F(DateTimeTest, ArithmeticAndComparison) {
    const DateTime d(2024, 12, 31, 18, 30, 0);
    EXPECT_EQ(d.addSeconds(90), DateTime(2024, 12, 31, 18, 31, 30));
    EXPECT_EQ(d.addMinutes(-31), DateTime(2024, 12, 31, 17, 59, 0));
    EXPECT_EQ(d.addHours(6), DateTime(2025, 1, 1, 0, 30, 0));
    EXPECT_EQ(d.addDays(-365), DateTime(2024, 1, 1, 18, 30, 0));  // leap year
    // Fractions of a day count: half a day is 12 hours, so 18:30 becomes 06:30 on the next day.
    EXPECT_EQ(d.addDays(0.5), DateTime(2025, 1, 1, 6, 30, 0));
    EXPECT_EQ(d.addMilliseconds(1.5), DateTime(2024, 12, 31, 18, 30, 0, 2));
    // Amounts are rounded to whole milliseconds, half away from zero.
    EXPECT_EQ(d.addSeconds(0.0004), d);
    EXPECT_EQ(d.addSeconds(0.0005), DateTime(2024, 12, 31, 18, 30, 0, 1));
    // -0.0005 s is -0.5 ms, which rounds to -1 ms and so borrows from the second: 18:30:00.000
    // becomes 18:29:59.999.
    EXPECT_EQ(d.addSeconds(-0.0005), DateTime(2024, 12, 31, 18, 29, 59, 999));

    EXPECT_DOUBLE_EQ(DateTime::TotalSecondsBetween(d, d.addMinutes(20)), 1200.0);
    // The result is the second argument minus the first, so an earlier second argument gives a
    // negative number.
    EXPECT_DOUBLE_EQ(DateTime::TotalSecondsBetween(d.addDays(1), d), -86400.0);
    // One tick is 1e-7 s, and the difference keeps it although the add methods round to
    // milliseconds.
    EXPECT_DOUBLE_EQ(DateTime::TotalSecondsBetween(d, DateTime::FromTicks(d.ticks() + 1)), 1e-7);

    EXPECT_LT(d, d.addMilliseconds(1));
    EXPECT_GT(d, d.addDays(-1));
    EXPECT_EQ(d, DateTime(2024, 12, 31, 18, 30));
    EXPECT_NE(d, d.addSeconds(1));

    LogCapture log;
    // Arithmetic past either end stops at that end and logs, instead of wrapping. 1e300 days is
    // far more than a 64-bit integer can hold, so the range has to be checked before any
    // conversion to an integer.
    EXPECT_EQ(DateTime::minValue.addDays(-1), DateTime::minValue);
    EXPECT_EQ(DateTime::maxValue.addSeconds(1), DateTime::maxValue);
    EXPECT_EQ(d.addDays(1e300), DateTime::maxValue);
    EXPECT_EQ(log.count(), 3u);
}

TEST_F(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime(2024, 5, 1, 18, 30, 0).toUnixSeconds(), 1714588200);
    EXPECT_EQ(DateTime::FromUnixSeconds(1714588200), DateTime(2024, 5, 1, 18, 30, 0));
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).toUnixSeconds(), -1);
    // The instant is -0.5 s. Rounding down gives -1, where cutting off the fraction would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).toUnixSeconds(), -1);  // rounded down
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 0, 999).toUnixSeconds(), 0);
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800), DateTime::minValue);
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596801), DateTime::minValue);  // clamped
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::maxValue);
}

TEST_F(DateTimeTest, NowOverrideAndAdvance) {
    const DateTime start(2024, 5, 1, 9, 30, 0);
    DateTime::SetNowOverride(start);
    EXPECT_EQ(DateTime::Now(), start);
    EXPECT_EQ(DateTime::Now(), start);  // it does not run by itself

    DateTime::AdvanceNowOverride(1.5);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 1, 9, 30, 1, 500));
    // Frame-sized steps are rounded to ticks, not milliseconds: sixty steps of 1/60 s make
    // one second within 60 half-ticks.
    for (int i = 0; i < 60; ++i) DateTime::AdvanceNowOverride(1.0 / 60.0);
    // 1/60 s is 166666.67 ticks, rounded to 166667. Sixty steps make 10000020 ticks, 2
    // microseconds over a second and inside the tolerance; steps rounded to 17 ms would be 20 ms
    // off.
    EXPECT_NEAR(DateTime::TotalSecondsBetween(start, DateTime::Now()), 2.5, 3e-6);
    DateTime::AdvanceNowOverride(-2.5);
    EXPECT_NEAR(DateTime::TotalSecondsBetween(start, DateTime::Now()), 0.0, 3e-6);

    DateTime::SetNowOverride(std::nullopt);
    LogCapture log;
    // Without an override there is nothing to advance, and the call logs one message.
    DateTime::AdvanceNowOverride(1);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(DateTimeTest, LocalAndUtcClocks) {
    ScopedTimeZone zone("XYZ-2");  // a fixed zone two hours east of UTC
    // The two time() calls enclose the clock reads, so the UTC check holds however long the test
    // is delayed between them.
    const std::time_t before = std::time(nullptr);
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(utc.toUnixSeconds(), before);
    EXPECT_LE(utc.toUnixSeconds(), after);
    // The clocks are read one after the other, so two seconds of slack are allowed around the
    // two-hour offset.
    EXPECT_NEAR(DateTime::TotalSecondsBetween(utc, local), 7200.0, 2.0);

    // With an override, UTC follows it through the zone.
    DateTime::SetNowOverride(DateTime(2024, 5, 1, 1, 0, 0, 250));
    // The override is local time: 01:00 on May 1 less two hours is 23:00 on April 30, with the
    // milliseconds kept.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 4, 30, 23, 0, 0, 250));
}

}  // namespace
