#include "platform/math/Color32.h"

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"

namespace {

std::uint8_t ToByte(float channel) {
    // NaN clamps to 0 here: Clamp01 keeps it, so test it first.
    if (!(channel > 0)) return 0;
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
