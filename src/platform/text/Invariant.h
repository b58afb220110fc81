#pragma once
// Numbers as text in the invariant culture ('.' decimal point, ',' group separator), exactly
// as the saves, settings and payloads write and read them, with the standard and custom
// number formats. Stateless; owned by the text area.
#include <cstdint>
#include <string>
#include <string_view>

class Invariant {
public:
    // Integers: optional white space around, an optional leading sign, decimal digits.
    // Floats: the same plus a decimal point and an exponent ("1.5e-3"); no group separators.
    // The symbols "NaN", "Infinity" and "-Infinity" are read too (so that ToString round
    // trips). A value out of range (also a float beyond its largest finite value) fails;
    // one too small for the type reads as 0 (zero, also "-0", reads without a sign). On
    // failure the output is 0 and the result false.
    // White space here is space, tab, LF, VT, FF and CR.
    static bool TryParseInt(std::string_view text, int32_t& out);
    static bool TryParseLong(std::string_view text, int64_t& out);
    static bool TryParseFloat(std::string_view text, float& out);
    static bool TryParseDouble(std::string_view text, double& out);
    // The full number syntax ("any number style"): the float syntax plus a trailing sign,
    // parentheses for a negative number ("(5)"), ',' group separators in the integer part
    // (ignored: "1,5" reads as 15) and the currency sign U+00A4.
    static bool TryParseFloatAny(std::string_view text, float& out);
    static bool TryParseDoubleAny(std::string_view text, double& out);

    static int32_t ParseIntOr(std::string_view text, int32_t fallback);
    static float ParseFloatOr(std::string_view text, float fallback);

    // Decimal integers; floats in the general format with at most 7 significant digits
    // ("G7": 0.1f gives "0.1", 1.2345678e8f "1.234568E+08", 1e-5f "1E-05"), doubles with
    // at most 15 ("G15"). Negative zero prints "0"; NaN "NaN"; infinities "Infinity" and
    // "-Infinity".
    static std::string ToString(int32_t value);
    static std::string ToString(uint32_t value);
    static std::string ToString(int64_t value);
    static std::string ToString(uint64_t value);
    static std::string ToString(float value);
    static std::string ToString(double value);

    // Standard formats: a letter and an optional precision of one or two digits.
    //   F/f fixed ("F2"; 2 decimals by default), N/n fixed with ',' groups, P/p percent
    //   ("P1" of 0.5 gives "50.0 %"), G/g general (E or e for the exponent), D/d integers
    //   zero-padded to the precision, X/x integers in hexadecimal (two's complement of the
    //   value's width for negatives), zero-padded.
    // Any other text is a custom pattern of '0' (a digit, zero when absent), '#' (a digit
    // when significant), '.', ',' (groups of three between digit places, or a division by
    // 1000 for each ',' just before the point or the end), quoted literals ('...' or "...")
    // and '\' escapes; other characters are copied. '%', the per-mille sign, exponents and
    // ';' sections are not interpreted. An empty format is "G".
    // Rounding: floats first become their 7 significant digits (doubles 15; the G format
    // with a larger precision uses 9 and 17), rounded half away from zero on the exact
    // binary value; F, N, P, G and custom patterns then round those decimal digits half away
    // from zero. So 0.125f with "F2" gives "0.13", 2.5f with "F0" "3", and 1.005f (stored as
    // 1.00499999523...) with "F2" gives "1.01", since its 7 digits are 1.005000. A result
    // that rounds to zero never carries a minus sign. NaN and infinities print as in
    // ToString whatever the format. D or X with a float, and an unknown letter format, log
    // a warning and give the general format.
    static std::string Format(int32_t value, std::string_view format);
    static std::string Format(uint32_t value, std::string_view format);
    static std::string Format(int64_t value, std::string_view format);
    static std::string Format(uint64_t value, std::string_view format);
    static std::string Format(float value, std::string_view format);
    static std::string Format(double value, std::string_view format);
};
