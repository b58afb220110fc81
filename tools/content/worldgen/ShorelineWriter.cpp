/*
 * Samples the land on a longitude and latitude grid and packs it into one byte buffer: a header, a
 * table with one entry per chunk, then a finer table and cell blocks for each chunk that is
 * neither all land nor all water. WriteShoreline walks the chunks row by row, skips those outside
 * the box from WorldCells and asks Coverage for each cell of the rest. A table entry is a negative
 * marker or a byte offset from the buffer's start.
 */
#include "ShorelineWriter.h"

#include <algorithm>
#include <cmath>

#include "LandShape.h"

namespace {
constexpr int cellsPerDegree = 64;
constexpr int sizeX = 360 * cellsPerDegree, sizeY = 180 * cellsPerDegree;
constexpr int chunk = 640, blockSize = 32;
// These must divide without remainder, or cells would be left out: 23040 / 640 = 36 chunks across,
// 11520 / 640 = 18 down, 640 / 32 = 20 blocks a side.
constexpr int chunksX = sizeX / chunk, chunksY = sizeY / chunk, blocksPerChunk = chunk / blockSize;
constexpr double lon0 = 262, lat0 = 6, degreesPerMapUnit = 0.8;
constexpr int32_t landCell = -1, waterCell = -2;

void Put(std::vector<std::uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
void Set(std::vector<std::uint8_t>& b, std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// The cells of the raster that the world square covers.
struct Box {
    int x0, x1, y0, y1;  // inclusive
};
// Rows count down from the north pole, so the north edge gives y0: (90 - 6 - 26.096) * 64 =
// 3705.856, cut to 3705; the south edge gives y1 = 5376.
Box WorldCells() {
    const double side = LandShape::sideLength * degreesPerMapUnit;
    return {static_cast<int>(lon0 * cellsPerDegree), static_cast<int>((lon0 + side) * cellsPerDegree),
            static_cast<int>((90 - lat0 - side) * cellsPerDegree), static_cast<int>((90 - lat0) * cellsPerDegree)};
}

std::uint8_t Coverage(const LandShape& land, int cx, int cy) {
    const double lon = (cx + 0.5) / cellsPerDegree, lat = 90 - (cy + 0.5) / cellsPerDegree;
    const double mx = LandShape::leftEdge + (lon - lon0) / degreesPerMapUnit;
    const double my = LandShape::bottomEdge + (lat - lat0) / degreesPerMapUnit;
    // The box is cut to whole cells, so a border cell's centre can lie outside the square: row
    // 5376 has its centre at latitude 5.992, below 6.
    if (mx < LandShape::leftEdge || my < LandShape::bottomEdge || mx > LandShape::leftEdge + LandShape::sideLength ||
        my > LandShape::bottomEdge + LandShape::sideLength) {
        return 0;
    }
    // A ramp across the coast level: 0.46 and below give 0, 0.47 about 64, 0.50 and above 255.
    const double c = std::clamp((land.Level(mx, my) - 0.46) / 0.04, 0.0, 1.0);
    return static_cast<std::uint8_t>(std::lround(c * 255));
}
}  // namespace

std::vector<std::uint8_t> WriteShoreline(const LandShape& land) {
    std::vector<std::uint8_t> out;
    for (int32_t v : {sizeX, sizeY, chunk, blockSize, 0, 0, 0, 0}) Put(out, v);
    const std::size_t firstLevel = out.size();
    // Reserved first and filled in by Set, because a chunk's offset depends on what earlier chunks
    // stored; the first table lands at 32 + 2592 = 2624.
    out.resize(out.size() + 4u * chunksX * chunksY, 0);
    const Box world = WorldCells();
    for (int chunkY = 0; chunkY < chunksY; ++chunkY) {
        for (int chunkX = 0; chunkX < chunksX; ++chunkX) {
            const std::size_t entry = firstLevel + 4u * static_cast<std::size_t>(chunkY * chunksX + chunkX);
            const int x0 = chunkX * chunk, y0 = chunkY * chunk;
            if (x0 > world.x1 || x0 + chunk <= world.x0 || y0 > world.y1 || y0 + chunk <= world.y0) {
                Set(out, entry, waterCell);
                continue;
            }
            // The second-level table's entries and its blocks, placed after the table.
            std::vector<int32_t> table(blocksPerChunk * blocksPerChunk, waterCell);
            std::vector<std::uint8_t> blocks;
            const auto tableAt = static_cast<int32_t>(out.size());
            const int32_t blocksAt = tableAt + 4 * blocksPerChunk * blocksPerChunk;
            bool allLand = true, allWater = true;
            for (int by = 0; by < blocksPerChunk; ++by) {
                for (int bx = 0; bx < blocksPerChunk; ++bx) {
                    std::vector<std::uint8_t> block(blockSize * blockSize);
                    bool land0 = true, water0 = true;
                    for (int y = 0; y < blockSize; ++y)
                        for (int x = 0; x < blockSize; ++x) {
                            const std::uint8_t c = Coverage(land, x0 + bx * blockSize + x, y0 + by * blockSize + y);
                            block[static_cast<std::size_t>(y * blockSize + x)] = c;
                            land0 = land0 && c == 255;
                            water0 = water0 && c == 0;
                        }
                    int32_t& e = table[static_cast<std::size_t>(by * blocksPerChunk + bx)];
                    if (water0) {
                        e = waterCell;
                    } else if (land0) {
                        e = landCell;
                    } else {
                        // Holds only if the table and then the blocks are appended at tableAt with
                        // nothing written to the buffer in between.
                        e = blocksAt + static_cast<int32_t>(blocks.size());
                        blocks.insert(blocks.end(), block.begin(), block.end());
                    }
                    allLand = allLand && e == landCell;
                    allWater = allWater && e == waterCell;
                }
            }
            // A uniform chunk needs just its marker; its table is dropped and the buffer does not
            // grow.
            if (allWater || allLand) {
                Set(out, entry, allWater ? waterCell : landCell);
                continue;
            }
            Set(out, entry, tableAt);
            for (int32_t e : table) Put(out, e);
            out.insert(out.end(), blocks.begin(), blocks.end());
        }
    }
    return out;
}
