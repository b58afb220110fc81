#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "RenderFixture.h"
#include "platform/math/Color32.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"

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

TEST_F(TextureRecord, BytePixelsAreKeptAsBytesAndReadBackAsTheColoursTheyStandFor) {
    // The bytes handed in are the bytes kept and uploaded; reads divide by 255.
    Texture2D t(2, 1, TextureFormat::RGBA32);
    ASSERT_TRUE(t.SetPixels32({Color32(1, 2, 3, 4), Color32(255, 128, 0, 7)}));
    EXPECT_TRUE(t.hasUnappliedChanges());
    EXPECT_EQ(t.pixels32(), (std::vector<Color32>{Color32(1, 2, 3, 4), Color32(255, 128, 0, 7)}));
    EXPECT_EQ(t.GetPixel(1, 0), (Color{1, 128 / 255.0f, 0, 7 / 255.0f}));
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f),
              (Color{128 / 255.0f, 65 / 255.0f, 1.5f / 255.0f, 5.5f / 255.0f}));
    t.SetPixel(0, 0, Color{0.5f, 2, -1, 0.25f});
    EXPECT_EQ(t.pixels32()[0], Color32(128, 255, 0, 64));

    Texture2D rgb(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(rgb.SetPixels32({Color32(9, 8, 7, 0)}));
    EXPECT_EQ(rgb.pixels32()[0], Color32(9, 8, 7, 255));

    // Pixels handed over at construction are the texture's own, in the same order.
    Texture2D given(2, 1, {Color32(1, 2, 3, 4), Color32(5, 6, 7, 8)}, false);
    EXPECT_EQ(given.format(), TextureFormat::RGBA32);
    EXPECT_EQ(given.pixels32()[1], Color32(5, 6, 7, 8));
    EXPECT_EQ(Color32(given.GetPixel(0, 0)), Color32(1, 2, 3, 4));
    Texture2D short_(2, 2, {Color32(1, 2, 3, 4)}, false);
    EXPECT_EQ(short_.width(), 0);
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();

    // A wrong count, or bytes for a float texture, change nothing.
    Texture2D exact(1, 1, TextureFormat::RGBAFloat);
    EXPECT_TRUE(exact.pixels32().empty());
    EXPECT_FALSE(exact.SetPixels32({Color32(1, 1, 1, 1)}));
    EXPECT_FALSE(t.SetPixels32({Color32(1, 1, 1, 1)}));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(t.pixels32()[1], Color32(255, 128, 0, 7));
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

// A PNG of 2 x 3 pixels written with stb: the top row red, the bottom row blue, the middle
// row green with half alpha on the right.
TEST_F(TextureRecord, PicturesOfContentLoadFromPngWithTheirBottomRowFirstAndAreShared) {
    const unsigned char rgba[] = {255, 0, 0, 255, 255, 0, 0, 255,    // top
                                  0, 255, 0, 255, 0, 255, 0, 128,    // middle
                                  0, 0, 255, 255, 0, 0, 255, 255};   // bottom
    const auto file = Assets() / "Textures" / "flag.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 3, 4, rgba, 8));
    WriteAsset("Materials/Flag.mat.json",
               R"({"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "Textures/flag", "scale": [0.5, 1]}}})");
    WriteAsset("Textures/broken.png", "not a picture");

    auto t = Textures::Load("Textures/flag");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), "flag");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(Color32(t->GetPixel(0, 0)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Color32(t->GetPixel(1, 1)), Color32(0, 255, 0, 128));
    EXPECT_EQ(Color32(t->GetPixel(0, 2)), Color32(255, 0, 0, 255));
    EXPECT_FALSE(t->hasUnappliedChanges());
    EXPECT_EQ(Textures::Load("Textures/flag"), t);

    auto m = Materials::Load("Materials/Flag");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mainTexture(), t);
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(0.5f, 1));
    EXPECT_TRUE(errors.empty());

    // A picture that is not a PNG is an error; an absent one is not (content may leave
    // a texture out).
    EXPECT_EQ(Textures::Load("Textures/broken"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Textures::Load("Textures/missing"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
}

namespace {
// A PNG file put together chunk by chunk, for headers no real picture of ours has.
std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
std::string BigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(Crc(type + data));
}
std::string PngOf(std::uint32_t width, std::uint32_t height, const std::string& imageData) {
    // 8-bit RGBA, no interlacing.
    const std::string header = BigEndian(width) + BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", imageData) +
           Chunk("IEND", "");
}
}  // namespace

TEST_F(TextureRecord, PicturesTooLargeOrDamagedAreRefusedWithALine) {
    // A compressed stream of zeros for a few rows: small on disk, vast when decoded.
    const std::string someRows("\x78\x9c\xed\xc1\x01\x0d\x00\x00\x00\xc2\xa0\xf7\x4f\x6d\x0e\x37\xa0\x00\x00\x00\x00", 21);
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"huge", PngOf(8192, 8192, someRows), "has 8192 x 8192 pixels, more than the 8388608"},
        {"wide", PngOf(4097, 2048, someRows), "has 4097 x 2048 pixels, more than"},
        {"tall", PngOf(9, 1000000, someRows), "has 9 x 1000000 pixels, more than"},
        {"limits", PngOf(1, 0x7fffffff, someRows), "is not a PNG image"},
        {"emptydata", PngOf(1, 1, ""), "cannot be decoded"},
        {"truncated", PngOf(2, 2, someRows).substr(0, 40), "Textures/truncated.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset(std::string("Textures/") + c.name + ".png", c.bytes);
        errors.clear();
        EXPECT_EQ(Textures::Load(std::string("Textures/") + c.name), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(std::string("Textures/") + c.name + ".png"), std::string::npos) << errors[0];
    }
}
