#pragma once
// UTF-16 view of the game's UTF-8 text: conversions, and length, index and cut counted in
// UTF-16 code units, so that rules written for UTF-16 strings keep their meaning. Invariant
// casing and character classes. Stateless; owned by the text area.
#include <string>
#include <string_view>

class Utf16 {
public:
    // Ill-formed UTF-8 reads as U+FFFD (one per maximal ill-formed subsequence); lone
    // surrogates in UTF-16 input are written as U+FFFD.
    static std::u16string ToUtf16(std::string_view utf8);
    static std::string ToUtf8(std::u16string_view utf16);

    // All indices and lengths below are in UTF-16 code units of the decoded text.
    static int Length(std::string_view utf8);
    // start is clamped to [0, Length], then length to [0, Length - start]; never fails.
    // A cut through a surrogate pair keeps the cut half as one U+FFFD, so the result is
    // always valid UTF-8 and Length(result) equals the clamped length.
    static std::string Substring(std::string_view utf8, int start, int length);
    static std::string Substring(std::string_view utf8, int start);
    // Ordinal search from start (clamped to [0, Length]); -1 when absent. An empty needle
    // is found at the clamped start.
    static int IndexOf(std::string_view utf8, std::string_view needle, int start = 0);
    // The code unit at index (a surrogate half inside a pair); u'\0' and a warning when the
    // index is out of range.
    static char16_t CharAt(std::string_view utf8, int index);

    // Invariant simple case mapping. Covered: ASCII, Latin-1 Supplement, Latin Extended-A,
    // Greek and Coptic (U+0370-U+03FF) and Cyrillic (U+0400-U+04FF); everything else maps
    // to itself. Mappings that would join a non-ASCII letter with an ASCII one (U+0130 to
    // 'i', U+0131 to 'I', U+017F to 'S') are left out, so that ignoring case never makes a
    // non-ASCII text equal to an ASCII key. Letters without a one-unit counterpart
    // (U+00DF, U+0149, U+0390, U+03B0) stay as they are.
    static std::string ToUpper(std::string_view utf8);
    static std::string ToLower(std::string_view utf8);
    static char16_t ToUpper(char16_t c);
    static char16_t ToLower(char16_t c);

    // The full list of white-space characters: U+0009-U+000D, U+0020, U+0085, U+00A0,
    // U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
    static bool IsWhiteSpace(char16_t c);
    // Letters and decimal digits of the ranges covered by the case mapping; false for any
    // other character (including letters of other scripts).
    static bool IsLetterOrDigit(char16_t c);
};
