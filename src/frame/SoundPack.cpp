/*
 * Binds the pack's content fields to the names used in the data; soundGroup and nextPlayMinTime
 * are left out, being filled at run time.
 */
#include "frame/SoundPack.h"

#include "frame/SoundGroup.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/TypeBuilder.h"

void SoundPack::Describe(TypeBuilder<SoundPack>& type) {
    type.Field("type", &SoundPack::type)
        .Field("volumeMul", &SoundPack::volumeMul)
        .Field("pitchVariationInPercent", &SoundPack::pitchVariationInPercent)
        .Field("clip", &SoundPack::clip)
        .Field("delay", &SoundPack::delay);
}

REGISTER_COMPONENT(SoundPack, Component)
