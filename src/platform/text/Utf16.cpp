/*
 * Lets UTF-8 text be used as if it were a sequence of UTF-16 units: lengths, indexes and cuts
 * count units, and a code point above U+FFFF counts as two. Positions are found by decoding from
 * the front, so a lookup by index is a scan and costs more the further in it goes. Case mapping
 * works block by block with fixed offsets, parity rules and single pairs, and turns one unit into
 * one unit, so a mapped text keeps its length in units. Characters outside the blocks handled here
 * are returned unchanged.
 */
#include "platform/text/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/log/Log.h"
#include "platform/text/Utf8Codec.h"

using detail::Utf8Codec;

namespace {

constexpr char16_t replacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
// Where capital and small letters alternate, parity tells them apart; which parity is the capital
// differs from range to range.
bool Odd(char16_t c) { return (c & 1) != 0; }

char16_t GreekUpper(char16_t c) {
    if (c == 0x371 || c == 0x373 || c == 0x377) return c - 1;
    // The capitals of these three lie at the end of the block: 0x37B + 0x82 = 0x3FD.
    if (c >= 0x37B && c <= 0x37D) return c + 0x82;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    // Final sigma (0x3C2) shares the capital of plain sigma (0x3C3 - 0x20 = 0x3A3); the plain
    // offset would give 0x3A2, which is no letter.
    if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x3D9 && c <= 0x3EF) return Odd(c) ? c - 1 : c;
    switch (c) {
        // The symbol forms from here on mostly share the capital of the ordinary letter: 0x3D0
        // goes to 0x392, just as 0x3B2 does. Lower-casing that gives 0x3B2, so the round trip
        // loses the symbol.
        case 0x3D0: return 0x392;
        case 0x3D1: return 0x398;
        case 0x3D5: return 0x3A6;
        case 0x3D6: return 0x3A0;
        case 0x3D7: return 0x3CF;
        case 0x3F0: return 0x39A;
        case 0x3F1: return 0x3A1;
        case 0x3F2: return 0x3F9;
        case 0x3F3: return 0x37F;
        case 0x3F5: return 0x395;
        case 0x3F8: return 0x3F7;
        case 0x3FB: return 0x3FA;
        default: return c;
    }
}

char16_t GreekLower(char16_t c) {
    if (c == 0x370 || c == 0x372 || c == 0x376) return c + 1;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    // 0x3A2 is left out because it is unassigned; shifted, it would turn into final sigma. Capital
    // sigma becomes 0x3C3 wherever it stands in a word.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x3D8 && c <= 0x3EE) return Odd(c) ? c : c + 1;
    // Has no upper bound of its own: ToLower passes nothing above 0x3FF, so this covers 0x3FD to
    // 0x3FF.
    if (c >= 0x3FD) return c - 0x82;
    switch (c) {
        case 0x37F: return 0x3F3;
        case 0x3CF: return 0x3D7;
        // One way only: 0x3B8 goes up to 0x398, not back to 0x3F4.
        case 0x3F4: return 0x3B8;
        case 0x3F7: return 0x3F8;
        case 0x3F9: return 0x3F2;
        case 0x3FA: return 0x3FB;
        default: return c;
    }
}

char16_t CyrillicUpper(char16_t c) {
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // Capitals are even here: 0x461 goes to 0x460. The open end relies on ToUpper passing nothing
    // above 0x4FF.
    if ((c >= 0x461 && c <= 0x481) || (c >= 0x48B && c <= 0x4BF) || c >= 0x4D1) {
        return Odd(c) ? c - 1 : c;
    }
    // Parity is reversed in this stretch: the capital 0x4C1 is odd and its small letter is 0x4C2.
    if (c >= 0x4C2 && c <= 0x4CE) return Odd(c) ? c : c - 1;
    // This pair stands apart from the alternation around it, with 0x4C0 before the stretch and
    // 0x4CF behind it.
    if (c == 0x4CF) return 0x4C0;
    return c;
}

char16_t CyrillicLower(char16_t c) {
    // Relies on the caller passing nothing below 0x400: 0x400 + 0x50 = 0x450.
    if (c <= 0x40F) return c + 0x50;
    if (c <= 0x42F) return c + 0x20;
    if ((c >= 0x460 && c <= 0x480) || (c >= 0x48A && c <= 0x4BE) || c >= 0x4D0) {
        return Odd(c) ? c : c + 1;
    }
    if (c >= 0x4C1 && c <= 0x4CD) return Odd(c) ? c + 1 : c;
    if (c == 0x4C0) return 0x4CF;
    return c;
}

template <class Map>
std::string MapText(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = Utf8Codec::Decode(utf8, pos);
        // The map takes a single unit, so code points above U+FFFF skip it and keep their case.
        if (cp <= 0xFFFF) cp = map(static_cast<char16_t>(cp));
        Utf8Codec::Append(out, cp);
    }
    return out;
}

}  // namespace

std::u16string Utf16::ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No code point has more units than bytes (four bytes make two units), so the byte count is
    // room enough.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = Utf8Codec::Decode(utf8, pos);
        if (cp > 0xFFFF) {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            // Undoes the split in ToUtf16: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i below skips the low half, which is already used.
            Utf8Codec::Append(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else {
            Utf8Codec::Append(out, c);  // a lone surrogate is written as U+FFFD
        }
    }
    return out;
}

int Utf16::Length(std::string_view utf8) {
    int length = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII bytes are one unit each and need no decoding. "aé" followed by U+1F600 is 7 bytes
        // and 4 units.
        if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
            ++pos;
            ++length;
        } else {
            length += Utf8Codec::Utf16Width(Utf8Codec::Decode(utf8, pos));
        }
    }
    return length;
}

std::string Utf16::Substring(std::string_view utf8, int start, int length) {
    const int total = Length(utf8);
    const int from = std::clamp(start, 0, total);
    // The length is clamped to what is left before it is added, so even the largest int cannot
    // overflow: with a total of 5 and a start of 3, to is 5.
    const int to = from + std::clamp(length, 0, total - from);
    std::string out;
    int unit = 0;  // UTF-16 index of the code point being read
    std::size_t pos = 0;
    while (pos < utf8.size() && unit < to) {
        const char32_t cp = Utf8Codec::Decode(utf8, pos);
        const int width = Utf8Codec::Utf16Width(cp);
        const int end = unit + width;
        // Start 1 and length 1 on U+1F600 give the range 1 to 2, while the character covers 0 to
        // 2: it does not fit whole, but it overlaps, so the branch below stands in for the half.
        if (unit >= from && end <= to) {
            Utf8Codec::Append(out, cp);
        } else if (std::max(unit, from) < std::min(end, to)) {
            // Only one half of a surrogate pair lies inside the range.
            Utf8Codec::Append(out, replacement);
        }
        unit = end;
    }
    return out;
}

std::string Utf16::Substring(std::string_view utf8, int start) {
    return Substring(utf8, start, std::numeric_limits<int>::max());
}

int Utf16::IndexOf(std::string_view utf8, std::string_view needle, int start) {
    const std::u16string text = ToUtf16(utf8);
    const std::u16string what = ToUtf16(needle);
    // A start outside the text is moved to its nearest end. An empty needle is then found right
    // there.
    const auto from = static_cast<std::size_t>(std::clamp(start, 0, static_cast<int>(text.size())));
    const std::size_t found = std::u16string_view(text).find(what, from);
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

char16_t Utf16::CharAt(std::string_view utf8, int index) {
    if (index >= 0) {
        int unit = 0;
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            const char32_t cp = Utf8Codec::Decode(utf8, pos);
            if (cp > 0xFFFF) {
                if (index == unit) return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                if (index == unit + 1) return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                unit += 2;
            } else {
                if (index == unit) return static_cast<char16_t>(cp);
                unit += 1;
            }
        }
    }
    // Reached for a negative index and for one at or past the end. The '\0' returned may also be a
    // real character of the text, so a caller who must tell them apart has to check the index
    // against Length first.
    Log::Warning("Utf16::CharAt: index " + std::to_string(index) + " is out of range (length " +
                 std::to_string(Length(utf8)) + ")");
    return u'\0';
}

std::string Utf16::ToUpper(std::string_view utf8) {
    // The parameter type picks the char16_t overload, so this is no call back into itself.
    return MapText(utf8, [](char16_t c) { return ToUpper(c); });
}

std::string Utf16::ToLower(std::string_view utf8) {
    return MapText(utf8, [](char16_t c) { return ToLower(c); });
}

char16_t Utf16::ToUpper(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? c - 0x20 : c;
    if (c < 0x100) {
        // 0xF7 is the division sign and has no case. 0xFF is left out too, as 0xFF - 0x20 would be
        // 0xDF, the sharp s; its capital is 0x178.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
        if (c == 0xB5) return 0x39C;  // micro sign to capital mu
        if (c == 0xFF) return 0x178;
        return c;
    }
    if (c < 0x180) {
        // Capitals are even in these ranges: 0x101 goes to 0x100. The gap leaves out 0x130 and
        // 0x131, the dotted capital and dotless small i, which stay unchanged.
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
            return Odd(c) ? c - 1 : c;
        }
        // Capitals are odd here: 0x13A goes to 0x139.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return Odd(c) ? c : c - 1;
        return c;
    }
    if (c >= 0x370 && c <= 0x3FF) return GreekUpper(c);
    if (c >= 0x400 && c <= 0x4FF) return CyrillicUpper(c);
    return c;
}

char16_t Utf16::ToLower(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? c + 0x20 : c;
    // Stops at 0xDE because 0xDF, the sharp s, is already small; 0xD7 is the multiplication sign.
    if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 0x20 : c;
    if (c < 0x180) {
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
            return Odd(c) ? c : c + 1;
        }
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return Odd(c) ? c + 1 : c;
        // The counterpart of the 0xFF case in ToUpper, as the two letters lie in different blocks.
        if (c == 0x178) return 0xFF;
        return c;
    }
    if (c >= 0x370 && c <= 0x3FF) return GreekLower(c);
    if (c >= 0x400 && c <= 0x4FF) return CyrillicLower(c);
    return c;
}

bool Utf16::IsWhiteSpace(char16_t c) {
    if (c <= 0xFF) return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0;
    // The zero width space (0x200B) and the byte order mark (0xFEFF) are not in the list, so
    // trimming white space leaves them in place.
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool Utf16::IsLetterOrDigit(char16_t c) {
    if (c < 0x80) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
    if (c <= 0xFF) {
        return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    }
    if (c <= 0x17F) return true;  // Latin Extended-A holds letters only
    if (c >= 0x370 && c <= 0x3FF) {
        // The gaps are signs and unassigned places, such as 0x37E, the Greek question mark, and
        // 0x3F6, a symbol among the last letters.
        return c <= 0x374 || c == 0x376 || c == 0x377 || (c >= 0x37A && c <= 0x37D) || c == 0x37F ||
               c == 0x386 || (c >= 0x388 && c <= 0x38A) || c == 0x38C ||
               (c >= 0x38E && c <= 0x3A1) || (c >= 0x3A3 && c != 0x3F6);
    }
    // 0x482 to 0x489 are the thousands sign and combining marks, not letters.
    if (c >= 0x400 && c <= 0x4FF) return c <= 0x481 || c >= 0x48A;
    // Whatever lies outside the blocks above ends here, halves of surrogate pairs included.
    return false;
}
