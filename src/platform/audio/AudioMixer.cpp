#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

// The spatial factor of a source heard from `listener`: linear from 1 at minDistance to 0
// at maxDistance (a source at or inside minDistance is at full volume; with maxDistance at
// or below minDistance, full volume inside minDistance and silence outside).
float Rolloff(const AudioSource& source, const Vector3& listener) {
    float d = Vector3::Distance(source.transform()->position(), listener);
    float lo = source.minDistance();
    float hi = source.maxDistance();
    if (d <= lo) return 1;
    if (d >= hi) return 0;
    return (hi - d) / (hi - lo);
}

}  // namespace

AudioMixer& AudioMixer::Get() {
    // Never destroyed, so sources destroyed late in the process can still leave it. The
    // end-of-frame step is hooked in when the first source is made.
    static AudioMixer* mixer = [] {
        auto* m = new AudioMixer();
        Engine::Get().AddSystem(EnginePhase::EndOfFrame, [m] { m->Mix(); });
        return m;
    }();
    return *mixer;
}

int AudioMixer::audibleCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const AudioVoice& v) { return v.audible; }));
}

void AudioMixer::Add(AudioSource* source) { sources_.push_back(source); }

void AudioMixer::Remove(AudioSource* source) { std::erase(sources_, source); }

void AudioMixer::Mix() {
    bool paused = AudioListener::pause();
    long long frame = Engine::Get().frameNumber();
    if (!paused) {
        // Sound follows real time: a time scale of 0 pauses the game, not its audio.
        double seconds = Time::unscaledDeltaTime();
        for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(seconds, frame);
    }

    AudioListener* listener = AudioListener::current();
    Vector3 ear = listener ? listener->transform()->position() : Vector3::zero;
    float master = AudioListener::volume();
    struct Ranked {
        AudioVoice voice;
        int priority;
    };
    std::vector<Ranked> ranked;
    for (AudioSource* source : sources_) {
        if (source->paused_ || (!source->playing_ && source->oneShots_.empty())) continue;
        float heard = 0;
        if (listener && !paused && !source->mute_) {
            float blend = source->spatialBlend_;
            float spatial = blend > 0 ? (1 - blend) + blend * Rolloff(*source, ear) : 1;
            heard = spatial * master;
        }
        if (source->playing_) {
            AudioVoice v;
            v.source = source;
            v.clip = source->clip_;
            v.time = static_cast<float>(source->time_);
            v.volume = heard * source->volume_;
            ranked.push_back({std::move(v), source->priority_});
        }
        for (const AudioSource::OneShot& shot : source->oneShots_) {
            AudioVoice v;
            v.source = source;
            v.clip = shot.clip;
            v.oneShot = true;
            v.time = static_cast<float>(shot.time);
            v.volume = heard * source->volume_ * shot.volumeScale;
            ranked.push_back({std::move(v), source->priority_});
        }
    }
    // Most important first; the stable sort keeps sources in creation order on ties.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.voice.volume > b.voice.volume;
    });
    voices_.clear();
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        AudioVoice& v = ranked[i].voice;
        v.real = static_cast<int>(i) < realVoices;
        v.audible = v.real && v.volume > 0;
        voices_.push_back(std::move(v));
    }
}
