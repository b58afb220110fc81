/*
 * Reads land coverage from a sparse two-level raster and paints regions of it into one shared
 * texture. Each static reader first calls Initialize, so no explicit loading step is needed.
 * GetColor01 follows a chunk entry, then a block entry, then a byte, and stops early at a negative
 * entry; both RenderToTexture forms end in a loop over it. The component part calls Show when its
 * region differs from the one last drawn.
 */
#include "world/Shoreline.h"

#include <algorithm>
#include <string>

#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace {
// Entries that stand for a whole chunk or block instead of an offset. GetColor01 tests only the
// sign, so another negative value counts as water too.
constexpr int32_t allLand = -1;
constexpr int32_t waterCell = -2;

float EntryCoverage(int32_t e) { return e == allLand ? 1.0f : 0.0f; }
}  // namespace

void Shoreline::Describe(TypeBuilder<Shoreline>& type) {
    type.Field("testRenderer", &Shoreline::testRenderer)
        .Field("x", &Shoreline::x)
        .Field("y", &Shoreline::y)
        .Field("size", &Shoreline::size);
}
REGISTER_COMPONENT(Shoreline, Component)

void Shoreline::ResetForTests() {
    // An empty optional is what makes Initialize load again.
    data.reset();
    inputsizex = inputsizey = outchunksize1 = outchunksize2 = chunksx1 = chunks2 = 0;
    renderToTexture.reset();
    valid_ = reportedOutside_ = false;
}

void Shoreline::Initialize() {
    if (data) return;
    auto bytes = Resources::LoadBytes("Shoreline");
    if (!bytes) Log::Error("Shoreline: the resource \"Shoreline\" is missing; the mask reads as water");
    // Set even when loading failed, so the load is tried only once. It must also come before the
    // ReadInt calls below: they call Initialize again, which returns at once only because data now
    // has a value.
    data = bytes ? std::move(*bytes) : std::vector<std::uint8_t>{};
    headersize = 32;
    valid_ = false;
    if (data->size() < static_cast<std::size_t>(headersize)) {
        if (bytes) Log::Error("Shoreline: the resource is shorter than its header; the mask reads as water");
        inputsizex = inputsizey = outchunksize1 = outchunksize2 = chunksx1 = chunks2 = 0;
        return;
    }
    inputsizex = ReadInt(0);
    inputsizey = ReadInt(4);
    outchunksize1 = ReadInt(8);
    outchunksize2 = ReadInt(12);
    // Past this check both sides are positive and c1 / c2 is at least 1, so the divisions and
    // remainders in GetColor01 never have a zero divisor.
    if (inputsizex <= 0 || inputsizey <= 0 || outchunksize2 <= 0 || outchunksize1 < outchunksize2) {
        Log::Error("Shoreline: the header's sizes are not usable; the mask reads as water");
        chunksx1 = chunks2 = 0;
        return;
    }
    // Entries per row of the first table, and per side of a second-level table. A width of 4096
    // with c1 = 256 and c2 = 16 gives 16 and 16.
    chunksx1 = inputsizex / outchunksize1;
    chunks2 = outchunksize1 / outchunksize2;
    valid_ = true;
}

int32_t Shoreline::ReadInt(int64_t offset) {
    Initialize();
    // The sum is made in 64 bits, so an offset near the 32-bit limit cannot wrap past the test.
    if (offset < 0 || offset + 4 > static_cast<int64_t>(data->size())) {
        if (!reportedOutside_) {
            reportedOutside_ = true;
            Log::Error("Shoreline: an offset points outside the resource (" + std::to_string(offset) +
                       "); it reads as water");
        }
        return waterCell;
    }
    const auto* p = data->data() + offset;
    // Assembled byte by byte, so neither the host's byte order nor the alignment of the offset
    // matters.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

int32_t Shoreline::GetDataSizeX() {
    Initialize();
    return inputsizex;
}

int32_t Shoreline::GetDataSizeY() {
    Initialize();
    return inputsizey;
}

float Shoreline::GetColor01(int cx, int cy) {
    Initialize();
    if (!valid_ || cx < 0 || cy < 0 || cx >= inputsizex || cy >= inputsizey) return 0;
    const int64_t c1 = outchunksize1, c2 = outchunksize2;
    // With c1 = 256 and 16 chunks a row, cell (300, 520) lies in chunk column 1, row 2: entry 33,
    // at byte 32 + 4 * 33 = 164.
    int32_t e = ReadInt(headersize + 4 * ((cy / c1) * int64_t(chunksx1) + cx / c1));
    if (e < 0) return EntryCoverage(e);
    // The block's place within its chunk. For c2 = 16, cell (300, 520) is in block column 18 % 16
    // = 2 and row 32 % 16 = 0, so entry 2 of the table at e.
    e = ReadInt(e + 4 * (((cy / c2) % chunks2) * int64_t(chunks2) + (cx / c2) % chunks2));
    if (e < 0) return EntryCoverage(e);
    // The cell within its block: (300, 520) gives column 12 and row 8, so byte 8 * 16 + 12 = 140
    // after e.
    const int64_t at = e + (cy % c2) * c2 + (cx % c2);
    if (at >= static_cast<int64_t>(data->size())) {
        ReadInt(at);  // logs the fault once
        return 0;
    }
    return static_cast<float>((*data)[static_cast<std::size_t>(at)]) / 255.0f;
}

std::shared_ptr<Texture2D> Shoreline::RenderToTexture(float lon, float lat, float sizeDeg) {
    Initialize();
    // Accepts western longitudes as negative numbers: -90 becomes 270.
    if (lon < 0) lon += 360;
    // Longitude 360 would land one past the last column, hence the clamp. The inner max keeps the
    // upper bound from falling below 0 when no raster is loaded.
    const int px = std::clamp(static_cast<int>(lon * static_cast<float>(inputsizex) / 360), 0, std::max(0, inputsizex - 1));
    const int py = std::clamp(static_cast<int>((90 - lat) * static_cast<float>(inputsizey) / 180), 0,
                              std::max(0, inputsizey - 1));
    // Half the region's extent in cells: 90 degrees of a raster 3600 wide is 900 cells, so 450 to
    // either side.
    const int hx = static_cast<int>(sizeDeg / 360 * static_cast<float>(inputsizex) * 0.5f);
    const int hy = static_cast<int>(sizeDeg / 180 * static_cast<float>(inputsizey) * 0.5f);
    return RenderToTexture(px - hx, px + hx, py - hy, py + hy);
}

std::shared_ptr<Texture2D> Shoreline::RenderToTexture(int fromX, int toX, int fromY, int toY) {
    Initialize();
    if (!renderToTexture || renderToTexture->width() != renderToTextureSizeX ||
        renderToTexture->height() != renderToTextureSizeY) {
        renderToTexture = std::make_shared<Texture2D>(renderToTextureSizeX, renderToTextureSizeY,
                                                      TextureFormat::RGBA32, false);
    }
    const int64_t w = renderToTextureSizeX, h = renderToTextureSizeY;
    std::vector<Color> pixels = renderToTexture->GetPixels();
    for (int64_t i = 0; i < h; ++i) {
        // Nearest-cell sampling with the end of the range left out. The 64-bit product cannot
        // overflow, and a range running backwards is sampled backwards.
        int64_t c = fromY + (i * (int64_t(toY) - fromY)) / h;
        if (c < 0) c += inputsizey;
        else if (c >= inputsizey) c -= inputsizey;
        for (int64_t j = 0; j < w; ++j) {
            int64_t d = fromX + (j * (int64_t(toX) - fromX)) / w;
            // One wrap only: a column more than a whole raster outside stays outside, and
            // GetColor01 returns 0 for it.
            if (d < 0) d += inputsizex;
            else if (d >= inputsizex) d -= inputsizex;
            // Pixel rows count from the bottom: the first source row lands at the top.
            pixels[static_cast<std::size_t>((h - 1 - i) * w + j)] =
                Color{1, GetColor01(static_cast<int>(d), static_cast<int>(c)), 1, 1};
        }
    }
    renderToTexture->SetPixels(pixels);
    renderToTexture->Apply();
    return renderToTexture;
}

void Shoreline::Show() {
    if (auto material = testRenderer->material()) material->SetMainTexture(RenderToTexture(x, y, size));
    // The shown values are stored even if the renderer has no material, so Update tries again only
    // after a change.
    lastx = x;
    lasty = y;
    lastsize = size;
}

void Shoreline::Start() {
    Initialize();
    if (testRenderer) Show();
}

void Shoreline::Update() {
    if (testRenderer && (x != lastx || y != lasty || size != lastsize)) Show();
}

REGISTER_TEST_RESET(Shoreline)
