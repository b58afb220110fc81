#pragma once
// The shape of an Ogg Vorbis file read from its pages alone, without decoding: the channel
// count and the sample rate from the Vorbis identification header on the first page, the
// length in frames from the granule position of the stream's last page. Every page read
// is checked (capture pattern, version, bounds, checksum).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct OggVorbisShape {
    int64_t frames = 0;
    int channels = 0;
    int sampleRate = 0;

    // The shape of the file's bytes; nullopt with the reason in `problem` when they are
    // not an Ogg Vorbis stream.
    static std::optional<OggVorbisShape> Read(std::string_view bytes, std::string& problem);
};
