#pragma once
// A parsed JSON document held compactly: every value, array and object of it lives in a few
// large blocks owned by the tree, and strings written without escapes are views into the
// document's own text. Building one costs no allocation per value, and dropping it is a
// handful of frees; the content (scenes, templates) is read through it at start.
//
// The values read as nlohmann's do: whole numbers are signed when written with a minus and
// unsigned otherwise, floats when they do not fit; an object's members are in key order with
// the last of repeated keys kept, as nlohmann's std::map keeps them. JsonParser fills one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct JsonMember;

class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    // Reading a value as a kind it is not (a number from a string, say).
    struct WrongKind : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    JsonValue() = default;

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_boolean() const { return kind_ == Kind::Boolean; }
    bool is_number() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
    bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
    bool is_number_float() const { return kind_ == Kind::Float; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }

    // Items of an array or members of an object; 0 for any other value.
    std::size_t size() const { return is_array() || is_object() ? size_ : 0; }
    // The items of an array (none for any other value).
    std::span<const JsonValue> items() const {
        return is_array() ? std::span<const JsonValue>(items_, size_) : std::span<const JsonValue>();
    }
    // The members of an object in key order (none for any other value).
    std::span<const JsonMember> members() const;
    // An array's item; the index must be below size().
    const JsonValue& operator[](std::size_t i) const { return items_[i]; }
    // An object's member by key; none when there is no such member or this is no object.
    const JsonValue* find(std::string_view key) const;

    bool boolean() const { return kind_ == Kind::Boolean ? boolean_ : Throw<bool>("a boolean"); }
    std::string_view string() const {
        return kind_ == Kind::String ? std::string_view(string_, size_) : Throw<std::string_view>("a string");
    }
    // A number as T, converted as nlohmann's get<T>() converts it (a cast from what is
    // stored); a boolean for bool, a string for std::string. Throws WrongKind otherwise.
    template <class T> T get() const;

    // The value written as nlohmann's dump() writes it (for messages).
    std::string dump() const;
    // The same value as a nlohmann document.
    nlohmann::json ToNlohmann() const;

private:
    friend class JsonTree;
    explicit JsonValue(Kind kind, std::size_t size = 0) : kind_(kind), size_(static_cast<std::uint32_t>(size)) {}
    template <class R> [[noreturn]] R Throw(const char* wanted) const;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::uint32_t size_ = 0;  // string bytes, array items or object members
    union {
        std::int64_t integer_ = 0;
        std::uint64_t unsigned_;
        double float_;
        const char* string_;
        const JsonValue* items_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

inline std::span<const JsonMember> JsonValue::members() const {
    return is_object() ? std::span<const JsonMember>(members_, size_) : std::span<const JsonMember>();
}

template <class R> R JsonValue::Throw(const char* wanted) const {
    throw WrongKind(std::string("the value must be ") + wanted + ": " + dump());
}

template <class T> T JsonValue::get() const {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(string());
    } else if constexpr (std::is_same_v<T, bool>) {
        return boolean();
    } else {
        static_assert(std::is_arithmetic_v<T>, "JsonValue::get reads numbers, booleans and strings");
        switch (kind_) {
            case Kind::Integer: return static_cast<T>(integer_);
            case Kind::Unsigned: return static_cast<T>(unsigned_);
            case Kind::Float: return static_cast<T>(float_);
            case Kind::Boolean: return static_cast<T>(boolean_);
            default: return Throw<T>("a number");
        }
    }
}

// The document: its root value and the storage of everything under it. Movable; the values
// stay where they are when the tree moves.
class JsonTree {
public:
    JsonTree() = default;
    JsonTree(JsonTree&&) noexcept = default;
    JsonTree& operator=(JsonTree&&) noexcept = default;

    const JsonValue& root() const { return root_; }

    // The same document as a nlohmann one (written out and read again).
    static JsonTree FromNlohmann(const nlohmann::json& document);

    // --- Filling (JsonParser) ---
    // Keeps the text that string views point into.
    std::string_view Hold(std::string text);
    // Storage for `count` values or members, or `bytes` of text; kept until the tree goes.
    JsonValue* Values(std::size_t count);
    JsonMember* Members(std::size_t count);
    char* Bytes(std::size_t bytes);
    void Clear();
    void SetRoot(const JsonValue& root) { root_ = root; }

    static JsonValue Null() { return JsonValue(); }
    static JsonValue Boolean(bool b);
    static JsonValue Integer(std::int64_t v);
    static JsonValue Unsigned(std::uint64_t v);
    static JsonValue Float(double v);
    static JsonValue String(std::string_view s);
    static JsonValue Array(const JsonValue* items, std::size_t count);
    // Members as written; sorted by key here, the last of repeated keys kept. Returns the
    // object value.
    static JsonValue Object(JsonMember* members, std::size_t count);

private:
    void* Allocate(std::size_t bytes, std::size_t align);

    std::unique_ptr<std::string> text_;
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    JsonValue root_;
};
