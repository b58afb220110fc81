#pragma once
// Small text helpers of the library's log lines (numbers in decimal, packet classes and
// data bytes as the log writes them). Internal to the library.
#include <cstdint>
#include <string>
#include <vector>

#include "net/PacketType.h"
#include "net/PacketTypeSession.h"

namespace Velmora::NetText {

inline std::string Num(int64_t value) { return std::to_string(value); }

inline std::string ClassName(PacketType type) {
    return PacketClassName(static_cast<int32_t>(type.GetPacketClass()));
}

// " b0 b1 ...": each byte in decimal after a blank.
inline std::string DataBytes(const std::vector<uint8_t>& data) {
    std::string text;
    for (uint8_t b : data) text += " " + Num(b);
    return text;
}

inline std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace Velmora::NetText
