/*
 * Compares converted, blended and computed colours with worked values. Float colours mostly go
 * through a helper that checks all four channels within a tolerance, while bytes made from floats
 * are compared exactly. The HSV and byte conversions run in both directions, so two halves that
 * disagree show up as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Color32.h"

namespace {

void ExpectNear(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace

TEST(Color, HsvConversionBothWays) {
    // Hue is a fraction of a turn. For {0.2, 0.4, 0.6}, v is the largest channel 0.6, s is (0.6 -
    // 0.2) / 0.6 = 2/3, and with blue largest h is (4 + (0.2 - 0.4) / 0.4) / 6 = 7/12.
    struct Case {
        Color rgb;
        float h, s, v;
    } cases[] = {
        {Color::red, 0, 1, 1},
        {Color::green, 1 / 3.0f, 1, 1},
        {Color::blue, 2 / 3.0f, 1, 1},
        {Color::magenta, 5 / 6.0f, 1, 1},
        {{1, 0, 0.5f}, 11 / 12.0f, 1, 1},  // just short of red again
        {{0.2f, 0.4f, 0.6f}, 7 / 12.0f, 2 / 3.0f, 0.6f},
        {Color::gray, 0, 0, 0.5f},
        {Color::black, 0, 0, 0},
    };
    for (const auto& c : cases) {
        float h, s, v;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        // HSV holds no alpha, so the rebuilt colour is expected to be opaque.
        ExpectNear(Color::HSVToRGB(c.h, c.s, c.v), {c.rgb.r, c.rgb.g, c.rgb.b, 1});
    }
    ExpectNear(Color::HSVToRGB(1, 1, 1), Color::red);       // hue wraps
    ExpectNear(Color::HSVToRGB(-1 / 3.0f, 1, 1), Color::blue);
    ExpectNear(Color::HSVToRGB(0, 0, 2), {2, 2, 2, 1});    // bright values stay bright
}

TEST(Color, BlendsAndArithmetic) {
    Color a{0, 0.5f, 1, 0}, b{1, 0.5f, 0, 1};
    ExpectNear(Color::Lerp(a, b, 0.25f), {0.25f, 0.5f, 0.75f, 0.25f});
    ExpectNear(Color::Lerp(a, b, -2), a);
    ExpectNear(Color::Lerp(a, b, 5), b);
    // At t = 2 the red is 0 + 2 * 1 = 2 and the blue 1 + 2 * -1 = -1: channels may leave 0..1.
    ExpectNear(Color::LerpUnclamped(a, b, 2), {2, 0.5f, -1, 2});
    ExpectNear(a + b, {1, 1, 1, 1});
    ExpectNear(b - a, {1, 0, -1, 1});
    ExpectNear(a * b, {0, 0.25f, 0, 0});
    ExpectNear(b * 2.0f, {2, 1, 0, 2});
    ExpectNear(0.5f * b, b / 2.0f);
    EXPECT_NEAR(Color::white.grayscale(), 1.0f, 1e-6f);
    EXPECT_NEAR(Color(0.2f, 0.4f, 0.6f).grayscale(), 0.299f * 0.2f + 0.587f * 0.4f + 0.114f * 0.6f,
                1e-6f);
    EXPECT_TRUE(Color(1, 0, 0) == Color::red);  // opaque unless told
    EXPECT_TRUE(Color() == Color::black);
    EXPECT_FALSE(Color::red == Color(1, 0, 0, 0.999f));
    EXPECT_TRUE(Color::gray == Color::grey);
}

TEST(Color, ByteColoursConvertBothWays) {
    for (int i = 0; i < 256; ++i) {
        auto byte = static_cast<std::uint8_t>(i);
        Color32 c32(byte, byte, 0, 255);
        Color c = c32;
        EXPECT_NEAR(c.r, i / 255.0f, 1e-7f);
        EXPECT_EQ(Color32(c), c32) << i;
    }
    // 0.5 * 255 = 127.5 must round to 128, not truncate to 127. Values outside 0..1 stop at the
    // end bytes, and NaN becomes 0.
    struct Case {
        float channel;
        int byte;
    } cases[] = {{-0.1f, 0}, {0, 0}, {0.5f, 128}, {0.2f, 51}, {1, 255}, {1.7f, 255},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Color32(Color{c.channel, 0, 0, 1}).r, c.byte) << c.channel;
    EXPECT_EQ(Color32(Color::clear).a, 0);
    EXPECT_EQ(Color32().a, 255);
}
