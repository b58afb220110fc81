/*
 * Splits a record's text into views and carries out the reader steps that need no template: taking
 * the next field, counting a list and noting what went wrong. Take is where the position moves on
 * in this code; once stopped_ is set it hands out nothing more. Faults end up in two flags:
 * failed_ refuses the record, while a false whole_ only marks it as not read in full.
 */
#include "platform/text/RecordFields.h"

#include "platform/log/Log.h"

namespace RecordFields {

namespace {

// How much of a damaged field a log line shows: a field may be a megabyte long.
constexpr size_t shownFieldLength = 40;

std::string Shown(std::string_view text) {
    if (text.size() <= shownFieldLength) return std::string(text);
    return std::string(text.substr(0, shownFieldLength)) + "...";
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator, bool closed) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, at - start));
        // After a final separator start equals the text's size, which substr accepts: the last
        // field is then empty.
        start = at + 1;
    }
    // "a,b," splits into "a", "b" and "", and the last one goes. The size test keeps the single
    // empty field of an empty text.
    if (closed && out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}

std::optional<std::string_view> Reader::Take(std::string_view name) {
    if (stopped_) return std::nullopt;
    if (pos_ >= fields_.size()) {
        // Running out of fields ends the reading whether or not the field was required; required_
        // only decides if that also refuses the record.
        stopped_ = true;
        if (required_) {
            failed_ = true;
            Log::Error(std::string(rules_.record) + ": the record ends before its " + std::string(name));
        }
        return std::nullopt;
    }
    return fields_[pos_++];
}

void Reader::ReadNumber(std::string_view name, std::string_view text, int32_t& v) {
    int32_t read = 0;
    // Parsing goes into a local, so v still holds its earlier value when BadValue has to keep or
    // log it.
    if (Invariant::TryParseInt(text, read)) v = read;
    else BadValue(name, text, v, Invariant::ToString(v));
}

void Reader::Unreadable(std::string_view name, std::string_view text, const std::string& fresh) {
    if (rules_.badNumber == BadNumber::fails) {
        Log::Error(std::string(rules_.record) + ": the " + std::string(name) + " is not a number: \"" +
                   Shown(text) + "\"");
        failed_ = stopped_ = true;
        return;
    }
    // Only this one member is passed over: stopped_ stays false and the next field is read as
    // usual.
    Log::Warning(std::string(rules_.record) + ": unreadable " + std::string(name) + " \"" + Shown(text) +
                 "\"; it reads as " + fresh);
    whole_ = false;
}

void Reader::Damaged(std::string_view name) {
    if (rules_.badNumber == BadNumber::fails) {
        Log::Error(std::string(rules_.record) + ": the " + std::string(name) + " cannot be read");
        failed_ = stopped_ = true;
        return;
    }
    whole_ = false;
}

void Reader::Cut(std::string_view name) {
    Log::Warning(std::string(rules_.record) + ": the record ends inside its " + std::string(name));
    whole_ = false;
    stopped_ = true;
}

void Reader::Capped(std::string_view name, size_t count, size_t kept) {
    // ReadItems calls this after reading the surplus items too, so the fields behind the list
    // still line up.
    Log::Warning(std::string(rules_.record) + ": " + std::to_string(count) + " " + std::string(name) +
                 " announced; the first " + std::to_string(kept) + " are read");
    whole_ = false;
}

std::optional<size_t> Reader::Count(std::string_view name, const ListRules& rules) {
    noList_ = false;
    const auto f = Take(name);
    if (!f) return std::nullopt;
    std::string_view text = *f;
    if (!rules.countPrefix.empty()) {
        // With the prefix "ss", "ss3" leaves "3" to parse, while "0" and a bare "ss" both mean no
        // list.
        if (text.size() <= rules.countPrefix.size() || !text.starts_with(rules.countPrefix)) {
            noList_ = true;
            return 0;
        }
        text.remove_prefix(rules.countPrefix.size());
    }
    int32_t n = 0;
    if (!Invariant::TryParseInt(text, n)) {
        if (rules_.badNumber == BadNumber::readsZero) return 0;
        Unreadable(std::string(name) + " count", text, "none");
        // Without a count nobody can tell where the items end, so reading stops even where a bad
        // number is otherwise tolerated.
        stopped_ = true;
        return std::nullopt;
    }
    if (n < 0) {
        if (!rules.negativeCountFails) return 0;
        Log::Error(std::string(rules_.record) + ": negative " + std::string(name) + " count " + std::to_string(n));
        failed_ = stopped_ = true;
        return std::nullopt;
    }
    // Dividing avoids the overflow that n times itemFields could cause: 7 fields left at 3 per
    // item allow 2 items, so a count of 3 is refused.
    if (rules.countBeyondEndFails && static_cast<size_t>(n) > Left() / rules.itemFields) {
        Log::Error(std::string(rules_.record) + ": " + std::to_string(n) + " " + std::string(name) +
                   " announced beyond the end of the record");
        failed_ = stopped_ = true;
        return std::nullopt;
    }
    return static_cast<size_t>(n);
}

}  // namespace RecordFields
