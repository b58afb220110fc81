/*
 * Decides in Awake whether this object's sound may play, then sets clip, pitch and volume before
 * starting it. The checks run in order of setting, shared time and audio source, and the first
 * that fails leaves the object silent.
 */
#include "frame/RandomPitch.h"

#include <string>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "ui/MUI_data.h"

namespace {

// Puts the shared time back in the engine's Reset phase, so a play from before the reset does not
// silence sounds after it.
[[maybe_unused]] const bool registered = [] {
    Engine::Get().AddSystem(EnginePhase::Reset, [] { RandomPitch::lastTime = -100; });
    return true;
}();

}  // namespace

void RandomPitch::Awake() {
    if (debug) Log::Info("RandomPitch: " + gameObject()->name() + " created");
    if (!MUI_data::Get(eCheck::soundBattle)) return;
    if (debug) Log::Info("try play");
    const float now = Time::time();
    // With the last play at 10.0 and a delay of 0.05, a sound at 10.03 is silent and one at 10.06
    // plays.
    if (now < lastTime + delay) return;
    auto* source = GetComponent<AudioSource>();
    if (source == nullptr) {
        Log::Warning("RandomPitch: " + gameObject()->name() + " has no audio source");
        return;
    }
    // Set only once a source is found, so an object without one does not silence the next.
    lastTime = now;
    if (clips.size() > 1) source->SetClip(clips[Random::Range(0, static_cast<int>(clips.size()))]);
    source->SetPitch(Random::Range(min, max));
    // Scales the volume the source already has, keeping differences between sounds.
    source->SetVolume(source->volume() * MUI_data::GetFloat(eSlider::volumeBattle));
    if (debug) Log::Info("Play " + std::to_string(source->volume()));
    source->Play();
}

void RandomPitch::Describe(TypeBuilder<RandomPitch>& type) {
    type.Field("min", &RandomPitch::min)
        .Field("max", &RandomPitch::max)
        .Field("delay", &RandomPitch::delay)
        .Field("clips", &RandomPitch::clips)
        .Field("debug", &RandomPitch::debug);
}

REGISTER_COMPONENT(RandomPitch, Component)
