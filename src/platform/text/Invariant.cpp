#include "platform/text/Invariant.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace {

// ---------------------------------------------------------------------------------------
// Decimal numbers: value = 0.d1d2d3... x 10^scale, digits without leading or trailing
// zeros (empty for zero).
struct Number {
    std::string digits;
    int64_t scale = 0;
    bool negative = false;
};

// ---------------------------------------------------------------------------------------
// Parsing.

enum Style : unsigned {
    kLeadingWhite = 1u << 0,
    kTrailingWhite = 1u << 1,
    kLeadingSign = 1u << 2,
    kTrailingSign = 1u << 3,
    kParentheses = 1u << 4,
    kDecimalPoint = 1u << 5,
    kThousands = 1u << 6,
    kExponent = 1u << 7,
    kCurrency = 1u << 8,
};
constexpr unsigned integerStyle = kLeadingWhite | kTrailingWhite | kLeadingSign;
constexpr unsigned floatStyle = integerStyle | kDecimalPoint | kExponent;
constexpr unsigned anyStyle = floatStyle | kTrailingSign | kParentheses | kThousands | kCurrency;

constexpr std::string_view currencySign = "\xC2\xA4";  // U+00A4, the invariant currency sign

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the whole text as a number in the given styles. Only one sign in all (a leading or
// a trailing sign, or parentheses); no white space between a leading sign and the digits;
// group separators only after the first digit and before the decimal point; an 'e' that is
// not followed by exponent digits is not part of the number (so the text fails).
bool ParseNumber(std::string_view s, unsigned styles, Number& number) {
    std::size_t p = 0;
    const auto at = [&](std::size_t i) { return i < s.size() ? s[i] : '\0'; };
    bool sign = false, parens = false, currency = false;
    bool currencyAllowed = (styles & kCurrency) != 0;

    for (;; ++p) {
        const char ch = at(p);
        if (IsWhite(ch) && (styles & kLeadingWhite) && !(sign && !currency)) continue;
        if ((styles & kLeadingSign) && !sign && (ch == '+' || ch == '-')) {
            sign = true;
            number.negative = ch == '-';
        } else if (ch == '(' && (styles & kParentheses) && !sign) {
            sign = parens = true;
            number.negative = true;
        } else if (currencyAllowed && s.substr(p).starts_with(currencySign)) {
            currency = true;
            currencyAllowed = false;
            p += currencySign.size() - 1;
        } else {
            break;
        }
    }

    bool digits = false, nonZero = false, decimal = false;
    for (;; ++p) {
        const char ch = at(p);
        if (IsDigit(ch)) {
            digits = true;
            if (ch != '0' || nonZero) {
                number.digits.push_back(ch);
                nonZero = true;
                if (!decimal) ++number.scale;
            } else if (decimal) {
                --number.scale;
            }
        } else if ((styles & kDecimalPoint) && !decimal && ch == '.') {
            decimal = true;
        } else if ((styles & kThousands) && digits && !decimal && ch == ',') {
            // group separators carry no value
        } else {
            break;
        }
    }
    if (!digits) return false;

    if ((at(p) == 'e' || at(p) == 'E') && (styles & kExponent)) {
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (at(q) == '+' || at(q) == '-') negativeExponent = at(q++) == '-';
        if (IsDigit(at(q))) {
            int64_t exponent = 0;
            while (IsDigit(at(q))) {
                // Past any meaningful size the exponent only has to stay huge.
                if (exponent < 100000) exponent = exponent * 10 + (at(q) - '0');
                ++q;
            }
            number.scale += negativeExponent ? -exponent : exponent;
            p = q;
        }
    }

    for (;; ++p) {
        const char ch = at(p);
        if (IsWhite(ch) && (styles & kTrailingWhite)) continue;
        if ((styles & kTrailingSign) && !sign && (ch == '+' || ch == '-')) {
            sign = true;
            number.negative = ch == '-';
        } else if (ch == ')' && parens) {
            parens = false;
        } else if (currencyAllowed && s.substr(p).starts_with(currencySign)) {
            currencyAllowed = false;
            p += currencySign.size() - 1;
        } else {
            break;
        }
    }
    if (parens || p != s.size()) return false;

    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number = Number{};  // zero carries no sign
    return true;
}

// The magnitude of an integer-valued number within `limit`; false when it is larger or has
// a fraction.
bool ToMagnitude(const Number& n, uint64_t limit, uint64_t& magnitude) {
    magnitude = 0;
    if (n.digits.empty()) return true;
    if (n.scale < static_cast<int64_t>(n.digits.size()) || n.scale > 20) return false;
    for (int64_t i = 0; i < n.scale; ++i) {
        const uint64_t digit = i < static_cast<int64_t>(n.digits.size()) ? n.digits[i] - '0' : 0;
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    return true;
}

template <class T>
T FromMagnitude(bool negative, uint64_t magnitude) {
    return negative ? static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1) : static_cast<T>(magnitude);
}

template <class T>
uint64_t MagnitudeLimit(bool negative) {
    return negative ? uint64_t(std::numeric_limits<T>::max()) + 1 : uint64_t(std::numeric_limits<T>::max());
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
    out = 0;
    // The form the game writes itself (an optional minus and at most 18 digits, which
    // cannot overflow the magnitude) is read directly; every other form takes the grammar.
    const bool minus = !text.empty() && text.front() == '-';
    const std::string_view plain = minus ? text.substr(1) : text;
    if (!plain.empty() && plain.size() <= 18 && std::all_of(plain.begin(), plain.end(), IsDigit)) {
        uint64_t magnitude = 0;
        for (const char ch : plain) magnitude = magnitude * 10 + uint64_t(ch - '0');
        if (magnitude > MagnitudeLimit<T>(minus)) return false;
        out = FromMagnitude<T>(minus, magnitude);
        return true;
    }
    Number n;
    if (!ParseNumber(text, integerStyle, n)) return false;
    uint64_t magnitude = 0;
    if (!ToMagnitude(n, MagnitudeLimit<T>(n.negative), magnitude)) return false;
    out = FromMagnitude<T>(n.negative, magnitude);
    return true;
}

// Reads a real number; the conversion is correctly rounded to T.
template <class T>
bool ParseReal(std::string_view text, unsigned styles, T& out) {
    out = 0;
    Number n;
    if (!ParseNumber(text, styles, n)) {
        // The symbols that ToString writes for values that are not numbers.
        std::string_view t = text;
        while (!t.empty() && IsWhite(t.front())) t.remove_prefix(1);
        while (!t.empty() && IsWhite(t.back())) t.remove_suffix(1);
        if (t == "NaN") out = std::numeric_limits<T>::quiet_NaN();
        else if (t == "Infinity") out = std::numeric_limits<T>::infinity();
        else if (t == "-Infinity") out = -std::numeric_limits<T>::infinity();
        else return false;
        return true;
    }
    if (n.digits.empty()) return true;
    // Far outside the range the result is decided without building the text.
    if (n.scale > 400) return false;
    if (n.scale < -400) return true;
    const std::string decimal = "0." + n.digits + "e" + std::to_string(n.scale);
    T value = 0;
    const auto result = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (n.scale > 0) return false;  // beyond the largest finite value
        value = 0;                       // too small: reads as zero
    } else if (result.ec != std::errc() || std::isinf(value)) {
        return false;
    }
    out = value == 0 ? T(0) : (n.negative ? -value : value);  // zero reads without a sign
    return true;
}

// ---------------------------------------------------------------------------------------
// Formatting.

enum class Kind { Int32, UInt32, Int64, UInt64, Float, Double };

struct Value {
    Kind kind;
    bool negative = false;
    uint64_t magnitude = 0;  // integers
    double real = 0;         // floats and doubles
    bool isInteger() const { return kind != Kind::Float && kind != Kind::Double; }
};

Value IntValue(Kind kind, int64_t v) {
    Value value{kind};
    value.negative = v < 0;
    value.magnitude = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    return value;
}

Value UIntValue(Kind kind, uint64_t v) {
    Value value{kind};
    value.magnitude = v;
    return value;
}

Value RealValue(Kind kind, double v) {
    Value value{kind};
    value.real = v;
    return value;
}

// The default significant digits of the general format, per type.
int GeneralPrecision(Kind kind) {
    switch (kind) {
        case Kind::Int32: case Kind::UInt32: return 10;
        case Kind::Int64: return 19;
        case Kind::UInt64: return 20;
        case Kind::Float: return 7;
        case Kind::Double: return 15;
    }
    return 15;
}

Number FromInteger(bool negative, uint64_t magnitude) {
    Number n;
    if (magnitude == 0) return n;
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    n.digits.assign(buffer, end);
    n.scale = static_cast<int64_t>(n.digits.size());
    while (n.digits.back() == '0') n.digits.pop_back();
    n.negative = negative;
    return n;
}

// The finite value `v` rounded to `precision` significant digits, half away from zero on
// its exact binary value.
Number FromReal(double v, int precision) {
    Number n;
    const double a = std::fabs(v);
    if (a == 0) return n;
    n.negative = v < 0;

    // Correctly rounded (ties to even) scientific form: d.ddddde+XX.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, a, std::chars_format::scientific,
                                   precision - 1).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') n.digits.push_back(text[i]);
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

    // Ties to even and ties away from zero differ only when the value lies exactly halfway
    // above a result that ends in an even digit. Incrementing an even digit never carries.
    if ((n.digits.back() - '0') % 2 == 0) {
        const std::string tie = "0." + n.digits + "5e" + std::to_string(exponent + 1);
        double tieValue = 0;
        std::from_chars(tie.data(), tie.data() + tie.size(), tieValue);
        if (tieValue == a) {
            // Same nearest double; compare with the exact expansion (a double has at most
            // 767 significant digits).
            char exact[900];
            std::snprintf(exact, sizeof exact, "%.800e", a);
            std::string digits;
            const char* c = exact;
            for (; *c != 'e'; ++c) {
                if (*c != '.') digits.push_back(*c);
            }
            const std::string expected = n.digits + "5";
            if (digits.compare(0, expected.size(), expected) == 0 &&
                digits.find_first_not_of('0', expected.size()) == std::string::npos) {
                ++n.digits.back();
            }
        }
    }
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    n.scale = exponent + 1;
    return n;
}

// Keeps `pos` digits (counted from the first significant one; negative keeps none),
// rounding half away from zero on the decimal digits. A number that becomes zero loses
// its sign.
void RoundNumber(Number& n, int64_t pos) {
    std::string& d = n.digits;
    const auto size = static_cast<int64_t>(d.size());
    int64_t i = std::clamp<int64_t>(pos, 0, size);
    if (i == pos && i < size && d[i] >= '5') {
        while (i > 0 && d[i - 1] == '9') --i;
        if (i > 0) {
            ++d[i - 1];
        } else {
            ++n.scale;
            d[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && d[i - 1] == '0') --i;
    }
    d.resize(static_cast<std::size_t>(i));
    if (i == 0) n = Number{};
}

void AppendFixed(std::string& out, const Number& n, int decimals, bool groups) {
    const std::string& d = n.digits;
    std::size_t k = 0;
    const auto next = [&] { return k < d.size() ? d[k++] : '0'; };
    int64_t digPos = n.scale;
    if (digPos > 0) {
        std::string integer;
        while (digPos > 0) {
            integer.push_back(next());
            --digPos;
        }
        if (groups) {
            const std::size_t first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
            out.append(integer, 0, first);
            for (std::size_t g = first; g < integer.size(); g += 3) {
                out.push_back(',');
                out.append(integer, g, 3);
            }
        } else {
            out.append(integer);
        }
    } else {
        out.push_back('0');
    }
    if (decimals > 0) {
        out.push_back('.');
        if (digPos < 0) {
            const int zeros = static_cast<int>(std::min<int64_t>(-digPos, decimals));
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        while (decimals-- > 0) out.push_back(next());
    }
}

void AppendGeneral(std::string& out, const Number& n, int maxDigits, char exponentChar) {
    const std::string& d = n.digits;
    std::size_t k = 0;
    int64_t digPos = n.scale;
    const bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    if (digPos > 0) {
        do {
            out.push_back(k < d.size() ? d[k++] : '0');
        } while (--digPos > 0);
    } else {
        out.push_back('0');
    }
    if (k < d.size() || digPos < 0) {
        out.push_back('.');
        for (; digPos < 0; ++digPos) out.push_back('0');
        out.append(d, k, std::string::npos);
    }
    if (scientific) {
        const int64_t exponent = n.scale - 1;
        out.push_back(exponentChar);
        out.push_back(exponent < 0 ? '-' : '+');
        const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
        if (digits.size() < 2) out.push_back('0');
        out.append(digits);
    }
}

// A custom pattern of digit places; see the header for the characters it knows.
std::string FormatCustom(Number n, std::string_view format) {
    int digitCount = 0, decimalPos = -1, firstDigit = INT_MAX, lastDigit = 0;
    int thousandPos = -1, thousandCount = 0;
    bool thousandSeps = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        switch (ch) {
            case '#': ++digitCount; break;
            case '0':
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '\'': case '"':
                while (++i < format.size() && format[i] != ch) {}
                break;
            case '\\':
                ++i;
                break;
            default: break;
        }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    int scaleAdjust = 0;
    if (thousandPos >= 0) {
        // Commas right before the point (or the end) divide by 1000 each; others group.
        if (thousandPos == decimalPos) scaleAdjust = -3 * thousandCount;
        else thousandSeps = true;
    }
    if (!n.digits.empty()) {
        n.scale += scaleAdjust;
        RoundNumber(n, n.scale + digitCount - decimalPos);
    }

    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;  // forced integer digits
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;     // minus forced decimals
    int64_t digPos = std::max<int64_t>(n.scale, decimalPos);
    int64_t adjust = n.scale - decimalPos;  // integer digits beyond the pattern's places

    // Digit positions (counted from the point) after which a group separator follows.
    std::vector<int64_t> separators;
    if (thousandSeps) {
        const int64_t total = std::max<int64_t>(firstDigit, digPos + std::min<int64_t>(adjust, 0));
        for (int64_t g = 3; total > g; g += 3) separators.push_back(g);
    }
    auto separator = separators.rbegin();

    std::string out;
    if (n.negative) out.push_back('-');
    const std::string& d = n.digits;
    std::size_t k = 0;
    bool decimalWritten = false;
    const auto digit = [&](char c) {
        out.push_back(c);
        if (thousandSeps && digPos > 1 && separator != separators.rend() && digPos == *separator + 1) {
            out.push_back(',');
            ++separator;
        }
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The first digit place takes every integer digit the pattern has no place for.
            for (; adjust > 0; --adjust, --digPos) digit(k < d.size() ? d[k++] : '0');
        }
        switch (ch) {
            case '#': case '0': {
                char c = 0;
                if (adjust < 0) {
                    ++adjust;
                    if (digPos <= firstDigit) c = '0';
                } else if (k < d.size()) {
                    c = d[k++];
                } else if (digPos > lastDigit) {
                    c = '0';
                }
                if (c != 0) digit(c);
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                if (lastDigit < 0 || (decimalPos < digitCount && k < d.size())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case ',': break;
            case '\'': case '"':
                while (++i < format.size() && format[i] != ch) out.push_back(format[i]);
                break;
            case '\\':
                if (++i < format.size()) out.push_back(format[i]);
                break;
            default: out.push_back(ch); break;
        }
    }
    return out;
}

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

std::string KindName(Kind kind) { return kind == Kind::Float ? "float" : "double"; }

std::string FormatValue(const Value& value, std::string_view format) {
    if (!value.isInteger() && !std::isfinite(value.real)) return NonFinite(value.real);

    // A standard format is a letter and at most two digits; anything else is a pattern.
    char letter = 'G';
    int precision = -1;
    bool standard = format.empty();
    if (!format.empty() && ((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z')) &&
        format.size() <= 3 && std::all_of(format.begin() + 1, format.end(), IsDigit)) {
        standard = true;
        letter = format[0];
        if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    }

    const auto number = [&](int realPrecision) {
        if (value.isInteger()) return FromInteger(value.negative, value.magnitude);
        return FromReal(value.real, realPrecision);
    };
    const int defaultDigits = value.kind == Kind::Float ? 7 : 15;

    if (!standard) return FormatCustom(number(defaultDigits), format);

    char upper = static_cast<char>(letter & ~0x20);
    if ((upper == 'D' || upper == 'X') && !value.isInteger()) {
        Log::Warning("Invariant::Format: format \"" + std::string(format) + "\" needs an integer, not a " +
                     KindName(value.kind));
        letter = upper = 'G';
        precision = -1;
    } else if (upper != 'D' && upper != 'X' && upper != 'F' && upper != 'N' && upper != 'P' && upper != 'G') {
        Log::Warning("Invariant::Format: unknown format \"" + std::string(format) + "\"");
        letter = upper = 'G';
        precision = -1;
    }

    std::string out;
    switch (upper) {
        case 'D': {
            const std::string digits = std::to_string(value.magnitude);
            if (value.negative) out.push_back('-');
            if (precision > static_cast<int>(digits.size())) out.append(precision - digits.size(), '0');
            out.append(digits);
            return out;
        }
        case 'X': {
            uint64_t bits = value.negative ? uint64_t(0) - value.magnitude : value.magnitude;
            if (value.kind == Kind::Int32) bits &= 0xFFFFFFFFu;
            const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            do {
                digits.insert(digits.begin(), hex[bits & 0xF]);
                bits >>= 4;
            } while (bits != 0);
            if (precision > static_cast<int>(digits.size())) out.append(precision - digits.size(), '0');
            out.append(digits);
            return out;
        }
        case 'F': case 'N': case 'P': {
            const bool percent = upper == 'P';
            const int decimals = precision < 0 ? 2 : precision;
            Number n = number(defaultDigits);
            if (percent && !n.digits.empty()) n.scale += 2;
            RoundNumber(n, n.scale + decimals);
            if (n.negative) out.push_back('-');
            AppendFixed(out, n, decimals, upper != 'F');
            if (percent) out.append(" %");
            return out;
        }
        default: {  // G
            int digits = precision < 1 ? GeneralPrecision(value.kind) : precision;
            int realPrecision = defaultDigits;
            if (value.kind == Kind::Float && digits > 7) realPrecision = 9;
            if (value.kind == Kind::Double && digits > 15) realPrecision = 17;
            Number n = number(realPrecision);
            RoundNumber(n, digits);
            if (n.negative) out.push_back('-');
            AppendGeneral(out, n, digits, letter == 'g' ? 'e' : 'E');
            return out;
        }
    }
}

}  // namespace

bool Invariant::TryParseInt(std::string_view text, int32_t& out) { return ParseInteger(text, out); }
bool Invariant::TryParseLong(std::string_view text, int64_t& out) { return ParseInteger(text, out); }
bool Invariant::TryParseFloat(std::string_view text, float& out) { return ParseReal(text, floatStyle, out); }
bool Invariant::TryParseDouble(std::string_view text, double& out) { return ParseReal(text, floatStyle, out); }
bool Invariant::TryParseFloatAny(std::string_view text, float& out) { return ParseReal(text, anyStyle, out); }
bool Invariant::TryParseDoubleAny(std::string_view text, double& out) { return ParseReal(text, anyStyle, out); }

int32_t Invariant::ParseIntOr(std::string_view text, int32_t fallback) {
    int32_t value = 0;
    return TryParseInt(text, value) ? value : fallback;
}

float Invariant::ParseFloatOr(std::string_view text, float fallback) {
    float value = 0;
    return TryParseFloat(text, value) ? value : fallback;
}

std::string Invariant::ToString(int32_t value) { return std::to_string(value); }
std::string Invariant::ToString(uint32_t value) { return std::to_string(value); }
std::string Invariant::ToString(int64_t value) { return std::to_string(value); }
std::string Invariant::ToString(uint64_t value) { return std::to_string(value); }
std::string Invariant::ToString(float value) { return FormatValue(RealValue(Kind::Float, value), "G"); }
std::string Invariant::ToString(double value) { return FormatValue(RealValue(Kind::Double, value), "G"); }

std::string Invariant::Format(int32_t value, std::string_view format) {
    return FormatValue(IntValue(Kind::Int32, value), format);
}
std::string Invariant::Format(uint32_t value, std::string_view format) {
    return FormatValue(UIntValue(Kind::UInt32, value), format);
}
std::string Invariant::Format(int64_t value, std::string_view format) {
    return FormatValue(IntValue(Kind::Int64, value), format);
}
std::string Invariant::Format(uint64_t value, std::string_view format) {
    return FormatValue(UIntValue(Kind::UInt64, value), format);
}
std::string Invariant::Format(float value, std::string_view format) {
    return FormatValue(RealValue(Kind::Float, value), format);
}
std::string Invariant::Format(double value, std::string_view format) {
    return FormatValue(RealValue(Kind::Double, value), format);
}
