// The land mask resource: a synthetic two-level file read cell by cell (whole-land and
// whole-water chunks at both levels, a block of bytes), damaged offsets that stay inside
// the file, and the rendering of regions with wrapping and clamping.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "support/LogCapture.h"
#include "world/Shoreline.h"

namespace {

void Put(std::vector<std::uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// 16 x 4 cells, chunks of 4, blocks of 2. First level: chunk 0 a table, chunk 1 all land,
// chunk 2 all water, chunk 3 an offset past the end. The table of chunk 0: land, water, a
// block, water (-7). The block: 0, 255 / 128, 64.
std::vector<std::uint8_t> Synthetic() {
    std::vector<std::uint8_t> b;
    for (int32_t v : {16, 4, 4, 2, 0, 0, 0, 0}) Put(b, v);
    for (int32_t v : {48, -1, -2, 99999}) Put(b, v);
    for (int32_t v : {-1, -2, 64, -7}) Put(b, v);
    for (int v : {0, 255, 128, 64}) b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

class ShorelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("galeborn-shoreline-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        Write(Synthetic());
        Resources::SetRoot(dir);
        Shoreline::ResetForTests();
        Shoreline::renderToTextureSizeX = Shoreline::renderToTextureSizeY = 4;
    }
    void TearDown() override {
        TestResets::RunAll();
        Shoreline::renderToTextureSizeX = Shoreline::renderToTextureSizeY = 1024;
        Resources::SetRoot("");
        std::filesystem::remove_all(dir);
    }
    void Write(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(dir / "Shoreline.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static float Green(const Texture2D& t, int column, int rowFromTop) {
        return t.GetPixel(column, t.height() - 1 - rowFromTop).g;
    }
    std::filesystem::path dir;
};

TEST_F(ShorelineTest, CellsReadThroughBothLevels) {
    EXPECT_EQ(Shoreline::GetDataSizeX(), 16);
    EXPECT_EQ(Shoreline::GetDataSizeY(), 4);
    EXPECT_EQ(Shoreline::chunksx1, 4);
    EXPECT_EQ(Shoreline::chunks2, 2);
    struct Case {
        int x, y;
        float coverage;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{1, 1, 1},       // second level -1
                          Case{2, 0, 0}, Case{3, 1, 0},       // second level -2
                          Case{0, 2, 0}, Case{1, 2, 1}, Case{0, 3, 128 / 255.0f}, Case{1, 3, 64 / 255.0f},
                          Case{2, 2, 0},                      // second level -7
                          Case{5, 1, 1}, Case{7, 3, 1},       // first level -1
                          Case{9, 0, 0}, Case{-1, 0, 0}, Case{16, 0, 0}, Case{0, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_FLOAT_EQ(Shoreline::GetColor01(c.x, c.y), c.coverage);
    }
    EXPECT_EQ(Shoreline::ReadInt(32), 48);
    EXPECT_EQ(Shoreline::ReadInt(36), -1);
}

TEST_F(ShorelineTest, DamagedDataNeverReadsOutsideTheResource) {
    LogCapture log;
    EXPECT_EQ(Shoreline::GetColor01(13, 0), 0) << "a table past the end reads as water";
    EXPECT_EQ(Shoreline::ReadInt(66), -2);
    EXPECT_EQ(Shoreline::ReadInt(-4), -2);
    EXPECT_EQ(log.errors.size(), 1u) << "logged once";

    // A header whose chunk sizes are 0: all water, no division by zero.
    auto bad = Synthetic();
    bad[8] = bad[12] = 0;
    Write(bad);
    Shoreline::ResetForTests();
    LogCapture log2;
    EXPECT_EQ(Shoreline::GetColor01(0, 0), 0);
    EXPECT_EQ(log2.errors.size(), 1u);

    // A file shorter than its header.
    Write({1, 2, 3});
    Shoreline::ResetForTests();
    EXPECT_EQ(Shoreline::GetColor01(0, 0), 0);
}

TEST_F(ShorelineTest, RegionsRenderWithWrappingAndClamping) {
    // Longitude -10 is 350: column truncate(350 x 16 / 360) = 15, in the water chunk past
    // the end; longitude -260 is 100: column 4, all land. Size 0: every pixel that column.
    auto t = Shoreline::RenderToTexture(-10.0f, 90.0f, 0.0f);
    EXPECT_EQ(Green(*t, 0, 0), 0);
    t = Shoreline::RenderToTexture(-260.0f, 90.0f, 0.0f);
    EXPECT_EQ(Green(*t, 3, 3), 1);
    // Latitude 90 is row 0, -90 the last row (clamped): column 0 reads 1 and 128/255.
    EXPECT_EQ(Green(*Shoreline::RenderToTexture(0.0f, 90.0f, 0.0f), 0, 0), 1);
    EXPECT_FLOAT_EQ(Green(*Shoreline::RenderToTexture(0.0f, -90.0f, 0.0f), 0, 0), 128 / 255.0f);

    // Columns -2..1 wrap to 14, 15, 0, 1: water, water, land, land. Red, blue, alpha are 1.
    t = Shoreline::RenderToTexture(-2, 2, 0, 0);
    const float expected[4] = {0, 0, 1, 1};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(Green(*t, j, 0), expected[j]) << j;
    const Color c = t->GetPixel(0, 0);
    EXPECT_EQ(c.r, 1);
    EXPECT_EQ(c.b, 1);
    EXPECT_EQ(c.a, 1);
    // Rows -1..2 over the pole wrap once: row -1 is row 3, the first source row at the top.
    t = Shoreline::RenderToTexture(0, 0, -1, 3);
    EXPECT_FLOAT_EQ(Green(*t, 0, 0), 128 / 255.0f);
    EXPECT_EQ(Green(*t, 0, 1), 1);

    const auto again = Shoreline::RenderToTexture(0, 0, -1, 3);
    EXPECT_EQ(again, t) << "the same target";
    EXPECT_FLOAT_EQ(Green(*again, 0, 0), 128 / 255.0f);
}

TEST_F(ShorelineTest, TheComponentShowsItsRegionAndRendersAgainOnChange) {
    Engine::Get().ResetForTests();
    GameObject* go = GameObject::Create("Mask");
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::make_shared<Material>("Unlit/Texture"));
    auto* mask = go->AddComponent<Shoreline>();
    mask->testRenderer = renderer;
    mask->x = 0;
    mask->y = 90;
    mask->size = 0;
    Engine::Get().RunFrame(1.0f / 60);
    auto shown = std::dynamic_pointer_cast<Texture2D>(renderer->material()->mainTexture());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, Shoreline::renderToTexture);
    EXPECT_EQ(Green(*shown, 0, 0), 1) << "cell (0, 0)";
    EXPECT_EQ(mask->lastx, 0);

    mask->x = 34;  // column truncate(34 x 16 / 360) = 1, row 0: still land; then a water cell
    mask->y = 90;
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(mask->lastx, 34);
    mask->x = 50;  // column 2, row 0: water
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(Green(*shown, 0, 0), 0);
    Engine::Get().ResetForTests();
}

}  // namespace
