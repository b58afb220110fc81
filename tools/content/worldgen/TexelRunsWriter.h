#pragma once
// Writes a two-channel picture in the texel-run form the game reads without inflating
// anything (see src/platform/render/TexelRunsDecoder.h): the runs of texels other than
// (0, 0) along each row, a gap of a few blank texels kept inside a run where that is
// shorter than starting a new one.
#include <cstdint>
#include <vector>

// `rg`: width * height (red, green) byte pairs, rows from the bottom.
std::vector<std::uint8_t> WriteTexelRuns(int width, int height, const std::vector<std::uint8_t>& rg);
