#pragma once
// Internal UTF-8 reading and writing shared by the text helpers: one code point at a time,
// ill-formed input read as U+FFFD. Owned by the text area; the rest of the game goes through
// Utf16 and StringUtil.
#include <cstddef>
#include <string>
#include <string_view>

namespace detail {

class Utf8Codec {
public:
    static constexpr char32_t replacement = 0xFFFD;

    // Reads the code point that starts at byte `pos` and moves `pos` past it. An ill-formed
    // sequence gives U+FFFD and consumes its maximal well-formed prefix (at least one byte),
    // as Unicode recommends, so every stray byte turns into exactly one replacement.
    static char32_t Decode(std::string_view text, std::size_t& pos);
    // Appends the UTF-8 form of `cp`; surrogates and values above U+10FFFF become U+FFFD.
    static void Append(std::string& out, char32_t cp);
    // The number of UTF-16 code units of `cp` (2 above U+FFFF).
    static int Utf16Width(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }
};

}  // namespace detail
