// The speakers: clips decoded from their files and the engine mixer's voices mixed to
// SDL's audio device (its silent "dummy" driver, so no sound card is needed), at the
// volume the mixer gives each voice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "platform/window/AudioSamples.h"
#include "platform/window/SdlAudio.h"

namespace fs = std::filesystem;

namespace {

// A 16-bit PCM WAVE file of `frames` frames, every sample `value` (-1 .. 1).
void WriteWav(const fs::path& path, int rate, int channels, int frames, float value) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(frames * channels * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    const auto sample = static_cast<std::int16_t>(value * 32767);
    for (int i = 0; i < frames * channels; ++i) f.write(reinterpret_cast<const char*>(&sample), 2);
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() / ("galeborn-audio-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Sounds");
        WriteWav(dir / "Sounds" / "tone.wav", 48000, 1, 24000, 0.5f);
        WriteWav(dir / "Sounds" / "low.wav", 24000, 2, 1000, -0.25f);
        Resources::SetRoot(dir);
        Engine::Get().ResetForTests();
    }
    void TearDown() override {
        TestResets::RunAll();
        Resources::SetRoot("");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AudioOutputTest, AClipIsDecodedToStereoAtTheDevicesRate) {
    AudioSamples samples(48000);
    auto low = samples.Get(AudioClips::Load("Sounds/low"));
    ASSERT_TRUE(low);
    // 1000 frames at 24 kHz are 2000 at 48 kHz, two channels each.
    EXPECT_EQ(low->size(), 2u * 2000u);
    EXPECT_NEAR((*low)[0], -0.25f, 1e-3f);
    EXPECT_NEAR((*low)[3999], -0.25f, 1e-3f);
    // The same clip is decoded once.
    EXPECT_EQ(samples.Get(AudioClips::Load("Sounds/low")), low);
    // A clip made by code has no file and no samples.
    EXPECT_FALSE(samples.Get(AudioClip::Create("made", 100, 1, 48000)));
}

TEST_F(AudioOutputTest, AudibleVoicesAreMixedAtTheirVolumeAndSilentOnesAreNot) {
    SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    GameObject::Create("Ear")->AddComponent<AudioListener>();
    auto* source = GameObject::Create("Voice")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(AudioClips::Load("Sounds/tone"));
    source->SetVolume(0.5f);
    source->Play();
    Engine::Get().RunFrame(1.0f / 60);
    audio.Update();
    ASSERT_EQ(audio.playing(), 1);
    std::vector<float> out(2 * 256);
    audio.Mix(out.data(), 256);
    // The file's 0.5 heard at volume 0.5 on both channels.
    for (float s : out) ASSERT_NEAR(s, 0.25f, 2e-3f);

    // Muted, the mixer hears it at 0: the device plays nothing of it.
    source->SetMute(true);
    Engine::Get().RunFrame(1.0f / 60);
    audio.Update();
    EXPECT_EQ(audio.playing(), 0);
    audio.Mix(out.data(), 256);
    for (float s : out) ASSERT_EQ(s, 0.0f);
}

}  // namespace
