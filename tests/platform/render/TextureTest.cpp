/*
 * Checks how textures store, sample and load pixels, and how render targets are created and made
 * active. The in-memory tests write colours or bytes to a Texture2D of each format and read them
 * back, which fixes row order, rounding, wrapping and the flag for unapplied changes. The file
 * tests write PNG or texel-run files into the scratch assets folder and load them through
 * Textures::Load, which shares a loaded texture and answers a damaged file with null and one error
 * line. Small helpers assemble those files from bytes, so that a header can claim a size its data
 * does not have. Refusals are counted in the fixture's error list, so an expected error has to be
 * cleared before a new count starts.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "RenderFixture.h"
#include "platform/math/Color32.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/PixelBytes.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"

class TextureRecord : public RenderTest {
protected:
    // A texture file with these bytes is not loaded, with one error line that names the
    // file and holds `line`.
    void ExpectRefused(const std::string& path, const std::string& extension, const std::string& bytes,
                       const std::string& line) {
        SCOPED_TRACE(path);
        // The file gets its extension, but the load below names it without one: the loader finds
        // .png and .texruns files by itself.
        WriteAsset(path + extension, bytes);
        errors.clear();
        EXPECT_EQ(Textures::Load(path), nullptr);
        // Fatal on purpose: the lines below read errors[0], which must exist.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(line), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(path + extension), std::string::npos) << errors[0];
    }
};

TEST_F(TextureRecord, PixelsAreStoredByFormatWithRowZeroAtTheBottom) {
    // The float format keeps values as they are, so colours can be compared without rounding. A
    // new texture reads as transparent black.
    Texture2D exact(3, 2, TextureFormat::RGBAFloat);
    EXPECT_EQ(exact.GetPixel(2, 1), Color::clear);
    std::vector<Color> colors;
    // Red counts up by a tenth, so each pixel can be told from the others.
    for (int i = 0; i < 6; ++i) colors.push_back(Color{i / 10.0f, 0, 0, 1});
    ASSERT_TRUE(exact.SetPixels(colors));
    // Index y * width + x, from the bottom row.
    EXPECT_EQ(exact.GetPixel(0, 0), colors[0]);
    // Index 0 * 3 + 2 = 2; the next check, one row up, is 1 * 3 + 0 = 3.
    EXPECT_EQ(exact.GetPixel(2, 0), colors[2]);
    EXPECT_EQ(exact.GetPixel(0, 1), colors[3]);
    EXPECT_EQ(exact.GetPixels(), colors);
    // Float pixels are not clamped: the 2 comes back as 2.
    exact.SetPixel(1, 1, Color{0.123f, 0.5f, 2, 1});
    EXPECT_EQ(exact.GetPixel(1, 1), (Color{0.123f, 0.5f, 2, 1}));

    Texture2D bytes(1, 1, TextureFormat::RGBA32);
    // Byte formats clamp to 0..1 and round to the nearest byte: 0.5 * 255 = 127.5 is kept as 128,
    // 0.25 * 255 = 63.75 as 64, while 2 becomes 255 and -1 becomes 0.
    bytes.SetPixel(0, 0, Color{0.5f, 2, -1, 0.25f});
    EXPECT_EQ(bytes.GetPixel(0, 0), (Color{128 / 255.0f, 1, 0, 64 / 255.0f}));
    Texture2D rgb(1, 1, TextureFormat::RGB24);
    // RGB24 has no alpha to store, so the 0 is dropped and reads back as 1.
    rgb.SetPixel(0, 0, Color{1, 0, 0, 0});
    EXPECT_EQ(rgb.GetPixel(0, 0), Color::red);

    // One colour for six pixels is refused with an error, and the old pixels stay.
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
    // On a texture two pixels wide, u = 0.5 lies halfway between the centres: red (1 + 255) / 2 =
    // 128, green (2 + 128) / 2 = 65, blue 1.5 and alpha 5.5. The mix is not rounded to whole
    // bytes.
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f),
              (Color{128 / 255.0f, 65 / 255.0f, 1.5f / 255.0f, 5.5f / 255.0f}));
    t.SetPixel(0, 0, Color{0.5f, 2, -1, 0.25f});
    EXPECT_EQ(t.pixels32()[0], Color32(128, 255, 0, 64));

    Texture2D rgb(1, 1, TextureFormat::RGB24);
    ASSERT_TRUE(rgb.SetPixels32({Color32(9, 8, 7, 0)}));
    // The alpha handed in was 0; three-channel pixels come back opaque.
    EXPECT_EQ(rgb.pixels32()[0], Color32(9, 8, 7, 255));

    // Pixels handed over at construction are the texture's own, in the same order.
    Texture2D given(2, 1, {Color32(1, 2, 3, 4), Color32(5, 6, 7, 8)}, false);
    // No format is passed: four-byte pixels make it RGBA32.
    EXPECT_EQ(given.format(), TextureFormat::RGBA32);
    EXPECT_EQ(given.pixels32()[1], Color32(5, 6, 7, 8));
    EXPECT_EQ(Color32(given.GetPixel(0, 0)), Color32(1, 2, 3, 4));
    // Four pixels are needed and one is given. A constructor has no result to return, so the
    // refusal shows as a width of 0 and an error line.
    Texture2D short_(2, 2, {Color32(1, 2, 3, 4)}, false);
    EXPECT_EQ(short_.width(), 0);
    EXPECT_EQ(errors.size(), 1u);
    errors.clear();

    // A wrong count, or bytes for a float texture, change nothing.
    Texture2D exact(1, 1, TextureFormat::RGBAFloat);
    // A float texture has no bytes to hand out, so the list is empty, and it refuses bytes as
    // well.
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
    // Repeat wraps the column -1 to 1, the white pixel. In the next check column 2 wraps to 0 and
    // row 5 to the single row 0.
    EXPECT_EQ(strip.GetPixel(-1, 0), Color::white);
    EXPECT_EQ(strip.GetPixel(2, 5), Color::black);
    // Pixel centres at u = 0.25 and 0.75; halfway between them the mix.
    EXPECT_EQ(strip.GetPixelBilinear(0.25f, 0.5f), Color::black);
    EXPECT_EQ(strip.GetPixelBilinear(0.5f, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    // 0.625 * 2 = 1.25, less the half pixel to a centre is 0.75: three quarters white and one
    // quarter black.
    EXPECT_EQ(strip.GetPixelBilinear(0.625f, 0.5f), (Color{0.75f, 0.75f, 0.75f, 1}));
    // At the left edge, repeating mixes in the right-hand pixel; clamping does not.
    EXPECT_EQ(strip.GetPixelBilinear(0, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
    strip.SetWrapMode(TextureWrapMode::Clamp);
    // At u = 0 the sample lies halfway between columns -1 and 0. Clamped, both are the black
    // pixel.
    EXPECT_EQ(strip.GetPixelBilinear(0, 0.5f), Color::black);
    EXPECT_EQ(strip.GetPixel(-1, 0), Color::black);
    EXPECT_EQ(strip.GetPixel(7, 0), Color::white);
}

TEST_F(TextureRecord, ApplyRecordsThatChangesWereHandedOver) {
    Texture2D t(2, 2);
    // A new texture has nothing to hand over; a write sets the flag and Apply clears it.
    EXPECT_FALSE(t.hasUnappliedChanges());
    t.SetPixel(0, 0, Color::red);
    EXPECT_TRUE(t.hasUnappliedChanges());
    t.Apply();
    EXPECT_FALSE(t.hasUnappliedChanges());
    EXPECT_EQ(t.GetPixel(0, 0), Color::red);  // pixels stay readable after Apply
}

TEST_F(TextureRecord, RenderTargetsAndTheActiveOne) {
    auto target = std::make_shared<RenderTexture>(640, 360, 24);
    // Constructing a target just records its size and depth. Create and Release switch the created
    // state, and the depth outlives the release.
    EXPECT_FALSE(target->IsCreated());
    EXPECT_TRUE(target->Create());
    EXPECT_TRUE(target->IsCreated());
    target->Release();
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(target->depth(), 24);

    RenderTexture empty(0, 16, 0);
    // A width of zero makes Create fail with one error line.
    EXPECT_FALSE(empty.Create());
    EXPECT_EQ(errors.size(), 1u);

    EXPECT_EQ(RenderTexture::active(), nullptr);
    RenderTexture::SetActive(target);
    EXPECT_EQ(RenderTexture::active(), target);
    // The active target is held statically, so putting null back also keeps this one from staying
    // active after the test.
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
    // The arguments are width 2, height 3, four channels and a stride of 2 * 4 = 8 bytes a row.
    ASSERT_TRUE(stbi_write_png(file.c_str(), 2, 3, 4, rgba, 8));
    WriteAsset("Materials/Flag.mat.json",
               R"({"shader": "Galeborn/UI", "textures": {"_MainTex": {"image": "Textures/flag", "scale": [0.5, 1]}}})");
    WriteAsset("Textures/broken.png", "not a picture");

    auto t = Textures::Load("Textures/flag");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name(), "flag");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 3);
    // PNG rows run from the top, texture rows from the bottom, so (0, 0) is blue, the last row
    // written. A loader that did not flip the rows would give red here.
    EXPECT_EQ(Color32(t->GetPixel(0, 0)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Color32(t->GetPixel(1, 1)), Color32(0, 255, 0, 128));
    EXPECT_EQ(Color32(t->GetPixel(0, 2)), Color32(255, 0, 0, 255));
    // Filling a texture from a file does not count as a change still to be applied.
    EXPECT_FALSE(t->hasUnappliedChanges());
    EXPECT_EQ(Textures::Load("Textures/flag"), t);

    auto m = Materials::Load("Materials/Flag");
    ASSERT_TRUE(m);
    // The material names the picture by path and gets the same shared texture, not a second copy.
    EXPECT_EQ(m->mainTexture(), t);
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(0.5f, 1));
    EXPECT_TRUE(errors.empty());

    // A picture that is not a PNG is an error; an absent one is not (content may leave
    // a texture out).
    EXPECT_EQ(Textures::Load("Textures/broken"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Textures::Load("Textures/missing"), nullptr);
    // Still the one error of the broken file: the missing one added none.
    EXPECT_EQ(errors.size(), 1u);
}

namespace {
// A PNG file put together chunk by chunk, for headers no real picture of ours has.
std::uint32_t Crc(const std::string& bytes) {
    // The CRC-32 that PNG puts at the end of each chunk, worked out bit by bit: the register
    // starts as all ones and is inverted at the end. Without a matching value a reader may reject
    // the chunk before it gets to what the test is about.
    std::uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
        // mixed in just for a one bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}
// PNG stores its numbers with the high byte first: 8192 becomes the bytes 0, 0, 32, 0.
std::string BigEndian(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
// The length counts the data alone, while the checksum covers type and data together.
std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(std::uint32_t(data.size())) + type + data + BigEndian(Crc(type + data));
}
// Size and image data are written as given and never compared, so a header may promise far more
// pixels than the data holds. The header's last five bytes need an explicit length, since a zero
// byte would end the string early.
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
    // The limit of 8388608 pixels is 4096 * 2048. The wide case is just over it with 4097 * 2048 =
    // 8390656, and the tall one with 9000000, so it is the product that counts and not either
    // side. The truncated case keeps 40 bytes: signature 8, header chunk 25 and 7 of the next
    // chunk. Its message is left open apart from the file name.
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
    for (const Case& c : cases) ExpectRefused(std::string("Textures/") + c.name, ".png", c.bytes, c.line);
}

TEST_F(TextureRecord, RedGreenTexturesKeepTwoBytesAPixelAndReadBlueZeroAlphaOne) {
    Texture2D t(3, 2, TextureFormat::RG16);
    // Blue and alpha are not stored in this format; they always read as 0 and 1.
    EXPECT_EQ(t.GetPixel(2, 1), (Color{0, 0, 0, 1}));
    t.SetPixel(1, 0, Color{0.5f, 2, -1, 0.25f});
    EXPECT_EQ(t.GetPixel(1, 0), (Color{128 / 255.0f, 1, 0, 1}));
    // u = 1.5 / 3 is the centre of column 1 and v = 0.5 lies between the two rows, so the pixel is
    // mixed with the blank one above it: 128 / 2 = 64 and 255 / 2 = 127.5.
    EXPECT_EQ(t.GetPixelBilinear(1.5f / 3, 0.5f), (Color{64 / 255.0f, 127.5f / 255.0f, 0, 1}));
    // Only four-channel textures hand out their bytes; red and green of these are kept.
    EXPECT_TRUE(t.pixels32().empty());
    ASSERT_TRUE(t.SetPixels32({Color32(1, 2, 3, 4), Color32(5, 6, 7, 8), {}, {}, {}, Color32(9, 10, 11, 12)}));
    EXPECT_EQ(Color32(t.GetPixel(1, 0)), Color32(5, 6, 0, 255));
    EXPECT_EQ(Color32(t.GetPixels()[5]), Color32(9, 10, 0, 255));

    PixelBytes given(4);
    // Bytes 1 to 4 are two pixels of two bytes, so pixel 1 reads red 3 and green 4.
    for (std::uint8_t i = 0; i < 4; ++i) given.data()[i] = static_cast<std::uint8_t>(i + 1);
    Texture2D taken(2, 1, std::move(given), false);
    EXPECT_EQ(taken.format(), TextureFormat::RG16);
    EXPECT_EQ(Color32(taken.GetPixel(1, 0)), Color32(3, 4, 0, 255));
    // 2 * 2 pixels of two bytes need 8 bytes; 4 are refused like the short pixel list of the byte
    // test.
    Texture2D short_(2, 2, PixelBytes(4), false);
    EXPECT_EQ(short_.width(), 0);
    EXPECT_EQ(errors.size(), 1u);

    // A block large enough to be mapped starts zeroed too, and copies of it are its own.
    PixelBytes big(2048 * 2048 * 2);
    // The or of the first, middle and last byte is 0 only if all three are.
    EXPECT_EQ(big.data()[0] | big.data()[big.size() / 2] | big.data()[big.size() - 1], 0);
    big.data()[12345] = 7;
    PixelBytes copy = big;
    // Written at the same index as in the first block, so shared storage would show up as a 9
    // there.
    copy.data()[12345] = 9;
    EXPECT_EQ(big.data()[12345], 7);
    PixelBytes moved = std::move(copy);
    // Moving hands the block over and leaves its source empty, which PixelBytes has to guarantee
    // for this check to hold.
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.data()[12345], 9);
}

namespace {
// Low byte first, unlike the PNG helper. 65535, the largest size used below, is also the largest
// the two bytes can hold.
std::string LittleEndian16(unsigned v) { return {char(v & 0xff), char(v >> 8)}; }
// A texel-run picture: its size, then each run (row, column, then its red-green pairs).
struct Run {
    unsigned row, column;
    std::string texels;
};
// The file is a mark of 8 bytes, width and height, 12 bytes in all, then for each run a header of
// 6 bytes (row, column, texel count) and two bytes a texel. Nothing is checked here, so the tests
// can also describe runs that do not fit.
std::string TexelRunsOf(unsigned width, unsigned height, const std::vector<Run>& runs) {
    std::string bytes = std::string("TEXRUNS1") + LittleEndian16(width) + LittleEndian16(height);
    for (const Run& r : runs)
        bytes += LittleEndian16(r.row) + LittleEndian16(r.column) + LittleEndian16(unsigned(r.texels.size() / 2)) + r.texels;
    return bytes;
}
}  // namespace

TEST_F(TextureRecord, TexelRunMapsLoadAsStoredAndDamagedOnesAreRefusedWithALine) {
    // The first run covers columns 1 and 2 of row 1 with the pairs 10, 20 and 30, 40. The second
    // holds a zero byte and so needs its length spelled out.
    WriteAsset("Map/coast.texruns", TexelRunsOf(4, 3, {{1, 1, "\x0a\x14\x1e\x28"}, {2, 0, std::string("\xff\x00", 2)}}));
    auto map = Textures::Load("Map/coast");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->format(), TextureFormat::RG16);
    EXPECT_EQ(map->width(), 4);
    EXPECT_EQ(map->height(), 3);
    EXPECT_EQ(Color32(map->GetPixel(1, 1)), Color32(10, 20, 0, 255));
    EXPECT_EQ(Color32(map->GetPixel(2, 1)), Color32(30, 40, 0, 255));
    // GetPixel takes the column first. Row 2 of the file is row 2 of the texture: these rows are
    // not flipped as those of a PNG are.
    EXPECT_EQ(Color32(map->GetPixel(0, 2)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(map->GetPixel(3, 1)), Color32(0, 0, 0, 255)) << "outside the runs: blank";
    EXPECT_EQ(Textures::Load("Map/coast"), map);
    EXPECT_TRUE(errors.empty());

    // One valid run in 12 + 6 + 2 = 20 bytes, which several cases cut or extend. Ten bytes end
    // inside the file header, one byte less ends inside the run, and what follows byte 20 is too
    // short for another run header.
    const std::string run = TexelRunsOf(4, 3, {{0, 0, "\x01\x02"}});
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;
    } cases[] = {
        {"unmarked", "TEXRUNS2" + run.substr(8), "is not a texel-run picture"},
        {"noheader", run.substr(0, 10), "is not a texel-run picture"},
        {"empty", TexelRunsOf(0, 3, {}), "has 0 x 3 texels"},
        {"huge", TexelRunsOf(65535, 65535, {}), "has 65535 x 65535 texels, more than the 8388608"},
        {"norun", TexelRunsOf(4, 3, {{0, 0, ""}}), "a run of 0 texels at row 0, column 0"},
        {"pastrow", TexelRunsOf(4, 3, {{0, 3, "\x01\x02\x03\x04"}}), "a run of 2 texels at row 0, column 3"},
        {"pasttop", TexelRunsOf(4, 3, {{3, 0, "\x01\x02"}}), "at row 3, column 0 that is not inside"},
        {"cutrun", run.substr(0, run.size() - 1), "ends inside the run at row 0, column 0"},
        {"cutheader", run + "\x01\x00", "ends inside a run's header at byte 20"},
    };
    // Two texels from column 3 would reach column 5 of a picture 4 wide, and row 3 is past the
    // last row, 2; both are refused as a whole, with no texture returned.
    for (const Case& c : cases) ExpectRefused(std::string("Map/") + c.name, ".texruns", c.bytes, c.line);
}
