/*
 * Turns a resource path into a clip by reading just the shape of the sound: frames, channels and
 * rate. Load resolves the path to a file, looks in the cache, and otherwise picks one of three
 * readers by the file's ending. Each reader returns a shape whose numbers are at least 1 and fit
 * an int, or nothing with the reason in `problem`, which Load logs.
 */
#include "platform/audio/AudioClips.h"


#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisShape.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"

namespace {

// A description is a few numbers; anything much larger is not one.
constexpr std::uintmax_t maxDescriptionBytes = 64 * 1024;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    // Allocated once and never freed, so the cache stays usable while other statics are destroyed
    // at exit.
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();
    return *cache;
}

std::uint32_t Le32(const unsigned char* p) {
    // Little-endian whatever the host: the bytes 44 AC 00 00 give 0xAC44, or 44100. The top byte
    // is cast first because shifting a value of 0x80 or more by 24 would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// The four-character code at p.
std::string_view Id(const unsigned char* p) {
    // The view points into the caller's buffer and is valid only as long as that is.
    return {reinterpret_cast<const char*>(p), 4};
}

// The common result of all three readers, not of the WAVE one alone; samples counts frames, not
// single channel values.
struct WavShape {
    int samples = 0;
    int channels = 0;
    int frequency = 0;
};

// The shape of an Ogg Vorbis file, from its pages.
std::optional<WavShape> ReadOggShape(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed without having reached its end.
    if (!in && !in.eof()) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    const auto shape = OggVorbisShape::Read(bytes, problem);
    if (!shape) return std::nullopt;
    // The frame count is checked against the int range before it is narrowed below.
    if (shape->frames < 1 || shape->frames > std::numeric_limits<int>::max() || shape->channels < 1 ||
        shape->sampleRate < 1) {
        problem = "it holds no sound";
        return std::nullopt;
    }
    return WavShape{static_cast<int>(shape->frames), shape->channels, shape->sampleRate};
}

// Reads the RIFF header and chunk headers of a WAVE file, never past its end; returns why
// the file is refused in `problem` otherwise.
std::optional<WavShape> ReadWavShape(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        problem = "cannot be read";
        return std::nullopt;
    }
    auto readAt = [&](std::uint64_t offset, unsigned char* out, std::size_t count) {
        // Refusing here, before the seek, is what keeps every read inside the file.
        if (offset + count > size) return false;
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<bool>(in);
    };

    unsigned char riff[12];
    if (!readAt(0, riff, sizeof riff) || Id(riff) != "RIFF" || Id(riff + 8) != "WAVE") {
        problem = "no RIFF WAVE header";
        return std::nullopt;
    }

    // The chunks follow one another, each padded to an even size. The RIFF size field is
    // not trusted (writers get it wrong); the file's size bounds every read.
    std::optional<std::array<unsigned char, 16>> format;
    std::optional<std::uint64_t> dataBytes;
    std::uint64_t offset = 12;
    // Stops as soon as both chunks are known, so whatever follows them is not examined. The two
    // may come in either order, and chunks with other ids are skipped.
    while ((!format || !dataBytes) && offset + 8 <= size) {
        unsigned char header[8];
        if (!readAt(offset, header, sizeof header)) break;
        std::string_view id = Id(header);
        std::uint64_t chunkSize = Le32(header + 4);
        std::uint64_t body = offset + 8;
        // A data chunk that claims more bytes than the file has is refused too, since its size
        // would give a false length.
        if (body + chunkSize > size) {
            problem = "a chunk runs past the end of the file";
            return std::nullopt;
        }
        if (id == "fmt ") {
            // Only the first 16 bytes are needed; a longer format chunk is accepted and the rest
            // skipped through chunkSize.
            std::array<unsigned char, 16> f;
            if (chunkSize < f.size() || !readAt(body, f.data(), f.size())) {
                problem = "format chunk too short";
                return std::nullopt;
            }
            format = f;
        } else if (id == "data") {
            dataBytes = chunkSize;
        }
        // The size field leaves out the padding byte: a 5-byte chunk with its body at 44 ends at
        // 49, and the next header is at 50.
        offset = body + chunkSize + (chunkSize & 1);
    }
    if (!format || !dataBytes) {
        problem = format ? "no data chunk" : "no format chunk";
        return std::nullopt;
    }

    const unsigned char* f = format->data();
    unsigned encoding = Le16(f);
    unsigned channels = Le16(f + 2);
    std::uint32_t rate = Le32(f + 4);
    unsigned blockAlign = Le16(f + 12);
    unsigned bits = Le16(f + 14);
    // PCM (1), IEEE float (3) and the extensible form (0xFFFE) that wraps either.
    if (encoding != 1 && encoding != 3 && encoding != 0xFFFE) {
        problem = "unsupported encoding " + std::to_string(encoding);
        return std::nullopt;
    }
    // The block must be exactly one frame: 16-bit stereo needs 2 * 2 = 4 bytes. With channels and
    // bits above zero this also rules out a blockAlign of 0, by which the data size is divided
    // below.
    if (channels == 0 || rate == 0 || rate > INT_MAX || bits == 0 || bits % 8 != 0 ||
        blockAlign != channels * (bits / 8)) {
        problem = "inconsistent format (" + std::to_string(channels) + " channels, " +
                  std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits, block " +
                  std::to_string(blockAlign) + ")";
        return std::nullopt;
    }
    // A trailing partial frame is not a sample.
    std::uint64_t frames = *dataBytes / blockAlign;
    // For example, 1002 data bytes in blocks of 4 make 250 frames, while 3 bytes make none and are
    // refused.
    if (frames == 0 || frames > INT_MAX) {
        problem = frames == 0 ? "no samples" : "too long";
        return std::nullopt;
    }
    return WavShape{static_cast<int>(frames), static_cast<int>(channels), static_cast<int>(rate)};
}

// Reads a clip described by JSON without any audio: "length" in seconds is required, "frequency"
// and "channels" are optional.
std::optional<WavShape> ReadDescription(const std::filesystem::path& file, std::string& problem) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    // The size is checked before the text buffer is allocated, so an oversized file is never read
    // into memory.
    if (ec || size > maxDescriptionBytes) {
        problem = ec ? "cannot be read" : "too large for a description";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        problem = "cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    auto length = j.find("length");
    if (length == j.end() || !length->is_number() || !(length->get<double>() > 0)) {
        problem = "\"length\" must be a number of seconds above 0";
        return std::nullopt;
    }
    // The defaults, mono at 44100 Hz, stay for any key that is absent.
    WavShape shape{0, 1, 44100};
    for (auto [key, out, max] : {std::tuple{"frequency", &shape.frequency, 1000000},
                                 std::tuple{"channels", &shape.channels, 64}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        // The range is tested as long long, before the value is narrowed to int.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > max) {
            problem = "\"" + std::string(key) + "\" must be an integer from 1 to " +
                      std::to_string(max);
            return std::nullopt;
        }
        *out = it->get<int>();
    }
    // Uses the frequency just read, so this must follow the loop: 1.5 seconds at 44100 Hz give
    // 66150 frames. A length so short that it rounds to 0 is refused.
    double samples = std::round(length->get<double>() * shape.frequency);
    if (samples < 1 || samples > INT_MAX) {
        problem = "\"length\" gives no samples or too many";
        return std::nullopt;
    }
    shape.samples = static_cast<int>(samples);
    return shape;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view resourcePath) {
    std::optional<std::filesystem::path> file =
        Resources::Resolve(resourcePath, {".wav", ".ogg", ".clip.json"});
    if (!file) return nullptr;
    // The cache is keyed by the resolved file, so different resource paths that lead to one file
    // share a clip, named after the path that loaded it first.
    std::string key = file->string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // The form follows the name of the file found (links resolved): a description ends in
    // ".clip.json", Ogg Vorbis in ".ogg", anything else is read as WAVE.
    std::string problem;
    constexpr std::string_view descriptionSuffix = ".clip.json";
    const bool ogg = key.ends_with(".ogg");
    const bool wav = !ogg && !key.ends_with(descriptionSuffix);
    std::optional<WavShape> shape = ogg   ? ReadOggShape(*file, problem)
                                    : wav ? ReadWavShape(*file, problem)
                                          : ReadDescription(*file, problem);
    if (!shape) {
        Log::Error("AudioClips: " + std::string(resourcePath) + (ogg ? ".ogg" : wav ? ".wav" : ".clip.json") +
                   " is not a valid clip: " + problem);
        // Failures are not cached: the next Load of the path reads the file and logs again.
        return nullptr;
    }
    // "sounds/hit" gives "hit". Without a slash rfind returns npos, and adding 1 wraps to 0, which
    // keeps the whole path.
    std::string_view name = resourcePath.substr(resourcePath.rfind('/') + 1);
    std::shared_ptr<AudioClip> clip =
        AudioClip::Create(std::string(name), shape->samples, shape->channels, shape->frequency);
    // A described clip has no audio to play, so its file stays empty. This has to come before the
    // key is moved into the cache.
    if (clip && (wav || ogg)) clip->SetFile(key);
    cache.emplace(std::move(key), clip);
    return clip;
}
