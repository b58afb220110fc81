/*
 * Holds the playback state of a source and moves it through time. The constructors register the
 * source with AudioMixer; Play and PlayOneShot just set state and stamp the current frame. At the
 * end of the frame the mixer calls Advance, which moves the positions and drops what has ended,
 * and then reads the fields to build its voices. The clip's position is time_ and each one-shot
 * carries its own, but pitch, volume and pause apply to them all.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

namespace {

long long CurrentFrame() { return Engine::Get().frameNumber(); }

// Moves a position by `delta` within a clip of `length`; false when a clip that does not
// loop has run out (past its end, or before its start when playing backwards).
bool Step(double& time, double delta, double length, bool loop) {
    time += delta;
    if (time >= 0 && time < length) return true;
    if (!loop) return false;
    // fmod keeps the sign, so a backwards overrun needs one length added: with length 2, 2.1 wraps
    // to 0.1 and -0.2 to 1.8.
    time = std::fmod(time, length);
    if (time < 0) time += length;
    return true;
}

}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("volume", &AudioSource::volume_)
        .Field("pitch", &AudioSource::pitch_)
        .Field("loop", &AudioSource::loop_)
        .Field("mute", &AudioSource::mute_)
        .Field("playOnAwake", &AudioSource::playOnAwake_)
        .Field("spatialBlend", &AudioSource::spatialBlend_)
        .Field("priority", &AudioSource::priority_)
        .Field("minDistance", &AudioSource::minDistance_)
        .Field("maxDistance", &AudioSource::maxDistance_)
        .Property("clip", &AudioSource::SetClip);
}
REGISTER_COMPONENT(AudioSource, Component)

AudioSource::AudioSource() { AudioMixer::Get().Add(this); }

// Settings are copied one by one, so a new one must be added here or copies get its default.
// destroyWhenDone_ and enabledBefore_ are left out and start false.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      spatialBlend_(other.spatialBlend_),
      priority_(other.priority_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_) {
    AudioMixer::Get().Add(this);
}

// The mixer holds plain pointers and would otherwise call Advance on a dead source.
AudioSource::~AudioSource() { AudioMixer::Get().Remove(this); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0;
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, -3.0f, 3.0f); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::SetPriority(int priority) { priority_ = std::clamp(priority, 0, 256); }

void AudioSource::SetMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }

void AudioSource::SetMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, clip_->lengthSeconds());
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play: cannot play a disabled audio source (" +
                     (gameObject() ? gameObject()->name() : std::string("no object")) + ")");
        return;
    }
    if (!clip_) return;
    // Must come before the pitch test: a clip restarted at pitch -1 goes to 0 here and from there
    // to its end.
    if (playing_) time_ = 0;  // a new playback of a playing or paused clip
    // Backwards from the end when stopped at the start.
    if (pitch_ < 0 && time_ == 0) time_ = clip_->lengthSeconds();
    playing_ = true;
    // The pause covers the whole source, so held one-shots resume too.
    paused_ = false;
    startFrame_ = CurrentFrame();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    // An idle source ignores the call; otherwise the flag would hold a later one-shot, as
    // PlayOneShot does not clear it.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("AudioSource.PlayOneShot: no clip given");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.PlayOneShot: cannot play a disabled audio source (" +
                     (gameObject() ? gameObject()->name() : std::string("no object")) + ")");
        return;
    }
    OneShot shot;
    // There is no upper limit: scale 2 on a source at volume 0.5 gives 1 before the spatial and
    // master factors.
    shot.volumeScale = std::max(volumeScale, 0.0f);
    shot.time = pitch_ < 0 ? clip->lengthSeconds() : 0;
    // Moved only after the length has been read from it above.
    shot.clip = std::move(clip);
    shot.startFrame = CurrentFrame();
    oneShots_.push_back(std::move(shot));
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                  float volume) {
    if (!clip) {
        Log::Warning("AudioSource.PlayClipAtPoint: no clip given");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetSpatialBlend(1);
    source->SetVolume(volume);
    source->destroyWhenDone_ = true;
    // Started explicitly, because the clip is set only after the component has been added.
    source->Play();
}

void AudioSource::OnEnable() {
    // Content may have set the fields directly; keep them in range before the first use.
    ClampSettings();
    if (enabledBefore_) return;
    // Set even when there is no clip, so a clip assigned later does not start by itself on the
    // next enabling.
    enabledBefore_ = true;
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ClampSettings() {
    SetVolume(volume_);
    SetPitch(pitch_);
    SetSpatialBlend(spatialBlend_);
    SetPriority(priority_);
    SetMinDistance(minDistance_);
    SetMaxDistance(maxDistance_);
}

void AudioSource::Advance(double seconds, long long frame) {
    // isPlaying is false during a pause, so without this return a paused source with
    // destroyWhenDone_ would be destroyed below.
    if (paused_) return;
    if (playing_ && startFrame_ != frame) {
        // A frame of 0.02 s at pitch 1.5 moves the clip by 0.03 s; a negative pitch makes the step
        // negative.
        if (!clip_ || !Step(time_, seconds * pitch_, clip_->lengthSeconds(), loop_)) {
            playing_ = false;
            time_ = 0;
        }
    }
    // The predicate also does the moving: each one-shot is stepped once and erased when it runs
    // out. Looping is passed as false, so loop_ has no effect on them.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        if (shot.startFrame == frame) return false;
        return !Step(shot.time, seconds * pitch_, shot.clip->lengthSeconds(), false);
    });
    // Comes last so that it sees what ended in this frame.
    if (destroyWhenDone_ && !isPlaying() && !isDestroyPending()) Object::Destroy(gameObject());
}
