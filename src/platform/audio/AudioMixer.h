#pragma once
// The headless audio output, one per process: at the end of every frame it advances every
// playing source (AudioSource.h), then mixes: it gives each voice the volume it is heard
// at and makes at most realVoices of them real, and records the result so tests can check
// what is heard. Game thread only.
//
// Volume heard = source volume (× one-shot scale) × spatial factor × master volume, where
// the spatial factor blends 1 (2-D) with a linear rolloff by the source's spatialBlend:
// 1 up to minDistance from the listener, 0 from maxDistance on, straight in between.
// When more voices play than there are real ones, the least important are made virtual:
// those with the higher priority number, then the quieter; among equals, the voices of
// the source made later.
#include <vector>

#include "platform/audio/AudioVoice.h"

class AudioSource;

class AudioMixer {
public:
    static constexpr int realVoices = 32;

    static AudioMixer& Get();

    // Every voice playing at the end of the last frame, most important first.
    const std::vector<AudioVoice>& voices() const { return voices_; }
    int audibleCount() const;

private:
    friend class AudioSource;
    AudioMixer() = default;
    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    // The end-of-frame step.
    void Mix();

    std::vector<AudioSource*> sources_;  // in creation order
    std::vector<AudioVoice> voices_;
};
