/*
 * Starts the next clip of the sequence whenever the source has fallen silent, as long as the
 * battle sound setting is on. index survives a stop, so the drums resume with the following entry.
 */
#include "looks/dums.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

void dums::Describe(TypeBuilder<dums>& type) { type.Field("clip", &dums::clip); }
REGISTER_COMPONENT(dums, Component)

void dums::Awake() { asrc = GetComponent<AudioSource>(); }

void dums::Update() {
    if (!asrc) return;
    if (!MUI_data::Get(eCheck::soundBattle)) {
        if (asrc->isPlaying()) asrc->Stop();
        return;
    }
    if (asrc->isPlaying()) return;
    const size_t c = static_cast<size_t>(sequence[static_cast<size_t>(index)]);
    // Advanced before the clip is checked, so a missing clip is skipped and does not block the
    // pattern.
    index = (index + 1) % static_cast<int32_t>(sequence.size());
    if (c >= clip.size()) {
        if (!warned_) Log::Warning("dums: no drum clip " + std::to_string(c));
        warned_ = true;
        return;
    }
    asrc->SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
    asrc->SetClip(clip[c]);
    asrc->Play();
}
