#pragma once
// A colour of byte channels r, g, b, a (0..255), as textures and vertex colours store it.
// A plain value; whoever holds one owns it. Converts to and from Color both ways; a
// default-made one is opaque black.
#include <cstdint>

struct Color;

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    // Each channel clamped to [0, 1], times 255, rounded to nearest (halves to even).
    Color32(const Color& c);
    // Each channel / 255.
    operator Color() const;

    constexpr bool operator==(const Color32&) const = default;
};
