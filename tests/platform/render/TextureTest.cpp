#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

class TextureRecord : public RenderTest {};

TEST_F(TextureRecord, PixelsAreStoredByFormatWithRowZeroAtTheBottom) {
    Texture2D exact(3, 2, TextureFormat::RGBAFloat);
    EXPECT_EQ(exact.GetPixel(2, 1), Color::clear);
    std::vector<Color> colors;
    for (int i = 0; i < 6; ++i) colors.push_back(Color{i / 10.0f, 0, 0, 1});
    ASSERT_TRUE(exact.SetPixels(colors));
    // Index y * width + x, from the bottom row.
    EXPECT_EQ(exact.GetPixel(0, 0), colors[0]);
    EXPECT_EQ(exact.GetPixel(2, 0), colors[2]);
    EXPECT_EQ(exact.GetPixel(0, 1), colors[3]);
    EXPECT_EQ(exact.GetPixels(), colors);
    exact.SetPixel(1, 1, Color{0.123f, 0.5f, 2, 1});
    EXPECT_EQ(exact.GetPixel(1, 1), (Color{0.123f, 0.5f, 2, 1}));

    Texture2D bytes(1, 1, TextureFormat::RGBA32);
    bytes.SetPixel(0, 0, Color{0.5f, 2, -1, 0.25f});
    EXPECT_EQ(bytes.GetPixel(0, 0), (Color{128 / 255.0f, 1, 0, 64 / 255.0f}));
    Texture2D rgb(1, 1, TextureFormat::RGB24);
    rgb.SetPixel(0, 0, Color{1, 0, 0, 0});
    EXPECT_EQ(rgb.GetPixel(0, 0), Color::red);

    EXPECT_FALSE(exact.SetPixels({Color::red}));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(exact.GetPixel(0, 0), colors[0]);
}

TEST_F(TextureRecord, WrapModeDecidesCoordinatesOutsideAndBilinearSamples) {
    Texture2D strip(2, 1, TextureFormat::RGBAFloat);
    strip.SetPixel(0, 0, Color::black);
    strip.SetPixel(1, 0, Color::white);
    EXPECT_EQ(strip.wrapMode(), TextureWrapMode::Repeat);
    EXPECT_EQ(strip.GetPixel(-1, 0), Color::white);
    EXPECT_EQ(strip.GetPixel(2, 5), Color::black);
    // Pixel centres at u = 0.25 and 0.75; halfway between them the mix.
    EXPECT_EQ(strip.GetPixelBilinear(0.25f, 0.5f), Color::black);
    EXPECT_EQ(strip.GetPixelBilinear(0.5f, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(strip.GetPixelBilinear(0.625f, 0.5f), (Color{0.75f, 0.75f, 0.75f, 1}));
    // At the left edge, repeating mixes in the right-hand pixel; clamping does not.
    EXPECT_EQ(strip.GetPixelBilinear(0, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    strip.SetWrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(strip.GetPixelBilinear(0, 0.5f), Color::black);
    EXPECT_EQ(strip.GetPixel(-1, 0), Color::black);
    EXPECT_EQ(strip.GetPixel(7, 0), Color::white);
}

TEST_F(TextureRecord, ApplyRecordsThatChangesWereHandedOver) {
    Texture2D t(2, 2);
    EXPECT_FALSE(t.hasUnappliedChanges());
    t.SetPixel(0, 0, Color::red);
    EXPECT_TRUE(t.hasUnappliedChanges());
    t.Apply();
    EXPECT_FALSE(t.hasUnappliedChanges());
    EXPECT_EQ(t.GetPixel(0, 0), Color::red);  // pixels stay readable after Apply
}

TEST_F(TextureRecord, RenderTargetsAndTheActiveOne) {
    auto target = std::make_shared<RenderTexture>(640, 360, 24);
    EXPECT_FALSE(target->IsCreated());
    EXPECT_TRUE(target->Create());
    EXPECT_TRUE(target->IsCreated());
    target->Release();
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(target->depth(), 24);

    RenderTexture empty(0, 16, 0);
    EXPECT_FALSE(empty.Create());
    EXPECT_EQ(errors.size(), 1u);

    EXPECT_EQ(RenderTexture::active(), nullptr);
    RenderTexture::SetActive(target);
    EXPECT_EQ(RenderTexture::active(), target);
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}
