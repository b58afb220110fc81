/*
 * Works on UTF-8 text, byte by byte where that is exact and otherwise by code point through
 * Utf8Codec::Decode, which moves the position past what it read. The equality, prefix and suffix
 * tests that ignore case all rest on one comparison, and all trimming rests on one template that
 * is told by a predicate what to drop. No state is kept between calls, and returned texts are new
 * strings that do not point into the input.
 */
#include "platform/text/StringUtil.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/text/Utf16.h"
#include "platform/text/Utf8Codec.h"

using detail::Utf8Codec;

namespace {

// What Escaped writes in place of a byte: "\x" and two of these.
constexpr char hexDigits[] = "0123456789abcdef";
// U+FFFD as it stands in well-formed text (the decoder also gives it for ill-formed bytes).
constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Compares the upper-cased UTF-16 forms of two texts. ASCII prefixes are compared in place;
// the rest, once a non-ASCII byte shows up, through the UTF-16 conversion. The case mapping
// turns each unit into one unit, so comparing unit by unit is the whole rule.
int CompareIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    for (; i < a.size() && i < b.size(); ++i) {
        if (!IsAscii(a[i]) || !IsAscii(b[i])) break;
        // Folding to upper case decides where the signs between 'Z' and 'a' sort: '_' (0x5F) comes
        // after 'b', which is compared as 'B' (0x42).
        const char ca = AsciiUpper(a[i]), cb = AsciiUpper(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // One text ended: any rest of the other (at least one code unit) sorts it after.
    if (i == a.size() || i == b.size()) return (a.size() > i) - (b.size() > i);
    // Every byte before i was ASCII, so i is a character boundary in both texts.
    const std::u16string ua = Utf16::ToUtf16(a.substr(i));
    const std::u16string ub = Utf16::ToUtf16(b.substr(i));
    const std::size_t m = std::min(ua.size(), ub.size());
    for (std::size_t k = 0; k < m; ++k) {
        const char16_t ca = Utf16::ToUpper(ua[k]), cb = Utf16::ToUpper(ub[k]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // m is the shorter length, so at most one of the two tests holds and the difference is 1, 0 or
    // -1.
    return (ua.size() > m) - (ub.size() > m);
}

// Compares decoded characters, not bytes, so a multi-byte character in the set matches only as a
// whole. An empty set matches nothing.
bool InSet(char32_t cp, std::string_view set) {
    std::size_t pos = 0;
    while (pos < set.size()) {
        if (Utf8Codec::Decode(set, pos) == cp) return true;
    }
    return false;
}

// The text without the code points at its ends for which `drop` holds.
template <class Pred>
std::string TrimRange(std::string_view text, bool trimStart, bool trimEnd, Pred drop) {
    // One forward pass is enough: first is the start of the first kept character, last the end of
    // the latest one. In "  a b " they end up as 2 and 5, which gives "a b"; the inner space is
    // dropped by the loop but lies inside the range.
    std::size_t first = 0, last = 0, pos = 0;
    bool kept = false;
    while (pos < text.size()) {
        const std::size_t at = pos;
        if (drop(Utf8Codec::Decode(text, pos))) continue;
        if (!kept) first = at;
        kept = true;
        last = pos;
    }
    // When everything is dropped the result is empty, also for a trim of one end only.
    if (!kept) return {};
    if (!trimStart) first = 0;
    if (!trimEnd) last = text.size();
    return std::string(text.substr(first, last - first));
}

// The range test must come before the cast: U+10020 cut to 16 bits would be 0x20 and pass for a
// space.
bool IsSpace(char32_t cp) { return cp <= 0xFFFF && Utf16::IsWhiteSpace(static_cast<char16_t>(cp)); }

}  // namespace

bool StringUtil::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) == 0;
}

int StringUtil::CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b);
}

bool StringUtil::StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool StringUtil::EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool StringUtil::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    const int length = Utf16::Length(prefix);
    if (Utf16::Length(text) < length) return false;
    // Substring counts in UTF-16 units, so the length must be in units as well: "é" is two bytes
    // but one unit.
    return EqualsIgnoreCase(Utf16::Substring(text, 0, length), prefix);
}

bool StringUtil::EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    const int length = Utf16::Length(suffix);
    const int textLength = Utf16::Length(text);
    if (textLength < length) return false;
    // The length test above keeps this start from going negative. For "abc.PNG" and ".png" it is 7
    // - 4 = 3, which cuts out ".PNG".
    return EqualsIgnoreCase(Utf16::Substring(text, textLength - length, length), suffix);
}

bool StringUtil::Contains(std::string_view text, std::string_view part) {
    // An empty part is found in every text.
    return text.find(part) != std::string_view::npos;
}

std::string StringUtil::Trim(std::string_view text) { return TrimRange(text, true, true, IsSpace); }
std::string StringUtil::TrimStart(std::string_view text) { return TrimRange(text, true, false, IsSpace); }
std::string StringUtil::TrimEnd(std::string_view text) { return TrimRange(text, false, true, IsSpace); }

std::string StringUtil::Trim(std::string_view text, std::string_view chars) {
    return TrimRange(text, true, true, [chars](char32_t cp) { return InSet(cp, chars); });
}
std::string StringUtil::TrimStart(std::string_view text, std::string_view chars) {
    return TrimRange(text, true, false, [chars](char32_t cp) { return InSet(cp, chars); });
}
std::string StringUtil::TrimEnd(std::string_view text, std::string_view chars) {
    return TrimRange(text, false, true, [chars](char32_t cp) { return InSet(cp, chars); });
}

bool StringUtil::IsPlainPathPart(std::string_view name) {
    // The two dots are refused anywhere in the name, so "a..b" does not pass either.
    return !name.empty() && name.find("..") == std::string_view::npos &&
           name.find_first_of("/\\:") == std::string_view::npos;
}

std::string StringUtil::Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = Utf8Codec::Decode(text, pos);
        const std::string_view bytes = text.substr(start, pos - start);
        // The decoder's U+FFFD is ambiguous, so the bytes decide: a genuine one is exactly EF BF
        // BD and is copied as it stands.
        const bool illFormed = cp == Utf8Codec::replacement && bytes != replacementCharacter;
        // Testing the code point catches C1 controls, which take two bytes: U+0085 comes out as
        // "\xc2\x85". Escaping the backslash too keeps a literal "\x41" in the text apart from an
        // escaped byte.
        const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == '\\';
        if (!illFormed && !control) {
            out += bytes;
            continue;
        }
        for (const char c : bytes) {
            // A plain char may be negative, which would make the shift below a wrong index into
            // hexDigits.
            const auto b = static_cast<unsigned char>(c);
            out += "\\x";
            out += hexDigits[b >> 4];
            out += hexDigits[b & 0xF];
        }
    }
    return out;
}

std::vector<std::string> StringUtil::Split(std::string_view text, char separator) {
    if (!IsAscii(separator)) {
        Log::Warning("StringUtil::Split: the separator byte " +
                     std::to_string(static_cast<unsigned char>(separator)) + " is not ASCII");
        return {std::string(text)};
    }
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t at = text.find(separator, begin);
        if (at == std::string_view::npos) break;
        fields.emplace_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    // Runs for every text, so there is one field more than there are separators: "a," gives "a"
    // and "".
    fields.emplace_back(text.substr(begin));
    return fields;
}

std::vector<std::string> StringUtil::Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t cp = Utf8Codec::Decode(text, pos);
        if (InSet(cp, separators)) {
            // The field ends where the separator starts (at), and the next begins behind all of
            // its bytes (pos), however many it has.
            fields.emplace_back(text.substr(begin, at - begin));
            begin = pos;
        }
    }
    fields.emplace_back(text.substr(begin));
    return fields;
}

std::string StringUtil::Join(std::span<const std::string> parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(parts[i]);
    }
    return out;
}

std::string StringUtil::Replace(std::string_view text, std::string_view from, std::string_view to) {
    // find reports an empty text at begin each time, so begin would never advance and the loop
    // below would not end.
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t begin = 0;
    for (;;) {
        const std::size_t at = text.find(from, begin);
        if (at == std::string_view::npos) break;
        out.append(text.substr(begin, at - begin));
        out.append(to);
        // The search goes on behind the match in the source, so inserted text is never searched:
        // replacing "aa" by "a" in "aaa" gives "aa".
        begin = at + from.size();
    }
    out.append(text.substr(begin));
    return out;
}

std::string StringUtil::RemoveBom(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    // Takes off one mark only; a second one directly behind it stays in the text.
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    return std::string(text);
}
