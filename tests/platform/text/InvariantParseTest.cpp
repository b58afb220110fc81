/*
 * Fixes which texts Invariant reads as numbers, what value they give and what is left in the
 * output after a refusal. Integers and reals use a strict grammar that allows surrounding white
 * space but no group separators. The "Any" functions take a wider one with groups, parentheses,
 * trailing signs and a currency sign. Output variables start at a value no row expects, so a check
 * for 0 after a failure proves that the parser wrote it. Overflow is a failure for integers and
 * reals alike, whereas a real too small to represent is read as zero.
 */
#include "platform/text/Invariant.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// These two names fill the ok column, so that a table row reads as a statement instead of a bare
// true or false.
constexpr bool fail = false;
constexpr bool parses = true;

TEST(InvariantParse, Integers) {
    struct Case {
        std::string text;
        bool ok;
        int32_t value;
    };
    // Both int32_t limits are read and their neighbours one step outside are refused. A sign must
    // touch its digits. The last row gives its length explicitly, so the NUL stays in the text; a
    // reader that stopped at the NUL would wrongly accept "1".
    const Case cases[] = {
        {"0", parses, 0},
        {"42", parses, 42},
        {"-42", parses, -42},
        {"+7", parses, 7},
        {" 12 ", parses, 12},
        {"\t-3\r\n", parses, -3},
        {"00042", parses, 42},
        {"-0", parses, 0},
        {"2147483647", parses, 2147483647},
        {"-2147483648", parses, -2147483647 - 1},
        {"2147483648", fail, 0},
        {"-2147483649", fail, 0},
        {"99999999999999999999999", fail, 0},
        {"", fail, 0},
        {"  ", fail, 0},
        {"-", fail, 0},
        {"1.0", fail, 0},
        {"1e3", fail, 0},
        {"1,000", fail, 0},
        {"- 1", fail, 0},
        {"--1", fail, 0},
        {"1-", fail, 0},
        {"12a", fail, 0},
        {"0x10", fail, 0},
        {"1 2", fail, 0},
        {std::string("1\0", 2), fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        int32_t value = 99;
        EXPECT_EQ(Invariant::TryParseInt(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);  // 0 after a failure
    }
    int64_t wide = 99;
    EXPECT_TRUE(Invariant::TryParseLong("9223372036854775807", wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(Invariant::TryParseLong(" -9223372036854775808 ", wide));
    EXPECT_EQ(wide, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(Invariant::TryParseLong("2147483648", wide));
    EXPECT_EQ(wide, 2147483648LL);
    // The variable still holds 2147483648 from the call before, so the 0 checked next must come
    // from the failed parse.
    EXPECT_FALSE(Invariant::TryParseLong("9223372036854775808", wide));
    EXPECT_EQ(wide, 0);

    EXPECT_EQ(Invariant::ParseIntOr(" 15", -1), 15);
    EXPECT_EQ(Invariant::ParseIntOr("x", -1), -1);
    EXPECT_EQ(Invariant::ParseIntOr("", 8), 8);
}

TEST(InvariantParse, Reals) {
    struct Case {
        std::string text;
        bool ok;
        double value;  // exact as a float too, unless noted in the text
    };
    // Digits may be missing on one side of the point but not on both, and an exponent needs at
    // least one digit. "0e1000" is zero whatever its exponent, while "1e1000" overflows and is
    // refused. "nan" fails because the accepted symbol is spelled "NaN".
    const Case cases[] = {
        {"1.5", parses, 1.5},
        {"-0.25", parses, -0.25},
        {".5", parses, 0.5},
        {"5.", parses, 5},
        {"1e3", parses, 1000},
        {"+2E+2", parses, 200},
        {"1.5e-1", parses, 0.15},
        {"  3.25\t", parses, 3.25},
        {"-0", parses, 0},
        {"0e1000", parses, 0},
        {"000.000", parses, 0},
        {"1e-50", parses, 0},  // too small for a float: zero (a double keeps it, see below)
        {"-1e-50", parses, 0},
        {"1,5", fail, 0},
        {"1 000", fail, 0},
        {"1e", fail, 0},
        {"1e+", fail, 0},
        {"e5", fail, 0},
        {".", fail, 0},
        {"", fail, 0},
        {"1.2.3", fail, 0},
        {"- 1", fail, 0},
        {"(1)", fail, 0},
        {"1-", fail, 0},
        {"nan", fail, 0},
        {"0x1p3", fail, 0},
        {"1e1000", fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        float f = 99;
        EXPECT_EQ(Invariant::TryParseFloat(c.text, f), c.ok);
        EXPECT_EQ(f, static_cast<float>(c.value));
        // -0.0 == 0.0 is true, so the comparison above cannot notice a negative zero from "-0" or
        // "-1e-50"; the sign bit can.
        if (f == 0) {
            EXPECT_FALSE(std::signbit(f));  // zero reads without a sign
        }
        double d = 99;
        EXPECT_EQ(Invariant::TryParseDouble(c.text, d), c.ok);
        // Skips both "1e-50" and "-1e-50". The table holds the float result 0 for them, but a
        // double can represent these values.
        if (c.text.find("1e-50") == std::string::npos) {
            EXPECT_EQ(d, c.value);
        }
    }

    float f = 0;
    EXPECT_TRUE(Invariant::TryParseFloat("0.1", f));
    EXPECT_EQ(f, 0.1f);  // correctly rounded to the float itself, not through a double
    EXPECT_TRUE(Invariant::TryParseFloat("3.4028235e38", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());
    EXPECT_FALSE(Invariant::TryParseFloat("3.5e38", f));  // beyond the float range
    EXPECT_EQ(f, 0);
    // The smallest float is about 1.4e-45. 1e-45 is more than half of that, so it rounds up to it
    // and not down to zero.
    EXPECT_TRUE(Invariant::TryParseFloat("1e-45", f));
    EXPECT_EQ(f, std::numeric_limits<float>::denorm_min());
    // 16777217 is 2^24 + 1. Floats are two apart from there on, so it lies midway between 16777216
    // and 16777218.
    EXPECT_TRUE(Invariant::TryParseFloat("16777217", f));  // halfway: ties to even
    EXPECT_EQ(f, 16777216.0f);

    double d = 0;
    EXPECT_TRUE(Invariant::TryParseDouble("1e-50", d));
    EXPECT_EQ(d, 1e-50);
    EXPECT_TRUE(Invariant::TryParseDouble("1.7976931348623157e308", d));
    EXPECT_EQ(d, std::numeric_limits<double>::max());
    EXPECT_FALSE(Invariant::TryParseDouble("1e309", d));
    EXPECT_TRUE(Invariant::TryParseDouble("4.9e-324", d));
    EXPECT_EQ(d, std::numeric_limits<double>::denorm_min());
    EXPECT_TRUE(Invariant::TryParseDouble("1e-400", d));
    EXPECT_EQ(d, 0);
    // Digits beyond a double's precision are accepted and the value is rounded to the nearest
    // double. In the next text they matter: a reader that kept just 15 digits would give 0.3, not
    // 0.1 + 0.2.
    EXPECT_TRUE(Invariant::TryParseDouble("123456789012345678901234567890", d));
    EXPECT_EQ(d, 1.2345678901234568e29);
    EXPECT_TRUE(Invariant::TryParseDouble("0.30000000000000004441", d));
    EXPECT_EQ(d, 0.1 + 0.2);

    // The symbols that ToString writes.
    EXPECT_TRUE(Invariant::TryParseFloat(" NaN ", f));
    EXPECT_TRUE(std::isnan(f));
    EXPECT_TRUE(Invariant::TryParseFloat("Infinity", f));
    EXPECT_EQ(f, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(Invariant::TryParseDouble("-Infinity", d));
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    // A sign is accepted with the minus only; the symbol is matched as ToString writes it.
    EXPECT_FALSE(Invariant::TryParseDouble("+Infinity", d));

    EXPECT_EQ(Invariant::ParseFloatOr("2.5", 0), 2.5f);
    // The strict grammar refuses the comma, so the caller gets the fallback and not 2 or 25.
    EXPECT_EQ(Invariant::ParseFloatOr("2,5", -1), -1.0f);
}

TEST(InvariantParse, AnyNumberStyle) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1,234.5", parses, 1234.5},
        {"1,5", parses, 15},  // ',' separates groups, it is not a decimal point
        {"1,,2,", parses, 12},
        {" +1,000 ", parses, 1000},
        {"(5)", parses, -5},
        {" (2.5 ) ", parses, -2.5},
        {"( 5)", fail, 0},       // no white space after an opening sign
        {"5-", parses, -5},
        {"5 -", parses, -5},
        {"\u00a43", parses, 3},
        {"3\u00a4", parses, 3},
        {"-\u00a4 3", parses, -3},  // after a currency sign, white space may follow the sign
        {"2e3", parses, 2000},
        {",5", fail, 0},         // a group separator needs a digit before it
        {"1.5,0", fail, 0},      // and belongs to the integer part
        {"-(5)", fail, 0},       // one sign only
        {"-5-", fail, 0},
        {"(5", fail, 0},
        {"5)", fail, 0},
        {"- 5", fail, 0},
        {"$5", fail, 0},
        {"\u00a4\u00a45", fail, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        double d = 99;
        EXPECT_EQ(Invariant::TryParseDoubleAny(c.text, d), c.ok);
        EXPECT_EQ(d, c.value);
        float f = 99;
        EXPECT_EQ(Invariant::TryParseFloatAny(c.text, f), c.ok);
        // The table's values are all exact as floats, so one expected column serves both types.
        EXPECT_EQ(f, static_cast<float>(c.value));
    }
}

}  // namespace
