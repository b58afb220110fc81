#pragma once
// Ordinal string helpers on UTF-8 text: comparison ignoring case, prefix and suffix tests,
// trimming, splitting, joining, replacing. Stateless; owned by the text area. Every test is
// ordinal (no culture rules); case is folded with Utf16's invariant mapping.
#include <span>
#include <string>
#include <string_view>
#include <vector>

class StringUtil {
public:
    // Equal after upper-casing both UTF-16 forms unit by unit.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // Orders the upper-cased UTF-16 forms by code unit, a shorter prefix first. Returns -1,
    // 0 or 1 (only the sign carries meaning).
    static int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);

    static bool StartsWith(std::string_view text, std::string_view prefix);
    static bool EndsWith(std::string_view text, std::string_view suffix);
    // The first (last) as many UTF-16 units of `text` as `prefix` (`suffix`) has, compared
    // with EqualsIgnoreCase.
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
    static bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
    static bool Contains(std::string_view text, std::string_view part);

    // White space as Utf16::IsWhiteSpace says.
    static std::string Trim(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
    // Removes, at the ends, every character found in `chars` (a UTF-8 set of characters).
    static std::string Trim(std::string_view text, std::string_view chars);
    static std::string TrimStart(std::string_view text, std::string_view chars);
    static std::string TrimEnd(std::string_view text, std::string_view chars);

    // Fields between separators, empty ones kept: "a,,b" gives "a", "", "b"; "" gives one
    // empty field. The separator must be an ASCII character (a non-ASCII byte would cut
    // characters apart): any other gives the whole text as one field and a warning.
    static std::vector<std::string> Split(std::string_view text, char separator);
    // Splits at any of the characters of `separators` (UTF-8); empty fields kept. An empty
    // set gives the whole text as one field.
    static std::vector<std::string> Split(std::string_view text, std::string_view separators);
    static std::string Join(std::span<const std::string> parts, std::string_view separator);
    // A name that may be appended to a path as one part: not empty, no "..", no '/' or
    // '\\', no ':' (a drive), so that it can neither climb out nor be absolute.
    static bool IsPlainPathPart(std::string_view name);

    // Every occurrence of `from`, left to right, without overlap; an empty `from` gives the
    // text unchanged.
    static std::string Replace(std::string_view text, std::string_view from, std::string_view to);
    // The text without a leading UTF-8 byte order mark (EF BB BF).
    static std::string RemoveBom(std::string_view text);
    // The text as a log line may show it: control characters (C0, DEL, C1), the backslash
    // and every byte that is not part of well-formed UTF-8 written as "\x" and two
    // lowercase hexadecimal digits, the rest as it stands. Outside text so shown can
    // neither forge a line nor put raw bytes into the log.
    static std::string Escaped(std::string_view text);
};
