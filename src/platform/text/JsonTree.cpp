/*
 * Stores and looks up parsed JSON in memory that is released all at once. Hold keeps the text, and
 * Values, Members and Bytes cut their space from blocks through Allocate, which only moves forward
 * and never takes back a single piece. The static makers wrap pointers to that space in small
 * values without copying what they point to. Object also sorts its members and drops repeats, an
 * order on which find relies. Going to or from nlohmann builds a full second document.
 */
#include "platform/text/JsonTree.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/text/JsonParser.h"

namespace {
// Blocks are at least this large; a larger request gets a block of its own size.
constexpr std::size_t blockBytes = 64 * 1024;
}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const JsonMember* begin = members_;
    const JsonMember* end = members_ + size_;
    // Small objects are scanned in turn; larger ones use binary search, which is correct only
    // because JsonTree::Object left the keys sorted and unique.
    if (size_ <= 8) {
        for (const JsonMember* m = begin; m != end; ++m)
            if (m->key == key) return &m->value;
        return nullptr;
    }
    const JsonMember* at =
        std::lower_bound(begin, end, key, [](const JsonMember& m, std::string_view k) { return m.key < k; });
    return at != end && at->key == key ? &at->value : nullptr;
}

// Recurses once per nesting level and copies every string and key, so the result no longer depends
// on the tree.
nlohmann::json JsonValue::ToNlohmann() const {
    switch (kind_) {
        case Kind::Null: return nullptr;
        case Kind::Boolean: return boolean_;
        case Kind::Integer: return static_cast<nlohmann::json::number_integer_t>(integer_);
        case Kind::Unsigned: return static_cast<nlohmann::json::number_unsigned_t>(unsigned_);
        case Kind::Float: return float_;
        case Kind::String: return std::string(string_, size_);
        case Kind::Array: {
            nlohmann::json out = nlohmann::json::array();
            for (const JsonValue& v : items()) out.push_back(v.ToNlohmann());
            return out;
        }
        case Kind::Object: {
            nlohmann::json out = nlohmann::json::object();
            for (const JsonMember& m : members()) out[std::string(m.key)] = m.value.ToNlohmann();
            return out;
        }
    }
    return nullptr;
}

std::string JsonValue::dump() const { return ToNlohmann().dump(); }

// ---------------------------------------------------------------------------------------

JsonTree JsonTree::FromNlohmann(const nlohmann::json& document) {
    JsonTree tree;
    // The writer's text always reads back: nlohmann writes only what it can read.
    JsonParser::Parse(document.dump(), static_cast<std::size_t>(-1), tree);
    return tree;
}

std::string_view JsonTree::Hold(std::string text) {
    // The string sits behind a pointer because a short one keeps its characters inside the string
    // object; held directly, they would move with the tree and leave the views dangling.
    text_ = std::make_unique<std::string>(std::move(text));
    return *text_;
}

void* JsonTree::Allocate(std::size_t bytes, std::size_t align) {
    // Bytes to skip to reach alignment: an address ending in 5 with align 8 needs 3. The outer
    // remainder turns a full 8 into 0 when the address is already aligned.
    const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
    if (!next_ || pad + bytes > left_) {
        // Adding `align` leaves room for the worst padding, so the repeated call below is sure to
        // fit and recurses just once. The rest of the previous block is left unused.
        const std::size_t size = std::max(blockBytes, bytes + align);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        next_ = blocks_.back().get();
        left_ = size;
        return Allocate(bytes, align);
    }
    void* at = next_ + pad;
    next_ += pad + bytes;
    left_ -= pad + bytes;
    return at;
}

JsonValue* JsonTree::Values(std::size_t count) {
    auto* at = static_cast<JsonValue*>(Allocate(count * sizeof(JsonValue), alignof(JsonValue)));
    // The raw bytes must hold live objects before the parser's copy assigns to them.
    std::uninitialized_default_construct_n(at, count);
    return at;
}

JsonMember* JsonTree::Members(std::size_t count) {
    auto* at = static_cast<JsonMember*>(Allocate(count * sizeof(JsonMember), alignof(JsonMember)));
    std::uninitialized_default_construct_n(at, count);
    return at;
}

char* JsonTree::Bytes(std::size_t bytes) { return static_cast<char*>(Allocate(bytes ? bytes : 1, 1)); }

// Ends the life of every value and view taken from this tree. The root and the cursor are reset
// too, as both would otherwise point into freed blocks.
void JsonTree::Clear() {
    text_.reset();
    blocks_.clear();
    next_ = nullptr;
    left_ = 0;
    root_ = JsonValue();
}

JsonValue JsonTree::Boolean(bool b) {
    JsonValue v(JsonValue::Kind::Boolean);
    v.boolean_ = b;
    return v;
}

JsonValue JsonTree::Integer(std::int64_t i) {
    JsonValue v(JsonValue::Kind::Integer);
    v.integer_ = i;
    return v;
}

JsonValue JsonTree::Unsigned(std::uint64_t u) {
    JsonValue v(JsonValue::Kind::Unsigned);
    v.unsigned_ = u;
    return v;
}

JsonValue JsonTree::Float(double d) {
    JsonValue v(JsonValue::Kind::Float);
    v.float_ = d;
    return v;
}

JsonValue JsonTree::String(std::string_view s) {
    // Keeps the pointer alone, so the bytes must already be in the held text or in a block.
    JsonValue v(JsonValue::Kind::String, s.size());
    v.string_ = s.data();
    return v;
}

JsonValue JsonTree::Array(const JsonValue* items, std::size_t count) {
    JsonValue v(JsonValue::Kind::Array, count);
    v.items_ = items;
    return v;
}

JsonValue JsonTree::Object(JsonMember* members, std::size_t count) {
    auto less = [](const JsonMember& a, const JsonMember& b) { return a.key < b.key; };
    // Stable, so that of repeated keys the one written last comes last.
    if (count <= 16) {
        // Insertion sort for short lists. The strict comparison never swaps equal keys, which
        // keeps repeats in written order.
        for (std::size_t i = 1; i < count; ++i)
            for (std::size_t j = i; j > 0 && less(members[j], members[j - 1]); --j)
                std::swap(members[j], members[j - 1]);
    } else if (!std::is_sorted(members, members + count, less)) {
        std::stable_sort(members, members + count, less);
    }
    // The last of each run of one key is kept.
    std::size_t kept = 0;
    // Closes the gaps in place: a=1, b=2, a=3 is sorted to a=1, a=3, b=2; the first is skipped,
    // the others move to places 0 and 1, and `kept` ends at 2. Places past `kept` stay allocated
    // but are not part of the object.
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 1 < count && members[i + 1].key == members[i].key) continue;
        if (kept != i) members[kept] = members[i];
        ++kept;
    }
    JsonValue v(JsonValue::Kind::Object, kept);
    v.members_ = members;
    return v;
}
