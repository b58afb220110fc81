#pragma once
// One display mode: a size in pixels and a refresh rate in hertz (0 when the platform
// does not report it). A plain value, as the screen lists and reports it.

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    constexpr bool operator==(const Resolution&) const = default;
};
