#pragma once
// One argument of a composite format (TextFormat::Format): text, an integer, a float or a
// double, held by value. Built implicitly from the argument list; owned by the caller.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace detail {
// Characters and booleans would print as numbers; FormatArg refuses them at compile time.
template <class T>
concept FormatCharacter = std::same_as<T, bool> || std::same_as<T, char> || std::same_as<T, wchar_t> ||
                          std::same_as<T, char8_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;
}  // namespace detail

class FormatArg {
public:
    using Value = std::variant<std::string, int32_t, uint32_t, int64_t, uint64_t, float, double>;

    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const char* text) : value(std::string(text != nullptr ? text : "")) {}
    FormatArg(const std::string& text) : value(text) {}
    // Any integer type; kept as int32_t, uint32_t, int64_t or uint64_t by its sign and size.
    template <std::integral T>
        requires(!detail::FormatCharacter<T>)
    FormatArg(T v) : value(Widen(v)) {}
    FormatArg(float v) : value(v) {}
    FormatArg(double v) : value(v) {}

    // The argument as text: numbers through Invariant::Format with `format` (empty: the
    // general format); text ignores the format.
    std::string toString(std::string_view format) const;

private:
    template <class T>
    static Value Widen(T v) {
        if constexpr (std::is_signed_v<T>) {
            if constexpr (sizeof(T) <= 4) return static_cast<int32_t>(v);
            else return static_cast<int64_t>(v);
        } else {
            if constexpr (sizeof(T) <= 4) return static_cast<uint32_t>(v);
            else return static_cast<uint64_t>(v);
        }
    }

    Value value;
};
