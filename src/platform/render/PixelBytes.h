#pragma once
// A block of pixel bytes that starts zeroed without being written: a large block is mapped
// from the kernel's zero pages, so a picture that is mostly blank takes memory only for
// the pages its pixels are written to, and making it costs nothing per byte. Owned by the
// texture that keeps it; copies are deep.
#include <cstddef>
#include <cstdint>

class PixelBytes {
public:
    PixelBytes() = default;
    // `size` bytes, all zero.
    explicit PixelBytes(std::size_t size);
    PixelBytes(const PixelBytes& other);
    PixelBytes& operator=(const PixelBytes& other);
    PixelBytes(PixelBytes&& other) noexcept;
    PixelBytes& operator=(PixelBytes&& other) noexcept;
    ~PixelBytes();

    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    void Release() noexcept;

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};
