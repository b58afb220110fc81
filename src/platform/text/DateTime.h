#pragma once
// A date and time of day without a time zone, in ticks of 100 ns since 0001-01-01 00:00:00
// (years 1 to 9999). Now() is the local wall clock, which tests and the headless driver can
// replace with a clock of their own. A plain value; owned by whoever holds it.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

    static constexpr int64_t ticksPerSecond = 10000000;
    static constexpr int64_t maxTicks = 3155378975999999999;  // the last tick of 9999-12-31
    static const DateTime minValue;  // 0001-01-01 00:00:00, also the default value
    static const DateTime maxValue;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    // Invalid parts (month 13, February 30, hour 24 ...) log an error and give minValue.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    // Ticks outside the range are clamped to it.
    static constexpr DateTime FromTicks(int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : (ticks > maxTicks ? maxTicks : ticks), 0);
    }

    // The local wall clock, or the override when one is set. Safe from any thread.
    static DateTime Now();
    // The wall clock in UTC; with an override set, the override read as local time and
    // converted to UTC with the machine's time zone.
    static DateTime UtcNow();
    // Replaces the local clock (std::nullopt restores the real one).
    static void SetNowOverride(std::optional<DateTime> now);
    // Moves the override forward (or back, for a negative amount), rounded to the nearest
    // tick; a warning when none is set.
    static void AdvanceNowOverride(double seconds);

    // Text "yyyy-MM-ddTHH:mm:ss" (fractions of a second are not written).
    std::string toSortableString() const;
    // Reads "yyyy-MM-ddTHH:mm:ss" or "yyyy-MM-dd HH:mm:ss" (fields of exactly that many
    // digits, white space around allowed). On failure: false and `out` = minValue.
    static bool TryParse(std::string_view text, DateTime& out);

    // Seconds since 1970-01-01 00:00:00 with this value read as UTC, rounded down; and back.
    int64_t toUnixSeconds() const;
    static DateTime FromUnixSeconds(int64_t seconds);

    // Results outside the range are clamped to it, with a warning. Amounts are rounded to
    // the nearest millisecond, half away from zero.
    DateTime addMilliseconds(double milliseconds) const;
    DateTime addSeconds(double seconds) const;
    DateTime addMinutes(double minutes) const;
    DateTime addHours(double hours) const;
    DateTime addDays(double days) const;
    // to - from, in seconds (negative when `to` is earlier).
    static double TotalSecondsBetween(DateTime from, DateTime to);

    int64_t ticks() const { return tickCount; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfYear() const;  // 1 for January 1st
    DayOfWeek dayOfWeek() const;
    DateTime date() const;  // midnight at the start of the same day

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    constexpr DateTime(int64_t ticks, int) : tickCount(ticks) {}

    int64_t tickCount = 0;
};

inline constexpr DateTime DateTime::minValue = DateTime::FromTicks(0);
inline constexpr DateTime DateTime::maxValue = DateTime::FromTicks(DateTime::maxTicks);
