// libFuzzer target for the reader of the online service's replies, which come from a
// server the game does not control. Beyond memory and undefined-behaviour faults it checks
// that the one-pass reader answers every question as the reader before it did, which
// searched the rest of the text for each block's end (kept in the tests' support).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/CloudReplyReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!cloudreply::FirstDifference(text).empty()) __builtin_trap();
    return 0;
}
