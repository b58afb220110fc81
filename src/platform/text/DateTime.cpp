/*
 * Converts between calendar dates, text, Unix seconds and one signed 64-bit tick count, which is
 * all that a value stores. Date parts are computed from the ticks on demand through a pair of
 * inverse day-number functions, and results of arithmetic pass through FromTicks, which clamps
 * them to the supported years. The only shared mutable state is an atomic clock override, which
 * holds local time: Now returns it as it is, while UtcNow first converts it with the machine's
 * zone rules.
 */
#include "platform/text/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/log/Log.h"

namespace {

constexpr int64_t ticksPerMillisecond = 10000;
constexpr int64_t ticksPerMinute = 60 * DateTime::ticksPerSecond;
constexpr int64_t ticksPerHour = 60 * ticksPerMinute;
constexpr int64_t ticksPerDay = 24 * ticksPerHour;
constexpr int64_t daysTo1970 = 719162;  // from 0001-01-01
constexpr int64_t unixEpochTicks = daysTo1970 * ticksPerDay;

// No override is stored as -1 (valid ticks are never negative).
std::atomic<int64_t> gNowOverride{-1};

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must already be within 1 to 12, because it indexes the table; callers check the month first.
int DaysInMonth(int64_t y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 0001-01-01 of a proleptic Gregorian date (the civil-from-days algorithms of
// H. Hinnant, shifted to that origin).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and
    // doe 135080.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. In the same example 4 * 146097 + 135080 is 719468,
    // which leaves daysTo1970.
    return era * 146097 + doe - 719468 + daysTo1970;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil. Day 719162 gives z = 719468, era 4, doe 135080, yoe 369, doy 306
// and mp 10, hence day 1, month 1 and, with the year moved on for January, 1970.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days - daysTo1970 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far within the era, so that dividing by 365 gives the
    // right year even on the last day of a leap year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int64_t SystemUtcTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    const auto since = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return unixEpochTicks + since.count();
}

// The machine's offset from UTC, in seconds, at the given Unix time.
int64_t LocalOffsetSeconds(std::time_t t) {
    std::tm local{};
    // When the time cannot be converted, local time is taken to equal UTC.
    if (localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

// Rounds toward minus infinity, where plain division rounds toward zero: -1 over 10 gives -1, not
// 0. Times before 1970 need this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

DateTime LocalToUtc(DateTime local) {
    std::tm fields{};
    fields.tm_year = local.year() - 1900;
    fields.tm_mon = local.month() - 1;
    fields.tm_mday = local.day();
    fields.tm_hour = local.hour();
    fields.tm_min = local.minute();
    fields.tm_sec = local.second();
    fields.tm_isdst = -1;  // let the zone rules decide
    // mktime works in whole seconds, so the fraction is set aside here and added back to the
    // result.
    const int64_t fraction = local.ticks() % DateTime::ticksPerSecond;
    const std::time_t t = std::mktime(&fields);
    if (t == static_cast<std::time_t>(-1)) {
        // Outside what the zone rules cover: use today's offset.
        const int64_t offset = LocalOffsetSeconds(std::time(nullptr));
        return DateTime::FromTicks(local.ticks() - offset * DateTime::ticksPerSecond);
    }
    return DateTime::FromTicks(DateTime::FromUnixSeconds(t).ticks() + fraction);
}

// The caller guarantees that `at + count` lies within the text; TryParse does so by checking the
// length first. `value` may be partly filled on failure.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The order matters: the month is checked before DaysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        char text[96];
        std::snprintf(text, sizeof text, "DateTime: %d-%d-%d %d:%d:%d.%d is not a valid date and time", year, month,
                      day, hour, minute, second, millisecond);
        Log::Error(text);
        // `tickCount` keeps its initial 0, which is minValue.
        return;
    }
    tickCount = DaysFromCivil(year, month, day) * ticksPerDay + hour * ticksPerHour + minute * ticksPerMinute +
             second * DateTime::ticksPerSecond + millisecond * ticksPerMillisecond;
}

DateTime DateTime::Now() {
    // Loaded once, so the value tested is the value returned even if another thread changes the
    // override meanwhile.
    const int64_t override = gNowOverride.load();
    if (override >= 0) return FromTicks(override);
    const int64_t utc = SystemUtcTicks();
    const auto seconds = static_cast<std::time_t>(FloorDiv(utc - unixEpochTicks, DateTime::ticksPerSecond));
    return FromTicks(utc + LocalOffsetSeconds(seconds) * DateTime::ticksPerSecond);
}

DateTime DateTime::UtcNow() {
    const int64_t override = gNowOverride.load();
    if (override >= 0) return LocalToUtc(FromTicks(override));
    return FromTicks(SystemUtcTicks());
}

void DateTime::SetNowOverride(std::optional<DateTime> now) { gNowOverride.store(now ? now->tickCount : -1); }

void DateTime::AdvanceNowOverride(double seconds) {
    // Rounded to the nearest tick (100 ns), not to milliseconds as the add functions are:
    // a driver that advances by frame times must not gain or lose time on every frame.
    int64_t current = gNowOverride.load();
    // If another thread changes the override first, the exchange fails and puts the new value in
    // `current`. The whole step is then redone, including the check for no override, so a clock
    // that was just removed is not set again.
    for (;;) {
        if (current < 0) {
            Log::Warning("DateTime::AdvanceNowOverride: no override is set");
            return;
        }
        const double delta = seconds * static_cast<double>(ticksPerSecond);
        // Used only to choose the clamp. Present-day ticks are near 6.4e17, where neighbouring
        // doubles are 128 apart, so the sum itself is made in integers below.
        const double target = static_cast<double>(current) + delta;
        int64_t next = current;  // NaN leaves the clock as it is
        if (target <= 0) {
            next = 0;
        } else if (target >= static_cast<double>(maxTicks)) {
            next = maxTicks;
        } else if (!std::isnan(delta)) {
            next = current + std::llround(delta);
        }
        if (gNowOverride.compare_exchange_weak(current, next)) return;
    }
}

std::string DateTime::toSortableString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                  second());
    return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    out = minValue;
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    // yyyy-MM-ddTHH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    int y, mo, d, h, mi, s;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s)) {
        return false;
    }
    // Checked here so that the constructor does not log an error for bad text. Digits cannot give
    // a negative number, so the time fields need only upper limits.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return false;
    out = DateTime(y, mo, d, h, mi, s);
    return true;
}

int64_t DateTime::toUnixSeconds() const { return FloorDiv(tickCount - unixEpochTicks, DateTime::ticksPerSecond); }

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // The limits are applied before the multiplication below, which could overflow for a large
    // argument.
    const int64_t lowest = -unixEpochTicks / DateTime::ticksPerSecond;
    const int64_t highest = (DateTime::maxTicks - unixEpochTicks) / DateTime::ticksPerSecond;
    if (seconds < lowest) return minValue;
    if (seconds > highest) return maxValue;
    return FromTicks(unixEpochTicks + seconds * DateTime::ticksPerSecond);
}

DateTime DateTime::addMilliseconds(double milliseconds) const {
    if (std::isnan(milliseconds)) {
        Log::Warning("DateTime: adding NaN milliseconds");
        return *this;
    }
    // Half away from zero, to whole milliseconds.
    const double rounded = milliseconds >= 0 ? std::floor(milliseconds + 0.5) : std::ceil(milliseconds - 0.5);
    // Beyond the whole range no exact sum is needed; within it the sum cannot overflow.
    const double span = static_cast<double>(DateTime::maxTicks / ticksPerMillisecond) + 1;
    int64_t target;
    if (rounded > span) {
        // One past the end still fits in 64 bits; it triggers the warning, and FromTicks clamps
        // it.
        target = DateTime::maxTicks + 1;
    } else if (rounded < -span) {
        target = -1;
    } else {
        // At most about 3.2e18 is added to a count of at most 3.2e18, below the 64-bit limit of
        // 9.2e18.
        target = tickCount + static_cast<int64_t>(rounded) * ticksPerMillisecond;
    }
    if (target < 0 || target > DateTime::maxTicks) {
        Log::Warning("DateTime: " + toSortableString() + " plus " + std::to_string(milliseconds) +
                     " ms is outside the representable range");
    }
    return FromTicks(target);
}

// The larger units inherit the rounding to milliseconds: adding 0.0004 seconds changes nothing.
DateTime DateTime::addSeconds(double seconds) const { return addMilliseconds(seconds * 1000.0); }
DateTime DateTime::addMinutes(double minutes) const { return addMilliseconds(minutes * 60000.0); }
DateTime DateTime::addHours(double hours) const { return addMilliseconds(hours * 3600000.0); }
DateTime DateTime::addDays(double days) const { return addMilliseconds(days * 86400000.0); }

double DateTime::TotalSecondsBetween(DateTime from, DateTime to) {
    // Subtracting as integers before the conversion keeps short intervals exact to the tick, even
    // between late dates.
    return static_cast<double>(to.tickCount - from.tickCount) / DateTime::ticksPerSecond;
}

int DateTime::year() const { return CivilFromDays(tickCount / ticksPerDay).year; }
int DateTime::month() const { return CivilFromDays(tickCount / ticksPerDay).month; }
int DateTime::day() const { return CivilFromDays(tickCount / ticksPerDay).day; }
int DateTime::hour() const { return static_cast<int>(tickCount / ticksPerHour % 24); }
int DateTime::minute() const { return static_cast<int>(tickCount / ticksPerMinute % 60); }
int DateTime::second() const { return static_cast<int>(tickCount / DateTime::ticksPerSecond % 60); }
int DateTime::millisecond() const { return static_cast<int>(tickCount / ticksPerMillisecond % 1000); }

int DateTime::dayOfYear() const {
    const int64_t days = tickCount / ticksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// Day 0 gives 1, Monday; day 719162 (1970-01-01) gives 719163 % 7 = 4, Thursday. The enum must
// keep Sunday at 0.
DateTime::DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((tickCount / ticksPerDay + 1) % 7);
}

DateTime DateTime::date() const { return FromTicks(tickCount - tickCount % ticksPerDay); }
