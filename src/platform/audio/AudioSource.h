#pragma once
// A sound emitter on a game object: plays its clip (once or looping) and any number of
// overlapping one-shots, at a volume and pitch, in 2-D or from its object's position. The
// headless output (AudioMixer) advances playback and records what is heard. Owned by its
// game object.
//
// Playback follows real time, not the game's time scale: at the end of every frame each
// playing voice advances by the frame's unscaled length times the pitch (a voice started
// during a frame first advances in the next one). A clip that is not looping stops in the
// frame its end is reached (its time goes back to 0); a looping one wraps around.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class AudioClip;
struct Vector3;
template <class T> class TypeBuilder;

class AudioSource : public Component {
public:
    AudioSource();
    // A copy (Instantiate) takes the settings, not the playback: it is stopped, and plays
    // on its first enabling when playOnAwake is set.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops what the source is playing (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);              // clamped to 0 .. 1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);                // clamped to -3 .. 3; below 0 plays backwards
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }  // keeps playing, unheard
    // Plays the clip when the source is enabled for the first time.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // 0: heard alike everywhere; 1: fully positional (see AudioMixer for the rolloff).
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);         // clamped to 0 .. 1
    // 0 (most important) .. 256 (least); decides which voices stay real when too many play.
    int priority() const { return priority_; }
    void SetPriority(int priority);            // clamped to 0 .. 256
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);       // at least 0
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);       // at least 0

    // The playback position of the clip in seconds. Setting it moves a playing clip, or
    // sets where the next Play starts; it is clamped to the clip's length and ignored
    // without a clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);
    // The clip or a one-shot is playing (a paused source is not).
    bool isPlaying() const;

    // Starts the clip: from `time` when stopped, from the start when it was playing or
    // paused. A source that is disabled or on an inactive object does not play (a warning);
    // without a clip nothing happens.
    void Play();
    // Stops the clip and every one-shot; time goes back to 0.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once at volume × volumeScale, on top of whatever the source plays; it
    // changes neither `clip` nor `time`.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Plays `clip` once from a new object "One shot audio" at `position` (fully positional),
    // which destroys itself when the clip has ended.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position,
                                float volume = 1);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<AudioSource>& type);

private:
    friend class AudioMixer;
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        double time = 0;
        long long startFrame = 0;
    };
    // Advances every voice by `seconds` of real time (the mixer, at the end of a frame).
    void Advance(double seconds, long long frame);
    void ClampSettings();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0;
    int priority_ = 128;
    float minDistance_ = 1;
    float maxDistance_ = 500;

    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool enabledBefore_ = false;
    bool destroyWhenDone_ = false;
    long long startFrame_ = 0;
    std::vector<OneShot> oneShots_;
};
