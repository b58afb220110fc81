#pragma once
// The speakers: the voices the engine's mixer made real and audible at the end of each
// frame (AudioMixer::voices, their volumes already holding the source's, the rolloff and
// the master volume that the settings give) are mixed to SDL's audio device. Each voice
// plays on from where the audio thread has it and is moved to the engine's position when
// the two drift apart, so the sound follows the game's own playback rules. Owned by the
// windowed driver; Update on the game thread, the mixing on SDL's audio thread.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/window/AudioSamples.h"

class SdlAudio {
public:
    // Opens the default device; false (logged as a warning: the game then plays silent)
    // when there is none.
    bool Open();
    ~SdlAudio();
    // After each frame: the voices to hear now.
    void Update();
    // The voices being mixed (for tests and tools).
    int playing() const;

    // Mixes `frames` stereo frames of the voices into `out` (the audio thread's step,
    // reachable for tests).
    void Mix(float* out, int frames);

private:
    struct Voice {
        const void* source = nullptr;  // which voice: its source, clip and whether one-shot
        const void* clip = nullptr;
        bool oneShot = false;
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;  // in device frames
        double step = 1;      // the pitch
        float volume = 0;
        bool loop = false;
    };
    unsigned device_ = 0;
    int rate_ = 48000;
    std::unique_ptr<AudioSamples> samples_;
    mutable std::mutex lock_;
    std::vector<Voice> voices_;
};
