#pragma once
// The samples of the clips the window's audio output plays: a clip's sound file decoded
// once with libsndfile (WAV, Ogg Vorbis, FLAC) to floats at the device's rate and in
// stereo, kept while the clip lives. Clips without a file (made by code, or described
// without audio) have no samples and play silently. Game thread only.
#include <memory>
#include <unordered_map>
#include <vector>

class AudioClip;

class AudioSamples {
public:
    explicit AudioSamples(int deviceRate) : rate_(deviceRate) {}
    // Interleaved stereo frames at the device's rate; none (logged once) when the file
    // cannot be read.
    std::shared_ptr<const std::vector<float>> Get(const std::shared_ptr<AudioClip>& clip);

private:
    struct Entry {
        std::weak_ptr<AudioClip> clip;
        std::shared_ptr<const std::vector<float>> samples;
    };
    int rate_;
    std::unordered_map<const AudioClip*, Entry> entries_;
};
