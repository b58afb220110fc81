#pragma once
// A text record whose fields are listed once. A record writes one function template
//     template <class F> void Fields(F& f) { f.Int("uid", uid); f.Text("name", name); ... }
// that names each field, in order, with its kind; a Writer run over that list writes the
// record and a Reader run over the same list reads it, so the two can never disagree about a
// position (as the match packets' Fields drive their byte stream). Fields are closed by the
// record's separator; a record whose last field carries no separator takes `Joined()`.
//
// The reader accepts the shorter records of older versions: from the first missing field on
// nothing more is read and every member keeps the value it has (the record's fresh value).
// A record may open with `Required()`: until its `Optional()`, a missing field refuses the
// record instead. Fields after the last one listed are left for `Rest`.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text/Invariant.h"

namespace RecordFields {

// What a field that is there but not a number does to the reading.
enum class BadNumber {
    // The record is refused (an error names the field).
    fails,
    // The member reads as 0.
    readsZero,
    // The member keeps the value it has (the record's fresh value); a warning names the field
    // and the record does not count as whole.
    keepsValue,
};

struct Rules {
    // The record's name at the head of its log lines ("QuestsManager.LoadFromString").
    std::string_view record = {};
    char separator = ',';
    BadNumber badNumber = BadNumber::readsZero;
    // A switch is on for "1" only, or for any number above 0.
    bool switchOnAboveZero = false;
};

// A count field followed by its items.
struct ListRules {
    // At most this many items are kept; the others are read and dropped (a warning, and the
    // record does not count as whole).
    size_t maxKept = std::numeric_limits<size_t>::max();
    // The fields one item takes at least: an item with fewer fields left is not read, and
    // the record ends there.
    size_t itemFields = 1;
    // A count that promises more items than the record holds refuses the record; otherwise
    // the items there are read and the record does not count as whole.
    bool countBeyondEndFails = false;
    // A negative count refuses the record; otherwise it reads as no items.
    bool negativeCountFails = false;
    // Written before the count of a list that exists ("ss3"); a list that does not exist is
    // then written as the count "0", and a count field without the prefix reads as none.
    std::string_view countPrefix = {};
};

// The fields of a text split at every separator, empty ones kept; a closed record drops
// the empty item after its final separator. The views point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator, bool closed);

class Writer {
public:
    static constexpr bool reading = false;
    explicit Writer(char separator) : sep(separator) {}

    void Required() {}
    void Optional() {}
    // A fixed field: a tag, a version, a field no longer used.
    void Literal(std::string_view value) { Put(value); }
    void Int(std::string_view, const int32_t& v) { Put(Invariant::ToString(v)); }
    // A number whose text, when it is not a number, reads as `fallback` whatever the rules.
    void IntOr(std::string_view, const int32_t& v, int32_t) { Put(Invariant::ToString(v)); }
    template <class E>
        requires std::is_enum_v<E>
    void Enum(std::string_view, const E& v) {
        Put(Invariant::ToString(static_cast<int32_t>(v)));
    }
    void Bool(std::string_view, const bool& v) { Put(v ? "1" : "0"); }
    void Float(std::string_view, const float& v) { Put(Invariant::ToString(v)); }
    void Text(std::string_view, const std::string& v) { Put(v); }
    // One field made by `write()` and read by `read(text)`, which returns false when it could
    // not read the text whole (a sub-record with separators of its own, a checked value).
    template <class W, class R>
    void Custom(std::string_view, W&& write, R&&) {
        Put(write());
    }
    // Several fields made by `write()`, each one closed, and read by `read(fields, index)`,
    // which returns the index after them or -1.
    template <class W, class R>
    void Span(std::string_view, W&& write, R&&) {
        text += write();
    }
    // A count field and the items, each laid out by `item(f, value)`.
    template <class T, class Item>
    void List(std::string_view, std::vector<T>& items, Item&& item, const ListRules& rules = {}) {
        Put(std::string(rules.countPrefix) + Invariant::ToString(static_cast<int32_t>(items.size())));
        for (T& v : items) item(*this, v);
    }
    // A list that may not exist: none is written as the count "0".
    template <class T, class Item>
    void List(std::string_view name, std::optional<std::vector<T>>& items, Item&& item,
              const ListRules& rules = {}) {
        if (!items) {
            Put("0");
            return;
        }
        List(name, *items, item, rules);
    }
    // Fields of a newer version, kept as read (each one closed).
    void Rest(const std::string& rest) { text += rest; }

    // The record, every field closed by the separator.
    const std::string& Closed() const { return text; }
    // The record without the separator after its last field.
    std::string Joined() const {
        return text.empty() ? text : text.substr(0, text.size() - 1);
    }

private:
    void Put(std::string_view v) {
        text += v;
        text += sep;
    }

    char sep;
    std::string text;
};

class Reader {
public:
    static constexpr bool reading = true;
    Reader(std::vector<std::string_view> fields, const Rules& rules, size_t start = 0)
        : fields_(std::move(fields)), rules_(rules), pos_(start) {}

    void Required() { required_ = true; }
    void Optional() { required_ = false; }
    void Literal(std::string_view value) { Take(value); }
    void Int(std::string_view name, int32_t& v) {
        if (const auto f = Take(name)) ReadNumber(name, *f, v);
    }
    void IntOr(std::string_view name, int32_t& v, int32_t fallback) {
        if (const auto f = Take(name)) v = Invariant::ParseIntOr(*f, fallback);
    }
    template <class E>
        requires std::is_enum_v<E>
    void Enum(std::string_view name, E& v) {
        int32_t n = static_cast<int32_t>(v);
        Int(name, n);
        v = static_cast<E>(n);
    }
    void Bool(std::string_view name, bool& v) {
        const auto f = Take(name);
        if (!f) return;
        v = rules_.switchOnAboveZero ? Invariant::ParseIntOr(*f, 0) > 0 : *f == "1";
    }
    void Float(std::string_view name, float& v) {
        const auto f = Take(name);
        if (!f) return;
        float read = 0;
        if (Invariant::TryParseFloatAny(*f, read)) v = read;
        else BadValue(name, *f, v, Invariant::ToString(v));
    }
    void Text(std::string_view name, std::string& v) {
        if (const auto f = Take(name)) v = std::string(*f);
    }
    template <class W, class R>
    void Custom(std::string_view name, W&&, R&& read) {
        const auto f = Take(name);
        if (f && !read(*f)) Damaged(name);
    }
    template <class W, class R>
    void Span(std::string_view name, W&&, R&& read) {
        if (stopped_) return;
        const long next = read(fields_, pos_);
        if (next < 0) {
            Damaged(name);
            stopped_ = true;
            return;
        }
        pos_ = static_cast<size_t>(next);
    }
    template <class T, class Item>
    void List(std::string_view name, std::vector<T>& items, Item&& item, const ListRules& rules = {}) {
        std::optional<size_t> count = Count(name, rules);
        if (!count) return;
        items.clear();
        ReadItems(name, *count, items, item, rules);
    }
    template <class T, class Item>
    void List(std::string_view name, std::optional<std::vector<T>>& items, Item&& item,
              const ListRules& rules = {}) {
        std::optional<size_t> count = Count(name, rules);
        if (!count) return;
        items.reset();
        // A count of 0 is no list, unless a prefix marks the list as there ("ss0").
        if (noList_ || (*count == 0 && rules.countPrefix.empty())) return;
        items.emplace();
        ReadItems(name, *count, *items, item, rules);
    }
    void Rest(std::string& rest) {
        rest.clear();
        if (stopped_) return;
        for (; pos_ < fields_.size(); ++pos_) {
            rest += fields_[pos_];
            rest += rules_.separator;
        }
    }

    // The record was refused: a required field is missing or damaged.
    bool Failed() const { return failed_; }
    // Every field there was read as written.
    bool Whole() const { return whole_ && !failed_; }
    // Reading ended before the last field listed (the record is shorter).
    bool Stopped() const { return stopped_; }

private:
    // The next field, or none when reading has stopped or the record ends here.
    std::optional<std::string_view> Take(std::string_view name);
    void ReadNumber(std::string_view name, std::string_view text, int32_t& v);
    template <class N>
    void BadValue(std::string_view name, std::string_view text, N& v, const std::string& fresh) {
        if (rules_.badNumber == BadNumber::readsZero) {
            v = 0;
            return;
        }
        Unreadable(name, text, fresh);
    }
    void Unreadable(std::string_view name, std::string_view text, const std::string& fresh);
    void Damaged(std::string_view name);
    void Cut(std::string_view name);
    void Capped(std::string_view name, size_t count, size_t kept);
    // The count of a list: none when there is no field (or it is refused).
    std::optional<size_t> Count(std::string_view name, const ListRules& rules);
    template <class T, class Item>
    void ReadItems(std::string_view name, size_t count, std::vector<T>& items, Item& item, const ListRules& rules) {
        const size_t kept = count < rules.maxKept ? count : rules.maxKept;
        items.reserve(kept < Left() ? kept : Left());
        for (size_t i = 0; i < count && !stopped_; ++i) {
            if (Left() < rules.itemFields) {
                Cut(name);
                return;
            }
            T value{};
            item(*this, value);
            if (i < kept) items.push_back(std::move(value));
        }
        if (kept < count) Capped(name, count, kept);
    }
    size_t Left() const { return pos_ < fields_.size() ? fields_.size() - pos_ : 0; }

    std::vector<std::string_view> fields_;
    Rules rules_;
    size_t pos_;
    bool required_ = false;
    bool stopped_ = false;
    bool failed_ = false;
    bool whole_ = true;
    // The last count field read carried no prefix the list asks for: no list.
    bool noList_ = false;
};

}  // namespace RecordFields
