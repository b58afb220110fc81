/*
 * Builds clips from a checked shape, so that a clip made here has a length above zero.
 */
#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    // A frequency of 0 would make lengthSeconds divide by zero.
    if (lengthSamples < 1 || channels < 1 || frequency < 1) {
        Log::Error("AudioClip.Create: '" + name + "' needs at least one sample, one channel and "
                   "a frequency of 1 Hz (got " + std::to_string(lengthSamples) + " samples, " +
                   std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}
