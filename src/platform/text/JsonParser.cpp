/*
 * Turns JSON text into values with a single cursor that moves only forward. Each Parse overload
 * makes a sink and a Reader over it; Run skips a byte-order mark, then Read picks a routine by the
 * value's first byte, and arrays and objects call Read again for what they hold. The Reader knows
 * only the grammar and leaves building to the sink, so both outputs share the same rules. A
 * refusal is a plain false passed up through every level, after which Parse empties the output and
 * uses the Reader's flag to tell excessive nesting from malformed text.
 */
#include "platform/text/JsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

#include "platform/text/JsonTree.h"

namespace {
using nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes a code point in one to four bytes, six bits to each byte after the first: U+00E9 gives
// 0xC0 | 3 and 0x80 | 0x29, which is C3 A9. It checks nothing itself; Escape has already ruled out
// lone surrogates, and a joined pair cannot exceed U+10FFFF.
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

// Where the reader puts what it reads: nlohmann's values, or a compact tree's.
struct NlohmannOut {
    using Value = json;
    using Key = std::string;
    using Items = json::array_t;
    using Members = json::object_t;

    static void Null(Value& v) { v = nullptr; }
    static void Boolean(Value& v, bool b) { v = b; }
    static void Unsigned(Value& v, std::uint64_t u) { v = static_cast<json::number_unsigned_t>(u); }
    static void Integer(Value& v, std::int64_t i) { v = static_cast<json::number_integer_t>(i); }
    static void Float(Value& v, double d) { v = d; }
    // These values own their strings, so the bytes are copied whether they come from the text or
    // from the decoding buffer.
    static void String(Value& v, std::string_view s, bool /*inText*/) { v = std::string(s); }
    static Key MakeKey(std::string_view s, bool /*inText*/) { return Key(s); }

    static Items BeginArray() { return {}; }
    static void Add(Items& items, Value&& v) { items.push_back(std::move(v)); }
    static void EndArray(Value& out, Items& items) { out = std::move(items); }
    static Members BeginObject() { return {}; }
    // The last of repeated keys wins.
    static void Add(Members& members, Key&& key, Value&& v) { members[std::move(key)] = std::move(v); }
    static void EndObject(Value& out, Members& members) { out = std::move(members); }
};

// Items and members are gathered on stacks shared by every level and moved into the tree's
// storage, contiguous, when their array or object closes.
class TreeOut {
public:
    using Value = JsonValue;
    using Key = std::string_view;
    // Where this array's items start on the shared stack. An index, since a pointer would dangle
    // when a nested array makes the vector grow.
    struct Items {
        std::size_t base;
    };
    struct Members {
        std::size_t base;
    };

    explicit TreeOut(JsonTree& tree) : tree_(tree) {}

    static void Null(Value& v) { v = JsonTree::Null(); }
    static void Boolean(Value& v, bool b) { v = JsonTree::Boolean(b); }
    static void Unsigned(Value& v, std::uint64_t u) { v = JsonTree::Unsigned(u); }
    static void Integer(Value& v, std::int64_t i) { v = JsonTree::Integer(i); }
    static void Float(Value& v, double d) { v = JsonTree::Float(d); }
    void String(Value& v, std::string_view s, bool inText) { v = JsonTree::String(MakeKey(s, inText)); }
    // Text read without escapes is viewed where it stands; decoded text is copied.
    Key MakeKey(std::string_view s, bool inText) {
        if (inText) return s;
        // The copy is needed because the Reader decodes the next escaped string into the same
        // buffer; an escaped key would otherwise change while its value is being read.
        char* at = tree_.Bytes(s.size());
        std::memcpy(at, s.data(), s.size());
        return {at, s.size()};
    }

    Items BeginArray() { return {items_.size()}; }
    // The handle is not needed here: nested arrays have already cut the stack back to their own
    // base, so the top always belongs to the array being read.
    void Add(Items&, Value&& v) { items_.push_back(v); }
    // For `[1,[2,3]]` the outer base is 0 and the inner base 1. Closing the inner array moves two
    // items to the tree and cuts the stack back to one; the inner array is then pushed as the
    // second item, and the outer one closes with n = 2.
    void EndArray(Value& out, Items& open) {
        const std::size_t n = items_.size() - open.base;
        JsonValue* at = n ? tree_.Values(n) : nullptr;
        std::copy(items_.begin() + static_cast<std::ptrdiff_t>(open.base), items_.end(), at);
        items_.resize(open.base);
        out = JsonTree::Array(at, n);
    }
    Members BeginObject() { return {members_.size()}; }
    void Add(Members&, Key&& key, Value&& v) { members_.push_back({key, v}); }
    void EndObject(Value& out, Members& open) {
        const std::size_t n = members_.size() - open.base;
        // An empty object takes no storage: its pointer stays null and its count is 0.
        JsonMember* at = n ? tree_.Members(n) : nullptr;
        std::copy(members_.begin() + static_cast<std::ptrdiff_t>(open.base), members_.end(), at);
        members_.resize(open.base);
        // Object sorts and removes repeats within the tree's storage, so the resulting size may be
        // less than n.
        out = JsonTree::Object(at, n);
    }

private:
    JsonTree& tree_;
    std::vector<JsonValue> items_;
    std::vector<JsonMember> members_;
};

// One pass of recursive descent; the depth bound is also the bound of the recursion.
template <class Out> class Reader {
public:
    using Value = typename Out::Value;

    Reader(std::string_view text, std::size_t maxDepth, Out& out)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth), out_(out) {}

    // False, with `tooDeep()` telling why, when the text is refused.
    bool Run(Value& out) {
        // A byte-order mark may open the text; a first byte that starts one must complete it.
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            // The length is tested first, so the two bytes after the first are read only when they
            // exist.
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
                static_cast<unsigned char>(p_[2]) != 0xBF)
                return false;
            p_ += 3;
        }
        SkipSpace();
        if (!Read(out, 0)) return false;
        SkipSpace();
        // A NUL byte ends the text, as it ends a C string.
        return p_ == end_ || *p_ == '\0';
    }
    bool tooDeep() const { return tooDeep_; }

private:
    void SkipSpace() {
        // The content is indented: runs of spaces are passed eight bytes at a time.
        constexpr std::uint64_t eightSpaces = 0x2020202020202020ull;
        for (;;) {
            // The copy allows a load from any address, and eight equal bytes compare the same in
            // either byte order. A newline and twelve spaces before a key take one single step,
            // one jump of eight and four more single steps.
            for (std::uint64_t w; end_ - p_ >= 8 && (std::memcpy(&w, p_, 8), w == eightSpaces);) p_ += 8;
            if (p_ == end_ || (*p_ != ' ' && *p_ != '\n' && *p_ != '\r' && *p_ != '\t')) return;
            ++p_;
        }
    }

    // Expects the cursor on the first byte of a value, with spaces already skipped; `depth` counts
    // the arrays and objects around it, so a scalar inside one keeps its container's depth. After
    // a false return, `out` may hold something half read and must not be used.
    bool Read(Value& out, std::size_t depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return Object(out, depth + 1);
            case '[': return Array(out, depth + 1);
            case '"': {
                ++p_;
                std::string_view s;
                bool inText;
                if (!String(s, inText)) return false;
                out_.String(out, s, inText);
                return true;
            }
            // The value is set before the word is checked; for a misspelt word the false return
            // makes Parse discard it.
            case 't': Out::Boolean(out, true); return Literal("true");
            case 'f': Out::Boolean(out, false); return Literal("false");
            case 'n': Out::Null(out); return Literal("null");
            default: return Number(out);
        }
    }

    // What follows the word is not looked at here. In `truex` the word matches, and the caller
    // then refuses the `x` because it expects a comma, a closing bracket or the end.
    bool Literal(const char* word) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Called before a container's bracket is consumed, so the recursion goes no further than the
    // bound. This is the one place that sets the flag, which keeps TooDeep distinct from the other
    // refusals.
    bool Deeper(std::size_t depth) {
        if (depth <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    bool Object(Value& out, std::size_t depth) {
        if (!Deeper(depth)) return false;
        ++p_;
        auto members = out_.BeginObject();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            out_.EndObject(out, members);
            return true;
        }
        for (;;) {
            // Also reached after a comma, so `{"a":1,}` is refused: a quote must follow, and the
            // empty object was dealt with before the loop.
            if (p_ == end_ || *p_ != '"') return false;
            ++p_;
            std::string_view text;
            bool inText;
            if (!String(text, inText)) return false;
            // The key must be made before the value is read, since `text` may view the decoding
            // buffer that a string in the value overwrites.
            auto key = out_.MakeKey(text, inText);
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            Value value;
            if (!Read(value, depth)) return false;
            out_.Add(members, std::move(key), std::move(value));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                out_.EndObject(out, members);
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(Value& out, std::size_t depth) {
        if (!Deeper(depth)) return false;
        ++p_;
        auto items = out_.BeginArray();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out_.EndArray(out, items);
            return true;
        }
        for (;;) {
            Value value;
            // After a comma a value is required: in `[1,]` the bracket falls through to Number,
            // which finds no digit and refuses it.
            if (!Read(value, depth)) return false;
            out_.Add(items, std::move(value));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                out_.EndArray(out, items);
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // The rest of a string after its opening quote: a view of the text when it holds no
    // escape (`inText`), else the decoded string in a buffer that the next string reuses.
    bool String(std::string_view& out, bool& inText) {
        const char* start = p_;
        // Start of the bytes not yet copied to the buffer; it matters only once an escape has been
        // met. In `a\nb` the escape first appends `a`, then the decoded newline; `run` moves to
        // `b`, which the closing quote appends.
        const char* run = p_;
        bool escaped = false;
        std::string& s = decoded_;
        for (;;) {
            if (p_ == end_) return false;
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (escaped) {
                    s.append(run, p_);
                    out = s;
                } else {
                    out = std::string_view(start, static_cast<std::size_t>(p_ - start));
                }
                inText = !escaped;
                ++p_;
                return true;
            }
            if (c == '\\') {
                // Cleared at the first escape only, as later ones add to what is already decoded.
                // A string without escapes never touches the buffer.
                if (!escaped) s.clear();
                escaped = true;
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
            // Bytes from 0x80 up are checked but not copied here; they stay part of the current
            // run.
            if (!Utf8Sequence()) return false;
        }
    }

    // Moves past one well-formed multi-byte UTF-8 sequence (no overlong forms, surrogates or
    // code points above U+10FFFF).
    bool Utf8Sequence() {
        const auto b0 = static_cast<unsigned char>(*p_);
        // The lead byte can narrow the range of the second byte: E0 and F0 raise the lower limit
        // to exclude overlong forms, ED lowers the upper one to exclude surrogates, and F4 lowers
        // it to stop at U+10FFFF. C0 and C1 could only start overlong forms, so they are refused
        // as lead bytes.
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
        // The lead byte and its tail need tail + 1 bytes, so having just `tail` left is too few.
        if (end_ - p_ <= tail) return false;
        for (int i = 1; i <= tail; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (b < lo || b > hi) return false;
            // The narrowed range holds for the second byte only; later ones may be anything from
            // 80 to BF.
            lo = 0x80, hi = 0xBF;
        }
        p_ += tail + 1;
        return true;
    }

    // Reads exactly four hex digits in either case, the highest first: `00e9` gives 0xE9. The
    // cursor may already have moved when it fails, which does not matter as the whole parse then
    // ends.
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

    // Starts just after the backslash and leaves the cursor after the whole escape, both halves of
    // a surrogate pair included, so that String can begin its next run there.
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

    // Walks the JSON grammar first, to find the end of the number and whether it is whole, and
    // only then converts. Read sends every unknown first byte here, so this is also where a stray
    // character is refused.
    bool Number(Value& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_) return false;
        // A leading zero stands alone: `012` ends here after the 0, and the caller refuses the 1
        // that follows.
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
            // Stops at the first overflow. 18446744073709551615 just fits; for
            // 18446744073709551616 adding the last digit overflows, and the number is read as a
            // float below.
            for (const char* d = start + (negative ? 1 : 0); d != integerEnd && fits; ++d)
                fits = !__builtin_mul_overflow(v, 10u, &v) &&
                       !__builtin_add_overflow(v, static_cast<std::uint64_t>(*d - '0'), &v);
            if (fits && !negative) {
                Out::Unsigned(out, v);
                return true;
            }
            constexpr std::uint64_t minMagnitude = std::uint64_t{1} << 63;
            if (fits && v <= minMagnitude) {
                // The magnitude 2^63 has no positive int64 counterpart to negate, so
                // -9223372036854775808 is given directly. One further down, -9223372036854775809,
                // becomes a float.
                Out::Integer(out, v == minMagnitude ? INT64_MIN : -static_cast<std::int64_t>(v));
                return true;
            }
        }
        double value = 0;
        // from_chars ignores the process locale, so the decimal point is always a dot. It must
        // stop exactly where the grammar check did.
        auto [end, error] = std::from_chars(start, p_, value);
        if (end != p_) return false;
        if (error == std::errc::result_out_of_range) {
            // Beyond the largest float the number is refused; below the smallest it reads as
            // the C library reads it (zero or the nearest subnormal).
            static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
            // strtod_l needs a NUL-terminated string, which a view into the text does not promise.
            const std::string copy(start, p_);
            value = strtod_l(copy.c_str(), nullptr, c);
        } else if (error != std::errc{}) {
            return false;
        }
        // from_chars reports too large and too small alike; the value tells them apart. `1e999`
        // comes back infinite and is refused, while `1e-999` comes back as 0 and is kept.
        if (!std::isfinite(value)) return false;
        Out::Float(out, value);
        return true;
    }

    // Next byte to read, never past `end_`; the end is tested before a byte is read, as the view
    // need not end in a NUL.
    const char* p_;
    const char* end_;
    std::size_t maxDepth_;
    Out& out_;
    std::string decoded_;
    bool tooDeep_ = false;
};
}  // namespace

JsonParser::Outcome JsonParser::Parse(std::string_view text, std::size_t maxDepth, nlohmann::json& out) {
    NlohmannOut sink;
    Reader<NlohmannOut> reader(text, maxDepth, sink);
    if (reader.Run(out)) return Outcome::Parsed;
    // A refused text may have left a value behind, such as the `true` set for `trux`.
    out = nullptr;
    return reader.tooDeep() ? Outcome::TooDeep : Outcome::Malformed;
}

JsonParser::Outcome JsonParser::Parse(std::string text, std::size_t maxDepth, JsonTree& out) {
    out.Clear();
    // The tree takes the text before reading starts, because the string views must point into the
    // copy that it keeps.
    const std::string_view held = out.Hold(std::move(text));
    TreeOut sink(out);
    Reader<TreeOut> reader(held, maxDepth, sink);
    JsonValue root;
    if (reader.Run(root)) {
        // The root is handed over only on success, so a half-built one never shows in the tree.
        out.SetRoot(root);
        return Outcome::Parsed;
    }
    // Drops the text and the blocks filled so far. The flag asked for next lives in the reader,
    // not in the tree.
    out.Clear();
    return reader.tooDeep() ? Outcome::TooDeep : Outcome::Malformed;
}
