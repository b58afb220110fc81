#pragma once
// A sound as the engine knows it: its name and its shape (sample frames, rate,
// channels, hence its length). Clips are shared assets (std::shared_ptr<AudioClip>), owned
// by whoever holds them; clips from content come from AudioClips::Load and are cached
// there. The headless output keeps no sample data: it needs only the length.
#include <memory>
#include <string>

class AudioClip {
public:
    // A clip made by code: `lengthSamples` frames of `channels` channels at `frequency` Hz.
    // Each must be at least 1; otherwise an error in the log and none.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);

    // The sound file the clip was loaded from (empty for clips made by code or described
    // without audio), for an output that plays the samples.
    const std::string& file() const { return file_; }
    void SetFile(std::string file) { file_ = std::move(file); }

    const std::string& name() const { return name_; }
    // Seconds: samples / frequency.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples_) / frequency_; }
    // Sample frames (one per channel group).
    int samples() const { return samples_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

private:
    AudioClip() = default;
    std::string name_;
    int samples_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::string file_;
};
