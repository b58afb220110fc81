#pragma once
// One voice as the headless output mixed it at the end of the last frame: a clip or a
// one-shot of a source, where it stands and how loud it was heard. A plain record that
// AudioMixer keeps for tests and tools to check.
#include <memory>

#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;

struct AudioVoice {
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    // Playback position in seconds.
    float time = 0;
    // The volume it is heard at: source volume (× one-shot scale) × spatial rolloff ×
    // master volume; 0 when muted, paused or without a listener.
    float volume = 0;
    // Real voices are mixed; the others are virtual (they keep time but are not heard).
    bool real = false;
    // Real and louder than 0.
    bool audible = false;
};
