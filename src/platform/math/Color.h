#pragma once
// A colour of float channels r, g, b, a (normally 0..1, brighter allowed), with blends and
// HSV conversion. A plain value; whoever holds one owns it. A default-made colour is
// opaque black (0, 0, 0, 1); Color{r, g, b} is opaque.

struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray, grey;

    // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // Channel by channel, alpha too; t clamped to [0, 1] (Lerp) or not (LerpUnclamped).
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, t < 0 ? 0.0f : t > 1 ? 1.0f : t);
    }
    // Hue in [0, 1) (red 0, green 1/3, blue 2/3), saturation and value; alpha is ignored.
    // A grey has hue 0 and saturation 0.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // The opaque colour of hue h (wrapped into [0, 1), so 1 is red again), saturation s and
    // value v; a value above 1 gives channels above 1.
    static Color HSVToRGB(float h, float s, float v);
};

// The engine's own tints: yellow is (1, 235/255, 4/255), grey is half white.
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};

// All four channels, channel by channel.
constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, const Color& x) { return x * d; }
constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
// Approximate, as vectors: the squared distance of the four channels is below 1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
