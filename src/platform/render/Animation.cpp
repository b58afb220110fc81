/*
 * Runs a weighted blend of clip states and writes the result into transforms. SyncStates gives
 * each distinct clip a state; Play and CrossFade choose states and set their weights. Every
 * LateUpdate then moves times and weights on in Advance before Sample mixes the enabled states. A
 * state that has finished or faded out is disabled and no longer touches its transforms, which
 * keep the last pose written.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/AnimationClip.h"

void Animation::Describe(TypeBuilder<Animation>& type) {
    type.Field("clips", &Animation::clips).Field("playAutomatically", &Animation::playAutomatically);
}
REGISTER_COMPONENT(Animation, Component)

void Animation::SyncStates() {
    // Clips set through the field after creation get their states here.
    for (const std::shared_ptr<AnimationClip>& clip : clips) {
        if (!clip) continue;
        // Compared by pointer, so a clip listed twice gets one state. States are only added here:
        // taking a clip out of the list leaves its state in place.
        if (std::none_of(states_.begin(), states_.end(), [&](const State& s) { return s.clip == clip; }))
            states_.push_back(State{clip});
    }
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    clips.push_back(std::move(clip));
    SyncStates();
}

// The first state with the name wins. The pointer goes into states_, so adding a clip later may
// leave it dangling; look it up again instead of keeping it.
Animation::State* Animation::operator[](std::string_view name) {
    SyncStates();
    for (State& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

void Animation::Start() {
    if (playAutomatically && !isPlaying()) Play();
}

bool Animation::Play() {
    SyncStates();
    return !states_.empty() && Play(states_.front().clip->name);
}

bool Animation::Play(std::string_view name) {
    State* chosen = (*this)[name];
    if (!chosen) return false;
    for (State& s : states_) s.enabled = false, s.weight = s.targetWeight = 0;
    chosen->enabled = true;
    chosen->time = 0;
    chosen->weight = chosen->targetWeight = 1;
    chosen->fadeRate = 0;
    // Applies the starting pose at once, without waiting for LateUpdate.
    Sample();
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    State* chosen = (*this)[name];
    if (!chosen) return false;
    // A fade of 0.5 s gives a rate of 2 per second, so a 0.1 s frame moves the weight by 0.2. A
    // length of zero or less gives rate 0, which switches at once.
    const float rate = fadeLength > 0 ? 1 / fadeLength : 0;
    for (State& s : states_) {
        if (&s == chosen) continue;
        s.targetWeight = 0;
        s.fadeRate = rate;
        if (rate == 0) s.enabled = false, s.weight = 0;
    }
    // A clip that is still enabled, perhaps fading out, keeps its time and weight, so fading back
    // to it causes no jump. Only a disabled one restarts from time 0.
    if (!chosen->enabled) {
        chosen->enabled = true;
        chosen->time = 0;
        chosen->weight = rate == 0 ? 1 : 0;
    }
    chosen->targetWeight = 1;
    chosen->fadeRate = rate;
    return true;
}

void Animation::Stop() {
    for (State& s : states_) s.enabled = false, s.weight = s.targetWeight = 0, s.time = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    // A clip on its way out has target weight 0 and does not count here, though isPlaying() still
    // counts it.
    return std::any_of(states_.begin(), states_.end(),
                       [&](const State& s) { return s.enabled && s.targetWeight > 0 && s.clip->name == name; });
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.enabled; });
}

void Animation::Advance(float dt) {
    for (State& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        if (s.clip->loop) {
            // The second fmod handles a negative time, as a negative speed gives: with length 2,
            // -0.5 becomes 1.5. Length 0 is skipped because fmod by zero yields NaN.
            if (s.clip->length > 0) s.time = std::fmod(std::fmod(s.time, s.clip->length) + s.clip->length, s.clip->length);
        } else if (s.time >= s.clip->length) {
            s.time = s.clip->length;
            if (s.targetWeight > 0) {
                // A clip played once holds its last pose for this frame and ends.
                Sample();
                s.enabled = false;
                s.weight = s.targetWeight = 0;
                continue;
            }
        }
        if (s.fadeRate > 0) {
            const float step = s.fadeRate * dt;
            // Clamped at the target so that a long frame can't overshoot: 0.95 plus a step of 0.2
            // stops at 1.
            s.weight = s.weight < s.targetWeight ? std::min(s.weight + step, s.targetWeight)
                                                 : std::max(s.weight - step, s.targetWeight);
        } else {
            s.weight = s.targetWeight;
        }
        if (s.weight <= 0 && s.targetWeight <= 0) s.enabled = false;
    }
}

void Animation::LateUpdate() {
    Advance(Time::deltaTime());
    Sample();
}

void Animation::Sample() {
    struct Blend {
        Transform* target = nullptr;
        AnimationClip::Property property{};
        Vector3 sum;
        float weight = 0;
    };
    std::vector<Blend> blends;
    for (const State& s : states_) {
        // Leaving out zero weights also keeps the division by the summed weight below from
        // dividing by zero.
        if (!s.enabled || s.weight <= 0) continue;
        for (const AnimationClip::Track& track : s.clip->tracks) {
            Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
            if (!target) continue;
            auto it = std::find_if(blends.begin(), blends.end(), [&](const Blend& b) {
                return b.target == target && b.property == track.property;
            });
            if (it == blends.end()) it = blends.insert(blends.end(), Blend{target, track.property});
            it->sum = it->sum + track.Sample(s.time) * s.weight;
            it->weight += s.weight;
        }
    }
    for (const Blend& b : blends) {
        // Dividing by the summed weight normalises the mix: values 0 and 4 at weights 0.25 and
        // 0.75 give 3. A property driven by a single clip gets its full value even while that
        // clip's weight is 0.5.
        const Vector3 v = b.sum / b.weight;
        switch (b.property) {
            case AnimationClip::Property::Position: b.target->SetLocalPosition(v); break;
            case AnimationClip::Property::Rotation: b.target->SetLocalEulerAngles(v); break;
            case AnimationClip::Property::Scale: b.target->SetLocalScale(v); break;
        }
    }
}
