/*
 * Each frame Update turns the mixer's audible voices into a new list, and SDL's audio thread plays
 * that list through Callback and Mix. The two threads share voices_, which lock_ guards; samples_
 * and rate_ are set in Open before playback starts. Without a device samples_ stays null and
 * Update does nothing.
 */
#include "platform/window/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace {
// How far (in seconds) the audio thread may drift from the engine's playback position
// before it is moved there.
constexpr double maxDrift = 0.15;

// A stereo frame is two floats, 8 bytes: a buffer of 8192 bytes asks for 1024 frames.
void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}
}  // namespace

bool SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device, the game plays silent: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = this;
    // The last argument allows no changes, so SDL converts to the wanted format itself and Mix can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Warning(std::string("Audio: no sound device, the game plays silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    samples_ = std::make_unique<AudioSamples>(rate_);
    // SDL opens devices paused; the callback starts only here, after the rate and the sample store
    // are ready.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudio::~SdlAudio() {
    if (device_) {
        // Closing the device ends the callback before the voices and the mutex it uses are
        // destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlAudio::playing() const {
    std::lock_guard<std::mutex> guard(lock_);
    return int(voices_.size());
}

void SdlAudio::Update() {
    if (!samples_) return;
    // The list is built before taking the lock, so fetching samples does not hold up the audio
    // thread.
    std::vector<Voice> next;
    for (const AudioVoice& v : AudioMixer::Get().voices()) {
        if (!v.audible || !v.clip) continue;
        AudioSource* source = v.source.get();
        Voice voice;
        voice.source = source;
        voice.clip = v.clip.get();
        voice.oneShot = v.oneShot;
        voice.samples = samples_->Get(v.clip);
        if (!voice.samples) continue;
        voice.volume = v.volume;
        voice.loop = !v.oneShot && source && source->loop();
        voice.step = source ? std::abs(source->pitch()) : 1.0;
        voice.position = double(v.time) * rate_;
        next.push_back(std::move(voice));
    }
    std::lock_guard<std::mutex> guard(lock_);
    // A voice the thread already plays keeps its place unless it drifted too far.
    for (Voice& n : next) {
        for (const Voice& old : voices_) {
            if (old.source == n.source && old.clip == n.clip && old.oneShot == n.oneShot) {
                // At 48000 Hz the limit is 7200 frames: a voice 5000 frames off plays on without a
                // jump, one 9000 off is moved.
                if (std::abs(old.position - n.position) < maxDrift * rate_) n.position = old.position;
                break;
            }
        }
    }
    voices_ = std::move(next);
}

void SdlAudio::Mix(float* out, int frames) {
    // SDL expects the callback to fill the whole buffer, so silence is written even when no voice
    // plays.
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> guard(lock_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        const size_t length = s.size() / 2;
        if (length == 0) continue;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= double(length)) {
                // A finished voice that does not loop stays at its end, silent, until Update drops
                // it.
                if (!v.loop) break;
                v.position = std::fmod(v.position, double(length));
            }
            // The fraction is cut off, without interpolation: a step of 1.5 reads frames 0, 1, 3,
            // 4.
            const size_t at = size_t(v.position);
            out[i * 2] += s[at * 2] * v.volume;
            out[i * 2 + 1] += s[at * 2 + 1] * v.volume;
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
