/*
 * Checks the mark and the size, then copies runs of texels one after another into a local buffer.
 * The caller's image is emptied first and filled only after the last run has passed, so a failure
 * midway leaves no half-drawn picture.
 */
#include "platform/render/TexelRunsDecoder.h"

#include <cstring>
#include <utility>

namespace {
constexpr std::size_t magicSize = 8;
constexpr std::size_t headerSize = magicSize + 4;
constexpr std::size_t runHeaderSize = 6;
constexpr std::size_t texelSize = 2;

std::uint32_t U16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
}  // namespace

bool TexelRunsDecoder::Decode(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels, Image& out,
                              std::string& problem) {
    out = {};
    if (size < headerSize || std::memcmp(bytes, magic, magicSize) != 0) {
        problem = "is not a texel-run picture";
        return false;
    }
    const std::uint32_t width = U16(bytes + magicSize), height = U16(bytes + magicSize + 2);
    const std::uint64_t texels = std::uint64_t(width) * height;
    if (width == 0 || height == 0 || texels > maxPixels) {
        problem = "has " + std::to_string(width) + " x " + std::to_string(height) + " texels, more than the " +
                  std::to_string(maxPixels) + " a texture may have";
        return false;
    }
    // Texels that no run covers are never written here, so the blank background depends on this
    // buffer starting as zeros.
    PixelBytes pixels(static_cast<std::size_t>(texels) * texelSize);
    for (std::size_t at = headerSize; at < size;) {
        if (size - at < runHeaderSize) {
            problem = "ends inside a run's header at byte " + std::to_string(at);
            return false;
        }
        const std::uint32_t row = U16(bytes + at), column = U16(bytes + at + 2), count = U16(bytes + at + 4);
        at += runHeaderSize;
        // Both terms are 16-bit values held in 32 bits, so the sum cannot wrap round.
        if (count == 0 || row >= height || column + count > width) {
            problem = "has a run of " + std::to_string(count) + " texels at row " + std::to_string(row) +
                      ", column " + std::to_string(column) + " that is not inside the picture";
            return false;
        }
        const std::size_t length = std::size_t(count) * texelSize;
        // Compares with the bytes left, which cannot go below zero because `at` never passes
        // `size`.
        if (size - at < length) {
            problem = "ends inside the run at row " + std::to_string(row) + ", column " + std::to_string(column);
            return false;
        }
        // With a width of 4, a run at row 1, column 2 starts at byte (1 * 4 + 2) * 2 = 12.
        std::memcpy(pixels.data() + (std::size_t(row) * width + column) * texelSize, bytes + at, length);
        at += length;
    }
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
}
