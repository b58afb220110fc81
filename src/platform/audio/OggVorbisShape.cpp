#include "platform/audio/OggVorbisShape.h"

#include <array>
#include <cstring>

namespace {

constexpr size_t pageHeader = 27;

// The Ogg checksum: CRC-32 with the polynomial 0x04c11db7, not reflected, starting at 0,
// over the page with its checksum field taken as zero.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Page {
    size_t size = 0;  // header, segment table and body
    int64_t granule = 0;
    uint32_t serial = 0;
    size_t bodyAt = 0, bodySize = 0;
};

// The page at `at`, or nullopt when the bytes there are not a whole, intact page.
std::optional<Page> ReadPage(std::string_view bytes, size_t at) {
    if (bytes.size() - at < pageHeader) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return std::nullopt;
    const size_t segments = p[26];
    if (bytes.size() - at < pageHeader + segments) return std::nullopt;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += p[pageHeader + i];
    Page page;
    page.bodyAt = at + pageHeader + segments;
    page.bodySize = body;
    page.size = pageHeader + segments + body;
    if (bytes.size() - at < page.size) return std::nullopt;
    uint32_t crc = 0;
    const auto& table = CrcTable();
    for (size_t i = 0; i < page.size; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : p[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    if (crc != Le32(p + 22)) return std::nullopt;
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = (granule << 8) | p[6 + i];
    page.granule = static_cast<int64_t>(granule);
    page.serial = Le32(p + 14);
    return page;
}

}  // namespace

std::optional<OggVorbisShape> OggVorbisShape::Read(std::string_view bytes, std::string& problem) {
    const auto first = ReadPage(bytes, 0);
    if (!first) {
        problem = "it is not an Ogg stream (no intact first page)";
        return std::nullopt;
    }
    // The identification header: packet type 1, "vorbis", version 0, channels, rate.
    const auto* id = reinterpret_cast<const unsigned char*>(bytes.data()) + first->bodyAt;
    if (first->bodySize < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || Le32(id + 7) != 0) {
        problem = "its Ogg stream is not Vorbis";
        return std::nullopt;
    }
    OggVorbisShape shape;
    shape.channels = id[11];
    shape.sampleRate = static_cast<int>(Le32(id + 12) & 0x7fffffff);
    // The stream's length: the last granule position its pages give (-1 marks a page on
    // which no packet ends).
    int64_t last = -1;
    for (size_t at = 0; at < bytes.size();) {
        const auto page = ReadPage(bytes, at);
        if (!page) {
            problem = "its Ogg pages are damaged or cut short";
            return std::nullopt;
        }
        if (page->serial == first->serial && page->granule >= 0) last = page->granule;
        at += page->size;
    }
    shape.frames = last < 0 ? 0 : last;
    return shape;
}
