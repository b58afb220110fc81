/*
 * Pins the exact text that Invariant writes for numbers, mostly through tables of value, format
 * and expected string. Values are first rounded to a fixed count of significant digits, 7 for
 * float and 15 for double, and then shaped by the format, which explains many rows that look wrong
 * next to the stored binary value. The tests go from the general form through the standard letters
 * with an optional precision to custom patterns. One test sends text back through the parsers to
 * show which precision keeps a value intact. The last checks that an unusable format logs a
 * message and falls back to the general form.
 */
#include "platform/text/Invariant.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

constexpr float floatNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float floatInf = std::numeric_limits<float>::infinity();

TEST(InvariantFormat, FloatGeneralSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Plain notation is used while the number needs no more than 7 integer digits and is not below
    // 0.0001: 1234567 stays plain, but 1e7 turns into "1E+07" and 1e-5 into "1E-05". The exponent
    // has a sign and at least two digits, trailing zeros are dropped, and negative zero prints
    // without its sign.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {100.0f, "100"},
        {1.0f, "1"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1.2345678e8f, "1.234568E+08"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {-2.5f, "-2.5"},
        {-2.3f, "-2.3"},
        {6.532f, "6.532"},
        {1.1f, "1.1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::min(), "1.175494E-38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {12345665.0f, "1.234567E+07"},  // exactly halfway at 7 digits: away from zero
        {floatNaN, "NaN"},
        {floatInf, "Infinity"},
        {-floatInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Invariant::ToString(c.value), c.text);
        // An empty format and a bare "G" must both give the same text as ToString.
        EXPECT_EQ(Invariant::Format(c.value, ""), c.text);
        EXPECT_EQ(Invariant::Format(c.value, "G"), c.text);
    }
}

TEST(InvariantFormat, DoubleGeneralFifteenDigitsAndIntegers) {
    struct Case {
        double value;
        const char* text;
    };
    // The same rules with 15 digits. 0.1 + 0.2 is stored as about 0.30000000000000004, which
    // rounds to "0.3"; 1e15 has 16 integer digits, so it switches to an exponent.
    const Case cases[] = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e15, "1E+15"},
        {1e-5, "1E-05"},
        {-1.5e-300, "-1.5E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {-0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Invariant::ToString(c.value), c.text);
    }
    EXPECT_EQ(Invariant::ToString(int32_t{-2147483647 - 1}), "-2147483648");
    EXPECT_EQ(Invariant::ToString(uint32_t{4294967295u}), "4294967295");
    // The lowest value is written as a subtraction because 9223372036854775808 does not fit a
    // signed 64-bit literal.
    EXPECT_EQ(Invariant::ToString(int64_t{-9223372036854775807LL - 1}), "-9223372036854775808");
    EXPECT_EQ(Invariant::ToString(uint64_t{18446744073709551615ULL}), "18446744073709551615");
}

TEST(InvariantFormat, SavedFloatsRoundTrip) {
    // Values of the kind the saves hold come back exactly through the 7-digit text.
    for (const float v : {0.0f, 1.0f, -1.0f, 0.1f, 0.5f, -2.3f, 6.532f, 123.456f, 1e-3f, 3.14159f, 1e7f,
                          65535.0f, 0.0001f, -4096.25f, 1234.567f}) {
        float back = 0;
        ASSERT_TRUE(Invariant::TryParseFloat(Invariant::ToString(v), back)) << v;
        EXPECT_EQ(back, v) << Invariant::ToString(v);
    }
    // G7 does not keep every float: 1 + 2^-23 prints as "1". With 9 (float) and 17 (double)
    // significant digits every value comes back.
    EXPECT_EQ(Invariant::ToString(1.0f + 1.0f / 8388608.0f), "1");
    // A fixed start value gives the same 20000 bit patterns on each run. The arithmetic is
    // unsigned, so its overflow wraps and is well defined.
    uint32_t bits = 0x12345u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;  // spread over all exponents and signs
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Random bits also form infinities and NaNs. NaN never equals itself, so the comparison
        // below would fail for it.
        if (!std::isfinite(f)) continue;
        float back = 0;
        ASSERT_TRUE(Invariant::TryParseFloat(Invariant::Format(f, "G9"), back));
        ASSERT_EQ(back, f) << Invariant::Format(f, "G9");
        // The factor fills low bits of the double that a widened float leaves at zero, so the
        // 17-digit check does not run on float-like values alone.
        const double d = static_cast<double>(f) * 1.0000000001;
        double backD = 0;
        ASSERT_TRUE(Invariant::TryParseDouble(Invariant::Format(d, "G17"), backD));
        ASSERT_EQ(backD, d) << Invariant::Format(d, "G17");
    }
}

TEST(InvariantFormat, FixedAndNumber) {
    struct Case {
        double value;
        // Picks the overload, and with it whether the value is first rounded to 7 or to 15 digits.
        bool isFloat;
        const char* format;
        const char* text;
    };
    // Rounding happens twice. The double 2.675 is stored slightly below that, but 15 digits make
    // it 2.67500000000000 and two decimals then give "2.68". In the same way the float 123456789
    // keeps seven digits and prints as "123456800". The sign is decided after rounding, so -0.001
    // with two decimals is "0.00". F and N without a number mean two decimals, and N adds a comma
    // between groups of three digits.
    const Case cases[] = {
        {0.125, true, "F2", "0.13"},      // exact half: away from zero
        {2.5, true, "F0", "3"},
        {-2.5, true, "F0", "-3"},
        {1.005f, true, "F2", "1.01"},     // 7 digits 1.005000 first, then 2 decimals
        {1.005, false, "F2", "1.01"},     // 15 digits 1.00500000000000
        {2.675, false, "F2", "2.68"},
        {0.5, true, "F0", "1"},
        {0.4999f, true, "F0", "0"},
        {-0.001f, true, "F2", "0.00"},    // no minus sign on zero
        {99.995f, true, "F2", "100.00"},
        {1234.5, true, "F1", "1234.5"},
        {1.0, true, "F", "1.00"},
        {0.1f, true, "F9", "0.100000000"},  // past 7 digits only zeros
        {123456789.0f, true, "F0", "123456800"},
        {1e7, true, "F2", "10000000.00"},
        {0.001, false, "F1", "0.0"},
        {0.05, false, "f1", "0.1"},
        {1234567.891, false, "N2", "1,234,567.89"},
        {1234.5f, true, "N0", "1,235"},
        {-1234.5, false, "N", "-1,234.50"},
        {999.5, false, "N0", "1,000"},
        {123.0, false, "N0", "123"},
        {0.5, false, "n1", "0.5"},
        {-0.4, false, "N0", "0"},
        {1e21, false, "N0", "1,000,000,000,000,000,000,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.text);
        if (c.isFloat) {
            // The cast loses nothing: each value marked as float is a float literal or exactly
            // representable as one.
            EXPECT_EQ(Invariant::Format(static_cast<float>(c.value), c.format), c.text);
        } else {
            EXPECT_EQ(Invariant::Format(c.value, c.format), c.text);
        }
    }
    EXPECT_EQ(Invariant::Format(int32_t{5}, "F2"), "5.00");
    EXPECT_EQ(Invariant::Format(int32_t{-12}, "F1"), "-12.0");
    EXPECT_EQ(Invariant::Format(int32_t{1234567}, "N0"), "1,234,567");
    EXPECT_EQ(Invariant::Format(int64_t{-1000}, "N0"), "-1,000");
    // NaN and the infinities have no digits to shape, so the format does not change their text.
    EXPECT_EQ(Invariant::Format(floatNaN, "F2"), "NaN");
    EXPECT_EQ(Invariant::Format(-floatInf, "N0"), "-Infinity");
}

TEST(InvariantFormat, PercentDecimalHexAndGeneralPrecision) {
    // P multiplies by 100, then rounds, and puts a space before the sign: 0.00125 becomes 0.125
    // and then "0.13 %". Two decimals are the default.
    EXPECT_EQ(Invariant::Format(0.5, "P0"), "50 %");
    EXPECT_EQ(Invariant::Format(0.5, "P"), "50.00 %");
    EXPECT_EQ(Invariant::Format(0.1234, "P1"), "12.3 %");
    EXPECT_EQ(Invariant::Format(0.125f, "P1"), "12.5 %");
    EXPECT_EQ(Invariant::Format(0.00125, "P2"), "0.13 %");
    EXPECT_EQ(Invariant::Format(-0.05, "P0"), "-5 %");
    EXPECT_EQ(Invariant::Format(12.3456, "p0"), "1,235 %");
    EXPECT_EQ(Invariant::Format(int32_t{1}, "P0"), "100 %");

    // The number after D is a minimum count of digits. The sign is not counted, so -5 with D3 is
    // "-005", and longer numbers are never cut.
    EXPECT_EQ(Invariant::Format(int32_t{5}, "D2"), "05");
    EXPECT_EQ(Invariant::Format(int32_t{59}, "D2"), "59");
    EXPECT_EQ(Invariant::Format(int32_t{-5}, "D3"), "-005");
    EXPECT_EQ(Invariant::Format(int32_t{123}, "d2"), "123");
    EXPECT_EQ(Invariant::Format(int32_t{0}, "D"), "0");
    EXPECT_EQ(Invariant::Format(int32_t{-2147483647 - 1}, "D"), "-2147483648");
    EXPECT_EQ(Invariant::Format(uint64_t{18446744073709551615ULL}, "D21"), "018446744073709551615");

    EXPECT_EQ(Invariant::Format(int32_t{255}, "X"), "FF");
    EXPECT_EQ(Invariant::Format(int32_t{255}, "x4"), "00ff");
    EXPECT_EQ(Invariant::Format(int32_t{0}, "X2"), "00");
    // Negative numbers print as two's complement in the width of their own type, so -1 has 8
    // digits as int32_t and 16 as int64_t. The case of the letter X sets the case of the digits.
    EXPECT_EQ(Invariant::Format(int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(Invariant::Format(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(Invariant::Format(uint32_t{0xDEADBEEFu}, "x"), "deadbeef");

    EXPECT_EQ(Invariant::Format(1234.5678, "G5"), "1234.6");
    EXPECT_EQ(Invariant::Format(0.000012345, "G3"), "1.23E-05");
    EXPECT_EQ(Invariant::Format(0.000012345, "g3"), "1.23e-05");
    EXPECT_EQ(Invariant::Format(0.125, "G2"), "0.13");
    // A precision makes an integer follow the rules for reals: six integer digits are more than
    // three, so an exponent appears. A plain "G" prints the integer in full.
    EXPECT_EQ(Invariant::Format(int32_t{123456}, "G3"), "1.23E+05");
    EXPECT_EQ(Invariant::Format(int32_t{123456}, "G"), "123456");
    // Nine digits show the stored value of 0.1f, which the default seven digits hide.
    EXPECT_EQ(Invariant::Format(0.1f, "G9"), "0.100000001");
}

TEST(InvariantFormat, CustomPatterns) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // '0' always writes a digit and '#' only a significant one, so zero under "#" gives an empty
    // text. A comma between digit places groups thousands, while each comma after the last one
    // divides by 1000: 1234567890 with two becomes 1234.56789 and then "1,235". Other text, quoted
    // text and a character after a backslash are copied. In the last row the quoted "0." is such
    // text and the final 0 prints the 3.
    const Case cases[] = {
        {3.14159, "0.00", "3.14"},
        {-12.3456, "0.000", "-12.346"},
        {1.25, "0.0", "1.3"},
        {-1.5, "0.0", "-1.5"},
        {-0.001, "0.00", "0.00"},
        {-0.5, "0", "-1"},
        {0.0003, "0.000", "0.000"},
        {5, "0000", "0005"},
        {12345, "0000", "12345"},
        {7, "00", "07"},
        {1234567, "#,##0", "1,234,567"},
        {123, "#,##0", "123"},
        {0, "#,##0", "0"},
        {1234567, "#,#", "1,234,567"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "0,", "1235"},          // a comma before the end divides by 1000
        {1234567890, "#,##0,,", "1,235"},
        {0.5, "0.#", "0.5"},
        {2, "0.#", "2"},
        {0.05, "0.#", "0.1"},
        {0, "#", ""},
        {0.5, "#.##", ".5"},
        {0.456, "#0.0#", "0.46"},
        {123.456, "00000.0", "00123.5"},
        {42, "Total: 0 pts", "Total: 42 pts"},
        {12, "'#'0", "#12"},
        {7, "\\#0", "#7"},
        {3, "\"0.\"0", "0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.text);
        EXPECT_EQ(Invariant::Format(c.value, c.format), c.text);
    }
    EXPECT_EQ(Invariant::Format(10.0f / 3.0f, "0.000"), "3.333");
    // The seven digits are taken first here too, so the places after them are zeros and not the
    // tail of the stored float.
    EXPECT_EQ(Invariant::Format(0.1f, "0.0000000000"), "0.1000000000");
    EXPECT_EQ(Invariant::Format(int32_t{7}, "0000"), "0007");
    EXPECT_EQ(Invariant::Format(int32_t{-7}, "000"), "-007");
    EXPECT_EQ(Invariant::Format(int64_t{1234567}, "#,##0"), "1,234,567");
    EXPECT_EQ(Invariant::Format(floatInf, "0.00"), "Infinity");
}

TEST(InvariantFormat, WrongFormatsWarnAndFallBack) {
    // The capture has to exist before the calls it counts. D and X work on integers only, and Q is
    // not a known letter; each call still returns the general text and logs once.
    LogCapture log;
    EXPECT_EQ(Invariant::Format(1.5f, "D2"), "1.5");
    EXPECT_EQ(Invariant::Format(1.5, "X"), "1.5");
    EXPECT_EQ(Invariant::Format(int32_t{12}, "Q2"), "12");
    EXPECT_EQ(log.count(), 3u);
}

}  // namespace
