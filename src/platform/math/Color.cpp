/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors.
 */
#include "platform/math/Color.h"

#include <cmath>

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float max = std::fmax(rgb.r, std::fmax(rgb.g, rgb.b));
    float min = std::fmin(rgb.r, std::fmin(rgb.g, rgb.b));
    float delta = max - min;
    v = max;
    s = max > 0 ? delta / max : 0.0f;
    // Greys leave here before the divisions by delta; the negated test also catches NaN.
    if (!(delta > 0)) {
        h = 0;
        return;
    }
    float sector;
    if (max == rgb.r)
        sector = (rgb.g - rgb.b) / delta;  // -1..1 around red
    else if (max == rgb.g)
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    else
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    h = sector / 6.0f;
    // (1, 0, 0.5) has sector -0.5, so h is about -0.083 and becomes 0.917.
    if (h < 0) h += 1.0f;
    // A tiny negative hue plus 1 can round to exactly 1.
    if (h >= 1.0f) h = 0;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0) return {v, v, v, 1};
    float wrapped = h - std::floor(h);
    float sector6 = wrapped * 6.0f;
    int sector = static_cast<int>(std::floor(sector6));
    // With h 0.25 and s and v 1, sector is 1 and f 0.5, giving (0.5, 1, 0).
    float f = sector6 - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};  // 5, and 6 when rounding lands on the wrap
    }
}
