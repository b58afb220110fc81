#include "TexelRunsWriter.h"

#include <cstddef>
#include <cstring>

namespace {
// A run's header takes as many bytes as three texels: a shorter gap stays inside the run.
constexpr int longestKeptGap = 3;

void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
}  // namespace

std::vector<std::uint8_t> WriteTexelRuns(int width, int height, const std::vector<std::uint8_t>& rg) {
    std::vector<std::uint8_t> out(8);
    std::memcpy(out.data(), "TEXRUNS1", 8);
    Put16(out, width);
    Put16(out, height);
    const auto blank = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 2;
        return rg[i] == 0 && rg[i + 1] == 0;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            if (blank(x, y)) {
                ++x;
                continue;
            }
            // The run ends before the first gap longer than the kept one (or at the row's end).
            int end = x + 1, gap = 0;
            for (int i = end; i < width; ++i) {
                if (!blank(i, y)) {
                    end = i + 1;
                    gap = 0;
                } else if (++gap > longestKeptGap) {
                    break;
                }
            }
            Put16(out, y);
            Put16(out, x);
            Put16(out, end - x);
            const std::size_t from = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 2;
            out.insert(out.end(), rg.begin() + static_cast<std::ptrdiff_t>(from),
                       rg.begin() + static_cast<std::ptrdiff_t>(from + static_cast<std::size_t>(end - x) * 2));
            x = end;
        }
    }
    return out;
}
