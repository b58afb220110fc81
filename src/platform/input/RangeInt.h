#pragma once
// A range of indices by its start and length, such as the selection in the text of the
// system touch keyboard (UTF-16 code units). A plain value; whoever holds one owns it.

struct RangeInt {
    int start = 0;
    int length = 0;

    constexpr int end() const { return start + length; }
    constexpr bool operator==(const RangeInt&) const = default;
};
