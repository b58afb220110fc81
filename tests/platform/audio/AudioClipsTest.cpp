/*
 * Builds sound files byte by byte, or with libsndfile, and checks what AudioClips::Load makes of
 * them: a clip of the right shape, or null with one recorded problem. The helpers nest: U16 and
 * U32 write the numbers, Chunk wraps a body, Fmt and Data make the two chunks a wave file needs,
 * and Riff puts the header in front. Files are loaded by their path without the extension. The
 * list of problems keeps growing, so loops over bad files clear it before each load. The last
 * tests cover clips made in code and clips named by a scene.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "AudioFixture.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"

namespace {

// Lowest byte first, as RIFF files store numbers, whatever the machine's own order: 8000 (0x1F40)
// becomes 40 1F 00 00.
std::string U32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}
std::string U16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
// The size field counts the body without the padding byte. "abc" is stored with size 3 but takes
// 12 bytes: id, size, three letters and one zero.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id + U32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// By default 16-bit mono PCM at 8000 Hz. Encoding 1 is PCM, 2 is ADPCM and 3 is floating point.
struct Format {
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    int blockAlign = -1;  // -1: channels * bits / 8
};

// A bodySize under 16 cuts the end off: 12 keeps everything up to the byte rate and loses the
// block align and the bits per sample.
std::string Fmt(const Format& f, int bodySize = 16) {
    std::uint16_t align = f.blockAlign >= 0 ? static_cast<std::uint16_t>(f.blockAlign)
                                            : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    std::string body = U16(f.encoding) + U16(f.channels) + U32(f.rate) +
                       U32(f.rate * align) + U16(align) + U16(f.bits);
    return Chunk("fmt ", body.substr(0, static_cast<std::size_t>(bodySize)));
}

// The size leaves out the first eight bytes but includes the word "WAVE", hence the 4.
std::string Riff(const std::string& chunks) {
    return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Data(std::size_t bytes) { return Chunk("data", std::string(bytes, '\x01')); }

}  // namespace

TEST_F(AudioTest, WavHeadersGiveTheClipsShape) {
    struct Case {
        const char* name;
        std::string file;
        int samples, channels, frequency;
    };
    Format stereo24{1, 2, 44100, 24};
    Format floats{3, 1, 22050, 32};
    // Samples are counted per channel, as data bytes divided by the bytes of one frame: 8000 / 2 =
    // 4000 for mono16, while stereo24 needs 2 * 24 / 8 = 6 bytes a frame. In the padded file 8001
    // / 2 leaves one byte over.
    const Case cases[] = {
        {"mono16", Riff(Fmt({}) + Data(8000)), 4000, 1, 8000},
        {"stereo24", Riff(Fmt(stereo24) + Data(6 * 44100)), 44100, 2, 44100},
        {"float", Riff(Fmt(floats) + Data(4 * 11025)), 11025, 1, 22050},
        // An odd-sized chunk before the format is padded; data may come first; a partial
        // last frame is dropped.
        {"padded", Riff(Chunk("LIST", "abc") + Data(8001) + Fmt({})), 4000, 1, 8000},
    };
    for (const Case& c : cases) {
        WriteFile(std::string("Sounds/") + c.name + ".wav", c.file);
        auto clip = AudioClips::Load(std::string("Sounds/") + c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->samples(), c.samples) << c.name;
        EXPECT_EQ(clip->channels(), c.channels) << c.name;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.name;
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.samples) / c.frequency) << c.name;
    }
    // Compares the pointers, so both loads must give the same clip object and not just equal ones.
    EXPECT_EQ(AudioClips::Load("Sounds/mono16"), AudioClips::Load("Sounds/mono16"));  // cached
    EXPECT_TRUE(problems.empty());
}

TEST_F(AudioTest, MalformedWavFilesAreRefused) {
    // The tag RIFF fills bytes 0 to 3, the size 4 to 7 and WAVE 8 to 11, so the cuts below swap
    // exactly one tag and leave the rest intact.
    std::string good = Riff(Fmt({}) + Data(800));
    Format zeroChannels{1, 0, 8000, 16};
    Format adpcm{2, 1, 8000, 16};
    // Stereo with 16 bits needs 4 bytes a frame; this header claims 2.
    Format badAlign{1, 2, 8000, 16, 2};
    Format zeroRate{1, 1, 0, 16};
    // Each file breaks one rule. data_past_end has 799 of its 800 declared bytes, no_samples holds
    // half a frame and so no whole one, and the size in huge_chunk is so large that adding it to a
    // position in 32 bits would wrap round.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not_riff", "RIFX" + good.substr(4)},
        {"not_wave", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"cut_header", good.substr(0, 10)},
        {"data_past_end", good.substr(0, good.size() - 1)},
        {"no_fmt", Riff(Data(800))},
        {"no_data", Riff(Fmt({}))},
        {"short_fmt", Riff(Fmt({}, 12) + Data(800))},
        {"zero_channels", Riff(Fmt(zeroChannels) + Data(800))},
        {"adpcm", Riff(Fmt(adpcm) + Data(800))},
        {"bad_align", Riff(Fmt(badAlign) + Data(800))},
        {"zero_rate", Riff(Fmt(zeroRate) + Data(800))},
        {"no_samples", Riff(Fmt({}) + Data(1))},
        {"huge_chunk", Riff(Fmt({}) + "data" + U32(0xFFFFFFFF) + "xx")},
    };
    for (const auto& [name, bytes] : cases) {
        WriteFile(std::string("Bad/") + name + ".wav", bytes);
        problems.clear();
        EXPECT_EQ(AudioClips::Load(std::string("Bad/") + name), nullptr) << name;
        // Exactly one problem for each file, and it has to name the file so that the reader can
        // find it.
        ASSERT_EQ(problems.size(), 1u) << name;
        EXPECT_NE(problems[0].find(name), std::string::npos) << problems[0];
    }
    problems.clear();
    EXPECT_EQ(AudioClips::Load("Bad/missing"), nullptr);
    EXPECT_TRUE(problems.empty());  // a missing clip is the caller's to report
}

TEST_F(AudioTest, ClipDescriptions) {
    WriteFile("Sounds/wind.clip.json", R"({"length": 2.5, "frequency": 44100, "channels": 2})");
    WriteFile("Sounds/gull.clip.json", R"({"length": 0.75})");
    auto wind = AudioClips::Load("Sounds/wind");
    ASSERT_NE(wind, nullptr);
    // 2.5 s * 44100 Hz = 110250 samples; the two channels do not double the count.
    EXPECT_EQ(wind->samples(), 110250);
    EXPECT_EQ(wind->channels(), 2);
    EXPECT_FLOAT_EQ(wind->length(), 2.5f);
    auto gull = AudioClips::Load("Sounds/gull");
    ASSERT_NE(gull, nullptr);
    // This description gives only a length, so 44100 Hz and one channel are the defaults.
    EXPECT_EQ(gull->frequency(), 44100);
    EXPECT_EQ(gull->channels(), 1);
    EXPECT_FLOAT_EQ(gull->length(), 0.75f);
    EXPECT_TRUE(problems.empty());

    // Only a length is required, but a field that is present must be valid: a number in quotes is
    // refused, and tiny gives 1e-9 * 44100, far less than one sample.
    const std::pair<const char*, const char*> bad[] = {
        {"not_json", "{length: 1}"},
        {"array", "[1]"},
        {"no_length", R"({"frequency": 8000})"},
        {"zero_length", R"({"length": 0})"},
        {"text_length", R"({"length": "2"})"},
        {"float_rate", R"({"length": 1, "frequency": 8000.5})"},
        {"no_channels", R"({"length": 1, "channels": 0})"},
        {"tiny", R"({"length": 1e-9})"},
    };
    for (const auto& [name, text] : bad) {
        WriteFile(std::string("Bad/") + name + ".clip.json", text);
        problems.clear();
        EXPECT_EQ(AudioClips::Load(std::string("Bad/") + name), nullptr) << name;
        EXPECT_EQ(problems.size(), 1u) << name;
    }
}

// An Ogg Vorbis file written with libsndfile: 1.5 s of a 440 Hz tone in stereo at 22050 Hz.
TEST_F(AudioTest, OggVorbisFilesGiveTheClipsShapeAndTheirFile) {
    const auto path = root / "Sounds" / "horn.ogg";
    // libsndfile writes this file itself and does not make folders, so the folder must exist
    // before sf_open.
    std::filesystem::create_directories(path.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // 22050 * 3 / 2 = 33075 frames, times two channels = 66150 values. In the next line i / 2
    // gives both channels of a frame the same value.
    std::vector<float> frames(size_t(22050 * 3 / 2) * 2);
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = 0.3f * std::sin(float(i / 2) * 2 * 3.14159265f * 440 / 22050);
    // sf_writef_float counts frames, not single values, hence half the size of the list.
    ASSERT_EQ(sf_writef_float(f, frames.data(), sf_count_t(frames.size() / 2)), sf_count_t(frames.size() / 2));
    // Closing writes out what is still buffered, so it has to come before the load.
    sf_close(f);

    auto clip = AudioClips::Load("Sounds/horn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "horn");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 1.5f, 0.01f);
    EXPECT_EQ(clip->file(), std::filesystem::canonical(path).string());

    // The length read from the pages is the one the decoder gives.
    SF_INFO decoded{};
    SNDFILE* back = sf_open(path.c_str(), SFM_READ, &decoded);
    ASSERT_NE(back, nullptr);
    sf_close(back);
    EXPECT_EQ(clip->samples(), int(decoded.frames));

    // Damaged files are refused: not Ogg at all, cut short, a byte changed in a page.
    std::ifstream in(path, std::ios::binary);
    // The extra brackets round the first argument keep C++ from reading this line as the
    // declaration of a function.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string flipped = bytes;
    // One bit changes in the middle of the file. Ogg pages carry a checksum, which no longer fits.
    flipped[bytes.size() / 2] ^= 0x20;
    const std::pair<const char*, std::string> damaged[] = {
        {"noise", "OggS but not really"}, {"cut", bytes.substr(0, bytes.size() - 100)}, {"flipped", flipped}};
    for (const auto& [name, text] : damaged) {
        problems.clear();
        WriteFile(std::string("Bad/") + name + ".ogg", text);
        EXPECT_EQ(AudioClips::Load(std::string("Bad/") + name), nullptr) << name;
        EXPECT_EQ(problems.size(), 1u) << name;
    }
}

TEST_F(AudioTest, CodeMadeClipsNeedAShape) {
    // 22050 samples for each of two channels at 44100 Hz last half a second.
    auto clip = AudioClip::Create("beep", 22050, 2, 44100);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(AudioClip::Create("x", 0, 1, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 10, 0, 8000), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 10, 1, 0), nullptr);
    // Each of the three refused calls, with no samples, no channels or no frequency, adds one
    // problem.
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(AudioTest, ContentSetsTheClipByPathAndPlaysOnAwake) {
    WriteFile("Sounds/bell.clip.json", R"({"length": 3})");
    WriteFile("Scenes/Harbour.scene.json", R"({"objects": [
        {"name": "Bell", "components": [
            {"type": "AudioSource", "clip": "Sounds/bell", "loop": true, "volume": 3,
             "priority": 300}]},
        {"name": "Mute", "components": [{"type": "AudioSource", "clip": "Sounds/nothing"}]}]})");
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Harbour"));
    auto* bell = GameObject::Find("Bell")->GetComponent<AudioSource>();
    ASSERT_NE(bell->clip(), nullptr);
    EXPECT_EQ(bell->clip()->name(), "bell");
    EXPECT_TRUE(bell->loop());
    // The scene asks for volume 3 and priority 300; they become 1 and 256.
    EXPECT_EQ(bell->volume(), 1);  // content values are kept in range
    EXPECT_EQ(bell->priority(), 256);
    // Neither the scene nor the test starts the source, so playing on awake is the default.
    EXPECT_TRUE(bell->isPlaying());
    EXPECT_EQ(GameObject::Find("Mute")->GetComponent<AudioSource>()->clip(), nullptr);
    // Load says nothing about a missing clip, so this one problem comes from setting up the
    // component, and it names the path from the scene.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Sounds/nothing"), std::string::npos);
}
