/*
 * Decodes a clip's whole file on first request, resamples it to interleaved stereo and shares the
 * result with the caller. Entries are keyed by the clip's address, and a weak pointer tells
 * whether that address still belongs to the same clip.
 */
#include "platform/window/AudioSamples.h"

#include <sndfile.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace {
std::shared_ptr<const std::vector<float>> Decode(const std::string& path, int rate) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
        Log::Error("Audio: " + path + " cannot be decoded: " + sf_strerror(nullptr));
        return nullptr;
    }
    std::vector<float> raw(size_t(info.frames) * size_t(info.channels));
    const sf_count_t got = sf_readf_float(f, raw.data(), info.frames);
    sf_close(f);
    raw.resize(size_t(got) * size_t(info.channels));
    // To stereo at the device's rate (linear interpolation is enough for effects and voice).
    const double step = double(info.samplerate) / rate;
    // The step is in source frames per output frame: 24000 Hz played at 48000 gives 0.5, so 100
    // frames become 200.
    const size_t frames = size_t(double(got) / step);
    auto out = std::make_shared<std::vector<float>>(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double at = double(i) * step;
        // Output frame 199 of that example lies at 99.5, past the last source frame, so b is held
        // at 99.
        const size_t a = size_t(at), b = std::min(a + 1, size_t(got) - 1);
        const float t = float(at - double(a));
        for (int ch = 0; ch < 2; ++ch) {
            const int from = std::min(ch, info.channels - 1);
            const float x = raw[a * size_t(info.channels) + size_t(from)], y = raw[b * size_t(info.channels) + size_t(from)];
            (*out)[i * 2 + size_t(ch)] = x + (y - x) * t;
        }
    }
    return out;
}
}  // namespace

std::shared_ptr<const std::vector<float>> AudioSamples::Get(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->file().empty()) return nullptr;
    Entry& e = entries_[clip.get()];
    if (e.clip.lock() != clip) {
        e.clip = clip;
        // A failed decode is kept as null, so the file is not tried again on every call.
        e.samples = Decode(clip->file(), rate_);
    }
    return e.samples;
}
