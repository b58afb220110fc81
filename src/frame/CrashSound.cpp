/*
 * Play is the static entry that picks a clip list by type and plays one random clip at the given
 * position. It finds its component through the shared instance, which Awake sets and OnDestroy
 * clears, and creates the object itself when there is none.
 */
#include "frame/CrashSound.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "ui/MUI_data.h"

void CrashSound::Play(int type, const Vector3& position) {
    if (!instance) {
        GameObject* original = Templates::Get("CrashSound");
        if (original == nullptr) return;  // logged by the template library
        Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
        // Awake sets instance during Instantiate; it stays null if the template's object carries
        // no CrashSound.
        if (!instance) return;
    }
    CrashSound& crash = *instance;
    if (!MUI_data::Get(eCheck::soundBattle) || !crash.asrc || crash.asrc->isPlaying()) return;
    const auto& clips = type == 0 ? crash.crashShip : type == 1 ? crash.crashRock : crash.crashSand;
    if (clips.empty()) return;
    AudioSource& source = *crash.asrc;
    source.transform()->SetPosition(position);
    source.SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
    // The bound is the list size, one past the last index, so an empty list has to be turned away
    // first.
    source.SetClip(clips[Random::Range(0, static_cast<int>(clips.size()))]);
    source.SetLoop(false);
    source.Play();
}

void CrashSound::Awake() {
    instance = this;
    asrc = GetComponent<AudioSource>();
}

void CrashSound::OnDestroy() {
    // An older object destroyed late must not clear a newer one's registration.
    if (instance.get() == this) instance = nullptr;
}

void CrashSound::Describe(TypeBuilder<CrashSound>& type) {
    type.Field("crashShip", &CrashSound::crashShip)
        .Field("crashRock", &CrashSound::crashRock)
        .Field("crashSand", &CrashSound::crashSand);
}

REGISTER_COMPONENT(CrashSound, Component)
