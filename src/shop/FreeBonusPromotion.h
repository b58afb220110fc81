#pragma once
// The free-bonus promotions of the configuration ("IAPFreeBonusItem" values: a promotion
// id, the product given or "*", and optionally the UTC period in which it runs) and the
// timed flag "ShowOfferWallDoublePromotionInfo": which value is active at a time and what
// its words say. The values come from downloaded configuration, so every word is checked;
// the shop window (GameIAPShop) asks these and keeps its own choice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/DateTime.h"
#include "state/eSpecial.h"

class FreeBonusPromotion {
public:
    // An ISO 8601 date and time ("yyyy-MM-dd", with "THH:mm" or "THH:mm:ss" and fractions of
    // a second); '_' may stand for the 'T' (a value cannot hold a blank); a final 'Z' is
    // allowed, and every time is UTC. Anything else: false.
    static bool ReadTime(std::string_view text, DateTime& out);
    // The first active value in order: two or three words are active at any time, four or
    // more while `nowUtc` is strictly inside the period; values with fewer than two words
    // and periods that do not read (logged as "Exception ...") are skipped. Empty: none.
    static std::string ChooseActive(const std::vector<std::string>& values, DateTime nowUtc);
    // Word 2 (the product), or empty.
    static std::string Sku(std::string_view value);
    // Word 1: -1 for "*", the number of a decimal id (0 and above); none when the value is
    // empty or its id is neither (a configuration error).
    static std::optional<int> Id(std::string_view value);
    // Word 4 read as a time; minValue (no end) when there is none or it does not read.
    static DateTime EndTime(std::string_view value);
    // A flag followed optionally by a period: false when empty, or with a period that does
    // not hold `nowUtc` strictly; else the flag is a non-zero integer.
    static bool IsTimedFlagOn(std::string_view value, DateTime nowUtc);
    // The feature of that exact name, or eSpecial::num.
    static eSpecial SpecialNamed(std::string_view name);
    static std::string SpecialName(eSpecial special);

private:
    static std::vector<std::string> Words(std::string_view value);
    // Reads a period's start and end; false (with the error) when either does not read.
    static bool ReadPeriod(const std::string& startText, const std::string& endText, DateTime& start, DateTime& end,
                           std::string& error);
};
