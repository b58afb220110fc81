// libFuzzer target for the PNG decoder of textures: any bytes, read with a small pixel bound.
// Beyond memory and undefined-behaviour faults it checks that a decoded image holds exactly
// its width * height * 4 bytes, within the bound.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/PngDecoder.h"

namespace {

// Small enough that the fuzzer's memory limit is never the bound that stops a picture.
constexpr std::uint64_t maxPixels = 1u << 20;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PngDecoder::Image image;
    std::string problem;
    if (PngDecoder::Decode(data, size, maxPixels, image, problem)) {
        const std::uint64_t pixels = std::uint64_t(image.width) * image.height;
        Check(pixels > 0 && pixels <= maxPixels);
        Check(image.pixels.size() == pixels);
    } else {
        Check(!problem.empty() && image.pixels.empty());
    }
    return 0;
}
