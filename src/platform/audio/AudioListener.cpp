/*
 * Keeps the process-wide master volume, the pause flag and a list of enabled listeners, which
 * AudioMixer::Mix reads at the end of each frame. OnEnable appends to the list and OnDisable or
 * the destructor erases from it.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

namespace {

float masterVolume = 1;
bool paused = false;

// The enabled listeners in the order they were enabled.
std::vector<AudioListener*>& Enabled() {
    // Allocated once and not deleted, so a listener destroyed late in the process can still erase
    // itself.
    static auto* listeners = new std::vector<AudioListener*>();
    return *listeners;
}

// A test starts with the listener's statics at their defaults.
[[maybe_unused]] const bool registered = [] {
    Engine::Get().AddSystem(EnginePhase::Reset, [] {
        masterVolume = 1;
        paused = false;
    });
    return true;
}();

}  // namespace

REGISTER_COMPONENT(AudioListener, Component)

AudioListener::~AudioListener() { std::erase(Enabled(), this); }

float AudioListener::volume() { return masterVolume; }

void AudioListener::SetVolume(float volume) { masterVolume = std::clamp(volume, 0.0f, 1.0f); }

bool AudioListener::pause() { return paused; }

void AudioListener::SetPause(bool pause) { paused = pause; }

AudioListener* AudioListener::current() {
    const auto& listeners = Enabled();
    return listeners.empty() ? nullptr : listeners.front();
}

// Joins at the back: with A and B enabled in that order, disabling and re-enabling A makes B
// current.
void AudioListener::OnEnable() { Enabled().push_back(this); }

void AudioListener::OnDisable() { std::erase(Enabled(), this); }
