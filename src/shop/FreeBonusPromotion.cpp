/*
 * Splits configuration values into words and reads ids, products and UTC periods from them. No
 * state is kept: the current time is passed in, ChooseActive picks a value, and Sku, Id and
 * EndTime can then be asked about that same string. Each of these calls splits the value anew
 * through Words, and every time goes through ReadTime. Unreadable input comes back as an empty,
 * absent, false or minValue result.
 */
#include "shop/FreeBonusPromotion.h"

#include <array>
#include <cctype>

#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"

namespace {
constexpr std::string_view anyProduct = "*";
// Cannot clash with a real id, because Id rejects negative numbers, the text "-1" included.
constexpr int anyId = -1;
constexpr size_t periodWords = 4;
// The position in this array is the eSpecial value, so the order must match that enumeration.
constexpr std::array<std::string_view, 8> specialNames = {
    "repairKit",        "premiumHouses",     "removedAds",        "premiumCustomization",
    "premiumGiftGiver", "premiumClanLeader", "customizationFree", "sailSymbolsSpecialPromotion1"};

// `count` decimal digits at `at`, as a number; false when any is not a digit.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

bool FreeBonusPromotion::ReadTime(std::string_view text, DateTime& out) {
    out = DateTime::minValue;
    std::string t(text);
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    // The length test stands before t[4] and t[7] so that neither is read past the end.
    if (!Digits(t, 0, 4, year) || t.size() < 10 || t[4] != '-' || !Digits(t, 5, 2, month) || t[7] != '-' ||
        !Digits(t, 8, 2, day))
        return false;
    size_t at = 10;
    // A bare date means midnight. A text of 16 characters ends after the minutes and leaves the
    // seconds at 0.
    if (at < t.size()) {
        if (t[at] != 'T' && t[at] != 't' && t[at] != '_') return false;
        if (!Digits(t, at + 1, 2, hour) || at + 3 >= t.size() || t[at + 3] != ':' || !Digits(t, at + 4, 2, minute))
            return false;
        at += 6;
        if (at < t.size()) {
            if (t[at] != ':' || !Digits(t, at + 1, 2, second)) return false;
            at += 3;
            if (at < t.size()) {
                if (t[at] != '.' || at + 1 >= t.size()) return false;
                // Fractions to the millisecond; the rest must still be digits.
                int scale = 100;
                for (size_t i = at + 1; i < t.size(); ++i, scale /= 10) {
                    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
                    // For .1239 this adds 100, 20 and 3; by the fourth digit scale is 0, so the 9
                    // is checked but not counted.
                    if (scale > 0) millisecond += (t[i] - '0') * scale;
                }
            }
        }
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return false;
    // The range test lets a 30 February through, and the constructor catches it. The first day of
    // year 1 is itself minValue, hence the exception for it in the test below.
    const DateTime read(year, month, day, hour, minute, second, millisecond);
    // The constructor logs and gives minValue for a day the month lacks.
    if (read.ticks() == DateTime::minValue.ticks() && (year != 1 || month != 1 || day != 1)) return false;
    out = read;
    return true;
}

std::vector<std::string> FreeBonusPromotion::Words(std::string_view value) {
    return StringUtil::Split(StringUtil::Trim(value), ' ');
}

bool FreeBonusPromotion::ReadPeriod(const std::string& startText, const std::string& endText, DateTime& start,
                                    DateTime& end, std::string& error) {
    // error must come in empty: it is never cleared here, and it decides the return value.
    if (!ReadTime(startText, start)) error = "not a time: " + startText;
    else if (!ReadTime(endText, end)) error = "not a time: " + endText;
    return error.empty();
}

std::string FreeBonusPromotion::ChooseActive(const std::vector<std::string>& values, DateTime nowUtc) {
    for (const std::string& value : values) {
        const std::vector<std::string> words = Words(value);
        if (words.size() < 2) continue;
        if (words.size() < periodWords) return value;
        DateTime start, end;
        std::string error;
        // A faulty period costs just this value; later ones still get their turn.
        if (!ReadPeriod(words[2], words[3], start, end, error)) {
            Log::Error("Exception " + error);
            continue;
        }
        // Both ends are excluded: a period from 10:00 to 12:00 does not hold at exactly 10:00 or
        // 12:00.
        if (nowUtc.ticks() > start.ticks() && nowUtc.ticks() < end.ticks()) return value;
    }
    return {};
}

std::string FreeBonusPromotion::Sku(std::string_view value) {
    const std::vector<std::string> words = Words(value);
    return words.size() >= 2 ? words[1] : std::string();
}

std::optional<int> FreeBonusPromotion::Id(std::string_view value) {
    const std::vector<std::string> words = Words(value);
    if (words.empty() || words[0].empty()) return std::nullopt;
    if (words[0] == anyProduct) return anyId;
    int32_t id = 0;
    if (!Invariant::TryParseInt(words[0], id) || id < 0) return std::nullopt;
    return id;
}

DateTime FreeBonusPromotion::EndTime(std::string_view value) {
    const std::vector<std::string> words = Words(value);
    DateTime end;
    if (words.size() < periodWords || !ReadTime(words[3], end)) return DateTime::minValue;
    return end;
}

bool FreeBonusPromotion::IsTimedFlagOn(std::string_view value, DateTime nowUtc) {
    const std::vector<std::string> words = Words(value);
    if (words.empty() || words[0].empty()) return false;
    // There is no product word here, so the period sits one word earlier than in a promotion. With
    // two words the second is ignored and the flag alone decides.
    if (words.size() > 2) {
        DateTime start, end;
        std::string error;
        if (!ReadPeriod(words[1], words[2], start, end, error)) return false;
        if (!(nowUtc.ticks() > start.ticks() && nowUtc.ticks() < end.ticks())) return false;
    }
    int32_t flag = 0;
    return Invariant::TryParseInt(words[0], flag) && flag != 0;
}

eSpecial FreeBonusPromotion::SpecialNamed(std::string_view name) {
    for (size_t i = 0; i < specialNames.size(); ++i)
        if (specialNames[i] == name) return static_cast<eSpecial>(i);
    return eSpecial::num;
}

std::string FreeBonusPromotion::SpecialName(eSpecial special) {
    // A negative value becomes a huge index in the cast and so ends at "num" too.
    const auto i = static_cast<size_t>(ToInt(special));
    return i < specialNames.size() ? std::string(specialNames[i]) : std::string("num");
}
