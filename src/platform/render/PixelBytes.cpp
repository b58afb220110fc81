/*
 * Owns one zeroed block, taken from mmap or calloc by size, and gives it back the same way. The
 * pointer, size and mapped_ flag move together, because Release needs all three to choose between
 * munmap and free.
 */
#include "platform/render/PixelBytes.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {
// From this size on a block is mapped on its own: its untouched pages stay the shared zero
// page. Smaller blocks come zeroed from the heap.
constexpr std::size_t mapFrom = 256 * 1024;
}  // namespace

PixelBytes::PixelBytes(std::size_t size) : size_(size) {
    if (size == 0) return;
    if (size >= mapFrom) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, not null.
        if (p == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<std::uint8_t*>(p);
        mapped_ = true;
        return;
    }
    data_ = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (data_ == nullptr) throw std::bad_alloc();
}

// Copying writes every page, so the copy of a mostly blank block takes its full memory.
PixelBytes::PixelBytes(const PixelBytes& other) : PixelBytes(other.size_) {
    if (size_) std::memcpy(data_, other.data_, size_);
}

PixelBytes& PixelBytes::operator=(const PixelBytes& other) {
    // The copy is complete before the old block is released, so a failed allocation leaves this
    // object unchanged.
    if (this != &other) *this = PixelBytes(other);
    return *this;
}

PixelBytes::PixelBytes(PixelBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

PixelBytes& PixelBytes::operator=(PixelBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

PixelBytes::~PixelBytes() { Release(); }

void PixelBytes::Release() noexcept {
    if (data_ == nullptr) return;
    if (mapped_) {
        munmap(data_, size_);
    } else {
        std::free(data_);
    }
    // Cleared so that a second Release does nothing.
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
}
