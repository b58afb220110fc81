/*
 * Joins three separately set lists into one table by index and plays its entries on a single
 * source. Play is the way in: it finds the player, notes the number in clipToPlay and leaves the
 * rest to PlayNow.
 */
#include "ui/MUI_Sound.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_data.h"

void MUI_Sound::Describe(TypeBuilder<MUI_Sound>& type) {
    type.Property("clips", &MUI_Sound::SetClips)
        .Property("volumes", &MUI_Sound::SetVolumes)
        .Property("pitches", &MUI_Sound::SetPitches);
}
REGISTER_COMPONENT(MUI_Sound, Component)

void MUI_Sound::SetClips(std::vector<std::shared_ptr<AudioClip>> clips) {
    // The table only grows, so the three lists can arrive in any order; an entry that a shorter
    // list does not reach keeps its defaults.
    if (soundParam.size() < clips.size()) soundParam.resize(clips.size());
    for (size_t i = 0; i < clips.size(); ++i) soundParam[i].clip = clips[i];
}

void MUI_Sound::SetVolumes(std::vector<float> volumes) {
    if (soundParam.size() < volumes.size()) soundParam.resize(volumes.size());
    for (size_t i = 0; i < volumes.size(); ++i) soundParam[i].volume = volumes[i];
}

void MUI_Sound::SetPitches(std::vector<float> pitches) {
    if (soundParam.size() < pitches.size()) soundParam.resize(pitches.size());
    for (size_t i = 0; i < pitches.size(); ++i) soundParam[i].pitch = pitches[i];
}

void MUI_Sound::Awake() {
    source = GetComponent<AudioSource>();
    if (instance && instance.get() != this) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void MUI_Sound::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the entry of the surviving player.
    if (instance.get() == this) instance = nullptr;
}

void MUI_Sound::Play(int n) {
    if (!MUI_data::Get(eCheck::soundInterface)) return;
    // Looks for a player in the scene when none is registered.
    if (!instance) instance = GameObject::FindObjectOfType<MUI_Sound>();
    if (!instance) return;
    instance->clipToPlay = n;
    instance->PlayNow();
}

void MUI_Sound::PlayNow() {
    // A number outside the table or a missing source plays nothing.
    if (clipToPlay < 0 || clipToPlay >= static_cast<int>(soundParam.size()) || !source) return;
    const SoundParameters& entry = soundParam[static_cast<size_t>(clipToPlay)];
    AudioSource* s = source.get();
    s->SetClip(entry.clip);
    // An entry volume of 0.5 at a setting of 0.4 plays at 0.2.
    s->SetVolume(entry.volume * MUI_data::GetFloat(eSlider::volumeInterface));
    s->SetPitch(entry.pitch);
    s->Play();
}

REGISTER_TEST_RESET(MUI_Sound)
