/*
 * Decodes a PNG held in memory into 8-bit RGBA pixels with libpng's simplified interface. The
 * header is read and its size checked before any pixel memory is taken. On failure `out` is left
 * empty and `problem` says why.
 */
#include "platform/render/PngDecoder.h"

#include <png.h>

bool PngDecoder::Decode(const std::uint8_t* bytes, std::size_t size, std::uint64_t maxPixels, Image& out,
                        std::string& problem) {
    out = {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        problem = std::string("is not a PNG image (") + image.message + ")";
        png_image_free(&image);
        return false;
    }
    // Widened before multiplying: 70000 x 70000 is 4900000000, which does not fit in 32 bits.
    const std::uint64_t pixels = std::uint64_t(image.width) * image.height;
    if (image.width == 0 || image.height == 0 || pixels > maxPixels) {
        problem = "has " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                  " pixels, more than the " + std::to_string(maxPixels) + " a texture may have";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // libpng writes four bytes per pixel straight into the Color32 array.
    static_assert(sizeof(Color32) == 4);
    out.pixels.resize(static_cast<std::size_t>(pixels));
    // A negative stride lays the rows out from the bottom up.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), stride, nullptr)) {
        problem = std::string("cannot be decoded (") + image.message + ")";
        png_image_free(&image);
        out = {};
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    return true;
}
