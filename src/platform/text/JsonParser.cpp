#include "platform/text/JsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {
using nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One pass of recursive descent; the depth bound is also the bound of the recursion.
class Reader {
public:
    Reader(std::string_view text, std::size_t maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    JsonParser::Outcome Run(json& out) {
        // A byte-order mark may open the text; a first byte that starts one must complete it.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
                static_cast<unsigned char>(p_[2]) != 0xBF)
                return JsonParser::Outcome::Malformed;
            p_ += 3;
        }
        SkipSpace();
        bool ok = Value(out, 0);
        if (ok) {
            SkipSpace();
            // A NUL byte ends the text, as it ends a C string.
            ok = p_ == end_ || *p_ == '\0';
        }
        if (ok) return JsonParser::Outcome::Parsed;
        out = nullptr;
        return tooDeep_ ? JsonParser::Outcome::TooDeep : JsonParser::Outcome::Malformed;
    }

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Value(json& out, std::size_t depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"':
                ++p_;
                out = json::value_t::string;
                return String(*out.get_ptr<json::string_t*>());
            case 't': out = true; return Literal("true");
            case 'f': out = false; return Literal("false");
            case 'n': out = nullptr; return Literal("null");
            default: return Number(out);
        }
    }

    bool Literal(const char* word) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool Deeper(std::size_t depth) {
        if (depth <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    bool Object(json& out, std::size_t depth) {
        if (!Deeper(depth)) return false;
        ++p_;
        out = json::value_t::object;
        auto& members = *out.get_ptr<json::object_t*>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            ++p_;
            key.clear();
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // The last of repeated keys wins.
            if (!Value(members[std::move(key)], depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(json& out, std::size_t depth) {
        if (!Deeper(depth)) return false;
        ++p_;
        out = json::value_t::array;
        auto& items = *out.get_ptr<json::array_t*>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // The rest of a string after its opening quote, appended to `s`.
    bool String(std::string& s) {
        const char* run = p_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                s.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                s.append(run, p_);
                ++p_;
                if (!Escape(s)) return false;
                run = p_;
                continue;
            }
            if (c < 0x20) return false;  // control characters must be escaped
            if (c < 0x80) {
                ++p_;
                continue;
            }
            if (!Utf8Sequence()) return false;
        }
    }

    // Moves past one well-formed multi-byte UTF-8 sequence (no overlong forms, surrogates or
    // code points above U+10FFFF).
    bool Utf8Sequence() {
        const auto b0 = static_cast<unsigned char>(*p_);
        unsigned char lo = 0x80, hi = 0xBF;
        int tail;
        if (b0 >= 0xC2 && b0 <= 0xDF) tail = 1;
        else if (b0 == 0xE0) tail = 2, lo = 0xA0;
        else if (b0 == 0xED) tail = 2, hi = 0x9F;
        else if (b0 >= 0xE1 && b0 <= 0xEF) tail = 2;
        else if (b0 == 0xF0) tail = 3, lo = 0x90;
        else if (b0 >= 0xF1 && b0 <= 0xF3) tail = 3;
        else if (b0 == 0xF4) tail = 3, hi = 0x8F;
        else return false;
        if (end_ - p_ <= tail) return false;
        for (int i = 1; i <= tail; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < lo || b > hi) return false;
            lo = 0x80, hi = 0xBF;
        }
        p_ += tail + 1;
        return true;
    }

    bool Hex4(std::uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            std::uint32_t digit;
            if (c >= '0' && c <= '9') digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else return false;
            out = out << 4 | digit;
        }
        return true;
    }

    bool Escape(std::string& s) {
        if (p_ == end_) return false;
        switch (*p_++) {
            case '"': s += '"'; return true;
            case '\\': s += '\\'; return true;
            case '/': s += '/'; return true;
            case 'b': s += '\b'; return true;
            case 'f': s += '\f'; return true;
            case 'n': s += '\n'; return true;
            case 'r': s += '\r'; return true;
            case 't': s += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        std::uint32_t cp;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate without its high one
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(s, cp);
        return true;
    }

    bool Digits() {
        if (p_ == end_ || !IsDigit(*p_)) return false;
        while (p_ != end_ && IsDigit(*p_)) ++p_;
        return true;
    }

    bool Number(json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        if (*p_ == '0') ++p_;
        else if (!Digits()) return false;
        const char* integerEnd = p_;
        bool fraction = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (!Digits()) return false;
            fraction = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digits()) return false;
            fraction = true;
        }
        if (!fraction) {
            // Whole numbers: unsigned, or signed with a minus; a float once they do not fit.
            std::uint64_t v = 0;
            bool fits = true;
            for (const char* d = start + (negative ? 1 : 0); d != integerEnd && fits; ++d)
                fits = !__builtin_mul_overflow(v, 10u, &v) &&
                       !__builtin_add_overflow(v, static_cast<std::uint64_t>(*d - '0'), &v);
            if (fits && !negative) {
                out = static_cast<json::number_unsigned_t>(v);
                return true;
            }
            constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
            if (fits && v <= kMinMagnitude) {
                out = v == kMinMagnitude ? INT64_MIN : -static_cast<json::number_integer_t>(v);
                return true;
            }
        }
        double value = 0;
        auto [end, error] = std::from_chars(start, p_, value);
        if (end != p_) return false;
        if (error == std::errc::result_out_of_range) {
            // Beyond the largest float the number is refused; below the smallest it reads as
            // the C library reads it (zero or the nearest subnormal).
            static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
            const std::string copy(start, p_);
            value = strtod_l(copy.c_str(), nullptr, c);
        } else if (error != std::errc{}) {
            return false;
        }
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* p_;
    const char* end_;
    std::size_t maxDepth_;
    bool tooDeep_ = false;
};
}  // namespace

JsonParser::Outcome JsonParser::Parse(std::string_view text, std::size_t maxDepth, nlohmann::json& out) {
    return Reader(text, maxDepth).Run(out);
}
